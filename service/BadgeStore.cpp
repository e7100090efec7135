/*
 * Keeps earned badges and engagement events in two SQLite tables, reached through a connection
 * that each BadgeStore opens for itself. The methods that read or write hold the connection's lock
 * until they return, so threads sharing a store take turns and a change count belongs to the call
 * that asks for it. Earned, Earn and Remove work on account_badges, AddEvents and Events on
 * engagement_events.
 */
#include "service/BadgeStore.h"

#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <mutex>
#include <sqlite3.h>

namespace Zorva::Service {

// Adds nothing to SqliteDatabase; it lets the header do without any SQLite type.
struct BadgeStore::Impl : SqliteDatabase {};

BadgeStore::BadgeStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
BadgeStore::~BadgeStore() = default;

std::unique_ptr<BadgeStore> BadgeStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenStoreDatabase(file, error))
        return nullptr;
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<BadgeStore>(new BadgeStore(std::move(impl)));
}

std::map<int, std::string> BadgeStore::Earned(int accountId) const {
    std::lock_guard guard(_impl->Lock);
    SqliteStatement s(_impl->Db, "SELECT badge_id, achieved_at FROM account_badges WHERE account_id = ?1");
    s.Bind(1, accountId);
    std::map<int, std::string> earned;
    // A null time becomes an empty string, which keeps the badge in the map and so still earned.
    while (s.Step() == SQLITE_ROW)
        earned[s.Int(0)] = s.IsNull(1) ? std::string() : s.Text(1);
    return earned;
}

bool BadgeStore::Earn(int accountId, int badgeId, const std::string& achievedAt) {
    std::lock_guard guard(_impl->Lock);
    // IGNORE turns the clash of a repeated badge into a statement that changes no row.
    SqliteStatement s(_impl->Db, "INSERT OR IGNORE INTO account_badges(account_id, badge_id, achieved_at) "
                                 "VALUES(?1, ?2, ?3)");
    s.Bind(1, accountId);
    s.Bind(2, badgeId);
    s.Bind(3, achievedAt);
    return s.Run();
}

int BadgeStore::Remove(int accountId, const std::vector<int>& badgeIds) {
    std::lock_guard guard(_impl->Lock);
    SqliteStatement s(_impl->Db, "DELETE FROM account_badges WHERE account_id = ?1 AND badge_id = ?2");
    int removed = 0;
    for (int id : badgeIds) {
        // SQLite takes new bindings only on a statement that has been reset, so the one prepared
        // delete is rewound before each id.
        s.Reset();
        s.Bind(1, accountId);
        s.Bind(2, id);
        // The change count is that of the latest delete: 0 for an id the account does not hold, or
        // one already removed earlier in the list.
        if (s.Run())
            removed += sqlite3_changes(_impl->Db);
    }
    return removed;
}

bool BadgeStore::AddEvents(int accountId, const std::vector<Event>& events, const std::string& receivedAt) {
    std::lock_guard guard(_impl->Lock);
    // Needed only for the call; its text is dropped, and callers learn just success or failure.
    std::string error;
    return _impl->InTransaction(
        [&] {
            SqliteStatement s(
                _impl->Db,
                "INSERT INTO engagement_events(account_id, app_id, location_id, type, description, "
                "content, received_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            for (const Event& event : events) {
                s.Reset();
                s.Bind(1, accountId);
                s.Bind(2, event.AppId);
                s.Bind(3, event.LocationId);
                s.Bind(4, event.Type);
                s.Bind(5, event.Description);
                s.Bind(6, event.Content);
                s.Bind(7, receivedAt);
                // The first row that fails ends the loop, and false tells InTransaction that the
                // batch did not go through.
                if (!s.Run())
                    return false;
            }
            return true;
        },
        error);
}

std::vector<BadgeStore::Event> BadgeStore::Events(int accountId) const {
    std::lock_guard guard(_impl->Lock);
    SqliteStatement s(_impl->Db,
                      "SELECT app_id, location_id, type, description, content FROM engagement_events "
                      "WHERE account_id = ?1 ORDER BY id");
    s.Bind(1, accountId);
    std::vector<Event> events;
    while (s.Step() == SQLITE_ROW) {
        Event event;
        // A null column leaves AppId empty, so an event sent without an app id does not come back
        // with a number.
        if (!s.IsNull(0))
            event.AppId = s.Int(0);
        event.LocationId = s.Text(1);
        event.Type = s.Int(2);
        event.Description = s.Text(3);
        event.Content = s.Text(4);
        events.push_back(std::move(event));
    }
    return events;
}

} // namespace Zorva::Service
