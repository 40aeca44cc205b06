/*
 * Checks the scheduling of seven reminders by running frames of game time and reading the
 * notification service. Channels are made at about 5 s, then one reminder follows each second, and
 * the sent marker is written after the seventh. The tests cover a full run, the two conditions
 * that keep it silent, and a run stopped part way and finished by another component.
 */
#include "services/PushNotifications.h"

#include <gtest/gtest.h>

#include <set>

#include "ServicesFixture.h"
#include "core/PrefKeys.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/NotificationService.h"

namespace game {
namespace {

class PushNotificationsTest : public ServicesFixture {
protected:
    void Run(double seconds) {
        // The step count rounds up to whole frames, and time adds up over successive calls within
        // a test.
        for (double t = 0.0; t < seconds; t += kFrame) {
            runtime.Frame(kFrame);
        }
    }
    engine::NotificationService& service() {
        return runtime.Service<engine::NotificationService>();
    }
    const engine::DateTime start = *engine::DateTime::FromParts(2024, 5, 1, 9, 0, 0, 0, 120);
};

TEST_F(PushNotificationsTest, SevenRemindersFireFrom36To47HoursLater) {
    // The fixed clock goes in before Start, so that fire times can be measured from a known
    // moment.
    runtime.AddService<engine::DeviceClock>().SetFixed(start);
    Start();
    Run(4.9);
    EXPECT_TRUE(service().channels().empty());  // 3 s, then 2 s more
    Run(0.2);
    ASSERT_EQ(service().channels().size(), 7u);
    EXPECT_EQ(service().channels()[6].id, "channel_6");
    EXPECT_EQ(service().channels()[6].name, "Default Channel");
    EXPECT_EQ(service().channels()[6].importance, engine::Importance::High);
    EXPECT_EQ(service().channels()[6].description, "Generic notifications");
    // This makes about 11.6 s in all. The sixth reminder comes at 11 s, and the seventh, at 12 s,
    // falls in the next run of 1 s.
    Run(6.5);
    EXPECT_EQ(service().notifications().size(), 6u);
    EXPECT_EQ(prefs.GetInt(PrefKeys::NotificationsSent), 0);
    Run(1.0);
    ASSERT_EQ(service().notifications().size(), 7u);
    EXPECT_EQ(prefs.GetInt(PrefKeys::NotificationsSent), 1);
    std::set<std::string> channels;
    for (size_t i = 0; i < 7; ++i) {
        const engine::ScheduledNotification& s = service().notifications()[i];
        channels.insert(s.channelId);
        EXPECT_EQ(s.channelId, "channel_" + std::to_string(i));
        EXPECT_EQ(s.notification.text, ads->NotificationStrings[i]);
        EXPECT_EQ(s.notification.title, "Glacivar");
        EXPECT_EQ(s.notification.largeIcon, "icon_0");
        EXPECT_EQ(s.notification.smallIcon, "icon_1");
        const double hours = (s.notification.fireTime - start).TotalHours();
        EXPECT_GE(hours, 36.0);
        EXPECT_LE(hours, 47.0);
        // The cast drops any fraction, so this holds only for whole hours.
        EXPECT_EQ(hours, static_cast<int>(hours));
    }
    EXPECT_EQ(channels.size(), 7u);
    // The schedule is kept in the data directory for `glacivar notifications`.
    EXPECT_EQ(engine::NotificationService(dir.path()).notifications().size(), 7u);
}

TEST_F(PushNotificationsTest, NothingWhenSwitchedOffOrAlreadySent) {
    for (bool alreadySent : {false, true}) {
        SCOPED_TRACE(alreadySent);
        prefs.SetInt(PrefKeys::NotificationsSent, alreadySent ? 1 : 0);
        if (ads == nullptr) {
            Start();
        }
        // Each pass leaves one reason for silence: first the switch is off with the marker at 0,
        // then the switch is on with the marker at 1.
        ads->SendNotifications = alreadySent;
        auto* again = runtime.CreateObject("Push")->AddComponent<PushNotifications>();
        // A full schedule takes about 12 s, so 20 s would show it.
        Run(20.0);
        EXPECT_TRUE(service().channels().empty());
        EXPECT_TRUE(service().notifications().empty());
        EXPECT_EQ(prefs.GetInt(PrefKeys::NotificationsSent), alreadySent ? 1 : 0);
        runtime.Destroy(again->gameObject());
    }
}

// The game stops after `sent` reminders were scheduled and before "NotificationsSent" was
// written; the next run schedules the rest, and each channel ends with exactly one.
class PushNotificationsInterrupted : public PushNotificationsTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(PushNotificationsInterrupted, TheNextRunLeavesExactlyOneOfEach) {
    const int sent = GetParam();
    runtime.AddService<engine::DeviceClock>().SetFixed(start);
    Start();
    Run(5.5 + sent);  // channels at 5 s, then one reminder a second
    ASSERT_EQ(service().notifications().size(), static_cast<size_t>(sent));
    // Only the components go; the service and its stored schedule stay for the next run.
    for (auto* push : runtime.FindObjectsOfType<PushNotifications>()) {
        runtime.Destroy(push);  // the run stops here
    }
    prefs.SetInt(PrefKeys::NotificationsSent, 0);  // after the seventh: its save is what is lost

    runtime.CreateObject("NextRun")->AddComponent<PushNotifications>();
    Run(20.0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::NotificationsSent), 1);
    const engine::NotificationService kept(dir.path());  // what the phone holds
    std::multiset<std::string> channels;
    for (const engine::ScheduledNotification& s : kept.notifications()) {
        channels.insert(s.channelId);
    }
    // A repeated reminder would make the multiset larger than the set, and a missing one would
    // leave the set below seven.
    EXPECT_EQ(channels.size(), 7u);
    EXPECT_EQ(std::set<std::string>(channels.begin(), channels.end()).size(), 7u);
}

// Stops with only the channels made, part way, one short of the end, and after all seven.
INSTANTIATE_TEST_SUITE_P(StoppedAfter, PushNotificationsInterrupted, ::testing::Values(0, 3, 6, 7));

}  // namespace
}  // namespace game
