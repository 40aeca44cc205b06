/*
 * Checks that NotificationService keeps channels and scheduled notifications in a directory across
 * runs, and that ListNotifications prints them from there. The tests write with one service
 * object, then read the same directory through a new one or through the listing.
 */
#include "platform/services/NotificationService.h"

#include <gtest/gtest.h>

#include <sstream>

#include "TempDir.h"

namespace engine {
namespace {

// All fall on the same day at +01:00, so the hour alone decides their order.
Notification At(const std::string& title, int hour) {
    return {title, "text of " + title, "icon_0", "icon_1",
            *DateTime::FromParts(2024, 5, 3, hour, 0, 0, 0, 60)};
}

TEST(NotificationServiceTest, ChannelsAndNotificationsOutliveTheRunAndAreListedSoonestFirst) {
    TempDir dir;
    {
        NotificationService service(dir.path());
        service.RegisterNotificationChannel(
            {"channel_0", "Default Channel", Importance::High, "Generic notifications"});
        service.RegisterNotificationChannel(
            {"channel_1", "Default Channel", Importance::High, "Generic notifications"});
        EXPECT_EQ(service.SendNotification(At("late", 20), "channel_0"), 1);
        EXPECT_EQ(service.SendNotification(At("early", 8), "channel_1"), 2);
        // An unknown channel gives -1 and uses up no number: the next notification, sent after
        // reopening, gets 3.
        EXPECT_EQ(service.SendNotification(At("lost", 9), "channel_9"), -1);
    }
    NotificationService reopened(dir.path());
    ASSERT_EQ(reopened.channels().size(), 2u);
    EXPECT_EQ(reopened.channels()[0].importance, Importance::High);
    ASSERT_EQ(reopened.notifications().size(), 2u);
    EXPECT_EQ(reopened.notifications()[1].notification.largeIcon, "icon_0");
    EXPECT_EQ(reopened.SendNotification(At("next", 10), "channel_0"), 3);

    std::ostringstream out;
    // The service is still alive here, so the listing finds "next" only because sending writes the
    // file at once. Sent at hours 20, 8 and 10, they are listed as 8, 10, 20.
    EXPECT_EQ(ListNotifications(dir.path(), out), 0);
    EXPECT_EQ(out.str(),
              "2024-05-03T08:00:00.0000000+01:00  channel_1  early: text of early\n"
              "2024-05-03T10:00:00.0000000+01:00  channel_0  next: text of next\n"
              "2024-05-03T20:00:00.0000000+01:00  channel_0  late: text of late\n");
}

TEST(NotificationServiceTest, ListingAnEmptyOrDamagedStore) {
    TempDir dir;
    std::ostringstream none;
    EXPECT_EQ(ListNotifications(dir.path(), none), 0);
    EXPECT_EQ(none.str(), "no notifications scheduled\n");

    // Valid JSON, but the entry has nothing except its id. The listing reports that with exit
    // value 1, whereas an empty store is a normal 0.
    dir.Write(NotificationService::FileName, R"({"notifications": [{"id": 1}]})");
    std::ostringstream damaged;
    EXPECT_EQ(ListNotifications(dir.path(), damaged), 1);
    EXPECT_NE(damaged.str().find("cannot list notifications"), std::string::npos);
    // The game itself starts afresh over a damaged file.
    EXPECT_TRUE(NotificationService(dir.path()).notifications().empty());
}

TEST(NotificationServiceTest, ControlCharactersNeverReachTheTerminal) {
    TempDir dir;
    {
        NotificationService service(dir.path());
        service.RegisterNotificationChannel({"c", "n", Importance::High, "d"});
        // The title begins with an escape character, which a terminal would take as the start of a
        // command.
        service.SendNotification(At("\x1b[2Jtitle", 8), "c");
    }
    std::ostringstream out;
    ListNotifications(dir.path(), out);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace engine
