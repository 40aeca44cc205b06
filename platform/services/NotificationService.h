#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/services/DateTime.h"

namespace engine {

enum class Importance { None, Low, Default, High };

// A channel of the notification service, as a phone registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    Importance importance = Importance::Default;
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;
    std::string largeIcon;
    std::string smallIcon;
    DateTime fireTime;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

// The local notification service: channels and notifications scheduled for later, kept in
// "notifications.json" in the data directory so that they outlive the run (the desktop has
// nothing to fire them; `glacivar notifications` lists them).
class NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";
    static constexpr size_t MaxFileBytes = 1024 * 1024;

    // dataDir "" keeps everything in memory. An unreadable file is logged and replaced.
    explicit NotificationService(std::filesystem::path dataDir);

    // Adds a channel, or replaces the one with the same identifier.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Schedules on a registered channel; returns its id, or -1 (logged) for an unknown one.
    int SendNotification(const Notification& notification, const std::string& channelId);

    // Reads the file's text; false with a reason when it is not ours (its lists may then
    // hold part of it).
    static bool Decode(const std::string& text, std::vector<NotificationChannel>& channels,
                       std::vector<ScheduledNotification>& scheduled, std::string& error);

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<ScheduledNotification>& notifications() const { return scheduled_; }

private:
    void Load();
    void Store() const;

    std::filesystem::path path_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
};

// Lists the notifications kept in dataDir, one a line, soonest first: fire time, channel,
// title and text. 0 when the file is absent or read; 1 (with a message) when it is damaged.
int ListNotifications(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace engine
