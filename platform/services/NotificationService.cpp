/*
 * Keeps notification channels and scheduled notifications in memory and in one JSON file in the
 * data directory. The constructor loads the file; registering a channel or scheduling a
 * notification changes the lists and then writes the whole file again through Store. A channel has
 * to be registered before a notification can be sent on it. Decode is shared by the service and by
 * ListNotifications, which reads the file by itself and prints it in order of time. Nothing here
 * delivers a notification: this code records and lists them.
 */
#include "platform/services/NotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/runtime/Log.h"
#include "platform/services/DataFile.h"
#include "platform/services/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

// These names are what the file holds, so ImportanceFrom must know each of them; a name changed
// here alone would be read back as Default.
const char* ImportanceName(Importance i) {
    switch (i) {
        case Importance::None:
            return "none";
        case Importance::Low:
            return "low";
        case Importance::Default:
            return "default";
        case Importance::High:
            return "high";
    }
    return "default";
}

Importance ImportanceFrom(const std::string& name) {
    if (name == "none")
        return Importance::None;
    if (name == "low")
        return Importance::Low;
    if (name == "high")
        return Importance::High;
    return Importance::Default;
}

// Texts from the file go to a terminal: control characters must not reach it.
std::string Printable(const std::string& text) {
    // Works byte by byte: a tab or line break becomes '?', so an entry stays on its one line,
    // while bytes of 0x80 and above are kept, which leaves UTF-8 letters whole.
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return out;
}

// A missing key and a value of another type both give an empty string, so callers cannot tell them
// apart and no exception is thrown.
std::string Text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Entries are appended as they are read, so a failure in the middle leaves the earlier ones in the
// caller's lists: the lists count only when the result is true. Either list may be absent, but one
// malformed entry refuses the text as a whole.
bool NotificationService::Decode(const std::string& text,
                                 std::vector<NotificationChannel>& channels,
                                 std::vector<ScheduledNotification>& scheduled,
                                 std::string& error) {
    const json root = JsonText::Parse(text);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto ch = root.find("channels");
    const auto no = root.find("notifications");
    if ((ch != root.end() && !ch->is_array()) || (no != root.end() && !no->is_array())) {
        error = "'channels' and 'notifications' must be lists";
        return false;
    }
    if (ch != root.end()) {
        for (const json& c : *ch) {
            if (!c.is_object()) {
                error = "a channel is not an object";
                return false;
            }
            channels.push_back({Text(c, "id"), Text(c, "name"),
                                ImportanceFrom(Text(c, "importance")), Text(c, "description")});
        }
    }
    if (no != root.end()) {
        for (const json& n : *no) {
            if (!n.is_object()) {
                error = "a notification is not an object";
                return false;
            }
            const std::optional<DateTime> fire = DateTime::ParseRoundTrip(Text(n, "fireTime"));
            const auto id = n.find("id");
            if (!fire || id == n.end() || !id->is_number_integer()) {
                error = "a notification has no valid id or fire time";
                return false;
            }
            ScheduledNotification s;
            // The range keeps the cast to int exact and leaves room for Load to add 1: -5 becomes
            // 0 and 2,000,000,000 becomes 1,000,000,000.
            s.id = static_cast<int>(std::clamp<int64_t>(id->get<int64_t>(), 0, 1'000'000'000));
            s.channelId = Text(n, "channel");
            s.notification = {Text(n, "title"), Text(n, "text"), Text(n, "largeIcon"),
                              Text(n, "smallIcon"), *fire};
            scheduled.push_back(std::move(s));
        }
    }
    return true;
}

// An empty directory leaves path_ empty, and the service then works in memory only, as Store
// returns at once.
NotificationService::NotificationService(std::filesystem::path dataDir) {
    if (!dataDir.empty()) {
        path_ = dataDir / FileName;
        Load();
    }
}

void NotificationService::Load() {
    std::string text;
    std::string error;
    const DataFile::Read read = DataFile::ReadText(path_, MaxFileBytes, text, error);
    if (read == DataFile::Read::Missing) {
        return;
    }
    if (read == DataFile::Read::Ok && Decode(text, channels_, scheduled_, error)) {
        for (const ScheduledNotification& s : scheduled_) {
            // New ids start above the highest loaded one: after ids 3 and 7, nextId_ is at least
            // 8.
            nextId_ = std::max(nextId_, s.id + 1);
        }
        return;
    }
    channels_.clear();
    scheduled_.clear();
    Log::Warning("NOTIFY", path_.string() + ": " + error + "; starting with no notifications");
}

void NotificationService::Store() const {
    if (path_.empty()) {
        return;
    }
    json root = {{"channels", json::array()}, {"notifications", json::array()}};
    for (const NotificationChannel& c : channels_) {
        root["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"importance", ImportanceName(c.importance)},
                                    {"description", c.description}});
    }
    for (const ScheduledNotification& s : scheduled_) {
        root["notifications"].push_back({{"id", s.id},
                                         {"channel", s.channelId},
                                         {"title", s.notification.title},
                                         {"text", s.notification.text},
                                         {"largeIcon", s.notification.largeIcon},
                                         {"smallIcon", s.notification.smallIcon},
                                         {"fireTime", s.notification.fireTime.ToRoundTrip()}});
    }
    std::string error;
    // The replace handler puts a substitute character for invalid UTF-8, where the default one
    // would throw.
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!DataFile::WriteText(path_, text, error)) {
        Log::Warning("NOTIFY", error);
    }
}

// The id is the key: registering a known one again overwrites its name, importance and description
// in place.
void NotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Log::Info("NOTIFY", "channel " + channel.id + " registered");
    Store();
}

// Returns the new id, or -1 when the channel is not registered, in which case nothing is stored
// and no id is used up. A failed write is only logged, so the id comes back even then.
int NotificationService::SendNotification(const Notification& notification,
                                          const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        Log::Warning("NOTIFY", "no channel '" + channelId + "'; notification dropped");
        return -1;
    }
    ScheduledNotification s{nextId_++, channelId, notification};
    scheduled_.push_back(s);
    Log::Info("NOTIFY", "scheduled '" + notification.title + "' on " + channelId + " for " +
                            notification.fireTime.ToRoundTrip());
    Store();
    return s.id;
}

// Returns 0 for a printed or an empty list, and 1 when the file cannot be read or decoded. A
// missing file counts as an empty list.
int ListNotifications(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path path = dataDir / NotificationService::FileName;
    std::string text;
    std::string error;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    switch (DataFile::ReadText(path, NotificationService::MaxFileBytes, text, error)) {
        case DataFile::Read::Missing:
            out << "no notifications scheduled\n";
            return 0;
        case DataFile::Read::Failed:
            out << "cannot list notifications: " << error << "\n";
            return 1;
        case DataFile::Read::Ok:
            break;
    }
    if (!NotificationService::Decode(text, channels, scheduled, error)) {
        out << "cannot list notifications: " << path.string() << ": " << error << "\n";
        return 1;
    }
    if (scheduled.empty()) {
        out << "no notifications scheduled\n";
        return 0;
    }
    // Sorted by UTC ticks and not by the printed text, so fire times with different offsets still
    // come in true order; entries for the same moment keep the order of the file.
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const ScheduledNotification& a, const ScheduledNotification& b) {
                         return a.notification.fireTime.UtcTicks() <
                                b.notification.fireTime.UtcTicks();
                     });
    for (const ScheduledNotification& s : scheduled) {
        out << s.notification.fireTime.ToRoundTrip() << "  " << Printable(s.channelId) << "  "
            << Printable(s.notification.title) << ": " << Printable(s.notification.text) << "\n";
    }
    return 0;
}

}  // namespace engine
