/*
 * Appends analytics events to a local file as JSON, one object a line. The public methods differ
 * only in the kind they pass to Write, which builds the object, stamps it with the time and
 * flushes it.
 */
#include "platform/desktop/system/JsonLinesAnalytics.h"

#include "platform/json/JsonValue.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorva {

namespace {

// The events name the user (an achievement carries the account's e-mail): the file is the owner's
// alone, also when an earlier run made it readable to others.
const std::string& MakePrivate(const std::string& path) {
    // The mode given to open counts only when the file is created, so fchmod repeats it for a file
    // that already exists. O_NOFOLLOW makes the open fail when the last part of the path is a
    // symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    return path;
}

} // namespace

// MakePrivate runs while the stream's argument is evaluated, so the permissions are set before the
// stream opens the file. It returns the path for this purpose.
JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) : _out(MakePrivate(path), std::ios::app) {}

void JsonLinesAnalytics::Write(const std::string& kind, const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& data) {
    // A stream that failed to open or to write stays in its failed state, so later events are
    // dropped silently.
    if (!_out)
        return;
    JsonValue line = JsonValue::MakeObject();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Milliseconds since the Unix epoch, as an integer: 1.5 seconds after it would be 1500.
    line.Set("time", JsonValue(int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count())));
    line.Set("kind", JsonValue(kind));
    line.Set("name", JsonValue(name));
    // Without data the member is left out, not written as an empty object.
    if (!data.empty()) {
        JsonValue members = JsonValue::MakeObject();
        for (const auto& [key, value] : data)
            members.Set(key, JsonValue(value));
        line.Set("data", std::move(members));
    }
    _out << line.ToString() << '\n';
    // Flushed line by line, so an event does not sit in the stream's buffer, where a crash would
    // lose it.
    _out.flush();
}

void JsonLinesAnalytics::CustomEvent(const std::string& name) {
    Write("custom", name);
}
void JsonLinesAnalytics::ScreenVisit(const std::string& screen) {
    Write("screen", screen);
}
void JsonLinesAnalytics::AchievementUnlocked(const std::string& name,
                                             const std::vector<std::pair<std::string, std::string>>& data) {
    Write("achievement", name, data);
}
void JsonLinesAnalytics::StoreOpened(const std::string& kind) {
    Write("store", kind);
}
void JsonLinesAnalytics::TrackEvent(const std::string& text) {
    Write("track", text);
}

} // namespace Zorva
