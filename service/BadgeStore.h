#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The badges each account has earned and the engagement events it sent, in the service's database.
// Opens its own connection to a database whose schema ServiceStore has brought up to date. Safe to
// use from several request threads at once.
class BadgeStore {
public:
    struct Event {
        std::optional<int> AppId;
        std::string LocationId;
        int Type = 0;
        std::string Description;
        std::string Content;
    };

    ~BadgeStore();
    BadgeStore(const BadgeStore&) = delete;
    BadgeStore& operator=(const BadgeStore&) = delete;

    static std::unique_ptr<BadgeStore> Open(const std::filesystem::path& file, std::string& error);

    // The account's earned badges: badge id to the time it was earned (as the app sent it; may be
    // empty).
    std::map<int, std::string> Earned(int accountId) const;
    // Earning a badge again keeps the first time.
    bool Earn(int accountId, int badgeId, const std::string& achievedAt);
    // How many of the ids the account had.
    int Remove(int accountId, const std::vector<int>& badgeIds);
    bool AddEvents(int accountId, const std::vector<Event>& events, const std::string& receivedAt);
    std::vector<Event> Events(int accountId) const;

private:
    struct Impl;
    explicit BadgeStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
