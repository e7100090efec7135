/*
 * Keeps institutions, their settings and their membership content in one SQLite database, and
 * holds the schema as a list of migrations that run in array order. Open hands that list to the
 * connection and gives out a store only once the migration has succeeded, so the other methods can
 * count on the tables being there. ApplySeed then fills in rows that are missing, and the
 * remaining methods read. The request threads share one connection, so a method that touches it
 * holds the lock for its whole body; the two secret lookups take no lock themselves and work on
 * the copies that Institutions returns.
 */
#include "service/ServiceStore.h"

#include "service/AccessCode.h"
#include "service/RecordTables.h"
#include "service/SeedData.h"
#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <mutex>
#include <sqlite3.h>

namespace Zorva::Service {

namespace {

// Each entry brings the schema from version (index) to version (index + 1). Later features append
// their tables as new entries; never edit an entry that has shipped.
const char* const Migrations[] = {
    R"sql(
    CREATE TABLE institutions(
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        initial_access_code TEXT NOT NULL,
        service_key TEXT NOT NULL,
        key_shift INTEGER NOT NULL CHECK(key_shift BETWEEN 1 AND 25)
    );
    CREATE TABLE settings(
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        key TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY(institution_id, key)
    ) WITHOUT ROWID;
    )sql",
    // Accounts with their people and membership, app registrations, sign-ins in progress and the outbox.
    // Tokens and validation codes are kept as SHA-256 hashes; only the outbox holds codes as sent.
    R"sql(
    CREATE TABLE accounts(
        id INTEGER PRIMARY KEY,
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        username TEXT NOT NULL COLLATE NOCASE,
        contact_id INTEGER NOT NULL,
        member_number INTEGER,
        UNIQUE(institution_id, username)
    );
    CREATE TABLE contacts(
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        birthday TEXT,
        prefix TEXT,
        first_name TEXT,
        middle_name TEXT,
        last_name TEXT,
        suffix TEXT,
        email TEXT
    );
    CREATE INDEX contacts_by_account ON contacts(account_id, position);
    CREATE TABLE phones(
        id INTEGER PRIMARY KEY,
        contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        phone_type INTEGER NOT NULL,
        phone_number TEXT NOT NULL,
        accepts_texts INTEGER NOT NULL,
        digits TEXT NOT NULL
    );
    CREATE INDEX phones_by_contact ON phones(contact_id, position);
    CREATE TABLE addresses(
        id INTEGER PRIMARY KEY,
        contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        address_type INTEGER NOT NULL,
        is_default INTEGER NOT NULL,
        street1 TEXT,
        street2 TEXT,
        street3 TEXT,
        city TEXT,
        state TEXT,
        postal TEXT,
        country_code TEXT
    );
    CREATE INDEX addresses_by_contact ON addresses(contact_id, position);
    CREATE TABLE relationships(
        id INTEGER PRIMARY KEY,
        contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        relationship_type INTEGER NOT NULL,
        related_contact_id INTEGER NOT NULL
    );
    CREATE INDEX relationships_by_contact ON relationships(contact_id, position);
    CREATE TABLE memberships(
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE,
        member_number TEXT NOT NULL,
        status INTEGER NOT NULL,
        expiration_date TEXT NOT NULL,
        sku TEXT,
        type_id INTEGER NOT NULL,
        attendance_limit INTEGER NOT NULL,
        description TEXT
    );
    CREATE TABLE members(
        membership_id INTEGER NOT NULL REFERENCES memberships(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        member_type INTEGER NOT NULL,
        contact_id INTEGER NOT NULL,
        barcode TEXT,
        roles TEXT NOT NULL,
        PRIMARY KEY(membership_id, position)
    ) WITHOUT ROWID;
    CREATE TABLE apps(
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        type INTEGER NOT NULL,
        account_token_hash BLOB,
        app_token_hash BLOB UNIQUE,
        device_uuid TEXT,
        app_settings TEXT,
        device_nickname TEXT,
        app_version TEXT,
        created_at INTEGER NOT NULL,
        withdrawn_at INTEGER
    );
    CREATE INDEX apps_by_account ON apps(account_id, id);
    CREATE INDEX apps_by_account_token ON apps(account_token_hash);
    CREATE TABLE sign_ins(
        token_hash BLOB PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        created_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL
    );
    CREATE TABLE pending_codes(
        sign_in_hash BLOB PRIMARY KEY REFERENCES sign_ins(token_hash) ON DELETE CASCADE,
        code_hash BLOB NOT NULL,
        created_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        failed_attempts INTEGER NOT NULL DEFAULT 0,
        used INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE outbox(
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        sent_at INTEGER NOT NULL,
        institution_id INTEGER NOT NULL,
        account_email TEXT NOT NULL,
        kind TEXT NOT NULL,
        destination TEXT NOT NULL,
        code TEXT NOT NULL
    );
    )sql",
    // Validation codes sent in the last hour, per account and destination, for the limit on sending.
    R"sql(
    CREATE TABLE code_sends(
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        destination TEXT NOT NULL,
        sent_at INTEGER NOT NULL
    );
    CREATE INDEX code_sends_by_account ON code_sends(account_id, destination, sent_at);
    )sql",
    // Tickets: the shows behind them, the time slots that reserving fills, the account's tickets with the
    // benefit ids of each, and the codes of products. Date-times are kept as the seed or the service
    // wrote them (ServiceDateTime).
    R"sql(
    CREATE TABLE shows(
        id INTEGER PRIMARY KEY,
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        reservation_type_id INTEGER NOT NULL,
        title TEXT NOT NULL,
        full_description TEXT,
        short_description TEXT,
        video TEXT,
        subtitle TEXT,
        age_range TEXT,
        availability_dates TEXT,
        duration TEXT
    );
    CREATE TABLE slots(
        id INTEGER PRIMARY KEY,
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        reservation_type_id INTEGER NOT NULL,
        show_id INTEGER NOT NULL REFERENCES shows(id),
        show_name TEXT NOT NULL,
        starts_at TEXT NOT NULL,
        ends_at TEXT NOT NULL,
        on_sale_at TEXT NOT NULL,
        off_sale_at TEXT NOT NULL,
        capacity INTEGER NOT NULL CHECK(capacity > 0),
        reserved INTEGER NOT NULL CHECK(reserved BETWEEN 0 AND capacity)
    );
    CREATE INDEX slots_by_type ON slots(institution_id, reservation_type_id);
    CREATE TABLE tickets(
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        list TEXT NOT NULL,
        barcode TEXT UNIQUE,
        title TEXT,
        was_not_issued INTEGER NOT NULL,
        was_scanned INTEGER NOT NULL,
        was_sent INTEGER NOT NULL,
        scannable INTEGER NOT NULL,
        requires_reservation INTEGER NOT NULL,
        reservation_type_id INTEGER,
        sku TEXT,
        expires_at TEXT,
        reservation_starts_at TEXT,
        scanned_at TEXT,
        sent_to_email TEXT,
        sent_to_text TEXT,
        scanned_venue TEXT,
        sent_at TEXT,
        sent_ticket_token TEXT,
        select_date INTEGER NOT NULL,
        has_reservation_id INTEGER NOT NULL,
        reservation_id INTEGER,
        qty INTEGER NOT NULL,
        single_use_venues TEXT,
        multi_use_venues TEXT,
        show_id INTEGER REFERENCES shows(id)
    );
    CREATE INDEX tickets_by_account ON tickets(account_id, position);
    CREATE TABLE ticket_benefits(
        id INTEGER PRIMARY KEY,
        ticket_id INTEGER NOT NULL REFERENCES tickets(id) ON DELETE CASCADE,
        position INTEGER NOT NULL
    );
    CREATE INDEX ticket_benefits_by_ticket ON ticket_benefits(ticket_id, position);
    CREATE TABLE product_barcodes(
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        sku TEXT NOT NULL COLLATE NOCASE,
        barcode TEXT NOT NULL,
        PRIMARY KEY(institution_id, sku)
    ) WITHOUT ROWID;
    )sql",
    // What each institution tells about its membership levels.
    R"sql(
    CREATE TABLE membership_content(
        institution_id INTEGER NOT NULL REFERENCES institutions(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        type_id INTEGER NOT NULL,
        level_type TEXT,
        title TEXT,
        description TEXT,
        benefits TEXT,
        discounts TEXT,
        discounts_image TEXT,
        free_tickets TEXT,
        special_access TEXT,
        special_access_image TEXT,
        events TEXT,
        events_image TEXT,
        join_url TEXT,
        renew_url TEXT,
        PRIMARY KEY(institution_id, type_id)
    ) WITHOUT ROWID;
    )sql",
    // Badges: what each account has earned (the badges themselves are the tours' catalogue), and the
    // engagement events the accounts sent.
    R"sql(
    CREATE TABLE account_badges(
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        badge_id INTEGER NOT NULL,
        achieved_at TEXT,
        PRIMARY KEY(account_id, badge_id)
    ) WITHOUT ROWID;
    CREATE TABLE engagement_events(
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        app_id INTEGER,
        location_id TEXT NOT NULL,
        type INTEGER NOT NULL,
        description TEXT NOT NULL,
        content TEXT NOT NULL,
        received_at TEXT NOT NULL
    );
    CREATE INDEX engagement_events_by_account ON engagement_events(account_id, id);
    )sql",
};

// Ties the number of migrations to the version in the header: six entries bring a new file from
// version 0 to 6, the last one (index 5) taking it from 5 to 6. Appending an entry without raising
// SchemaVersion, or the other way round, stops the build.
static_assert(sizeof(Migrations) / sizeof(Migrations[0]) == ServiceStore::SchemaVersion);

using Statement = SqliteStatement;
using InstitutionTable = RecordTable<Institution>;
using ContentTable = RecordTable<MembershipContentRecord>;

} // namespace

// The connection, the lock, the migration and the transaction helper come from SqliteDatabase;
// keeping them in this nested type leaves SQLite out of the public header.
struct ServiceStore::Impl : SqliteDatabase {
    // Takes no lock, so the caller must hold it already, as Institutions does.
    std::vector<Institution> All() const {
        // The order by id is more than cosmetic: FindByServiceKey takes the first match, so it
        // decides which institution wins if two were to hold the same key. The empty last argument
        // stands for "nothing to bind", as the query has no parameters.
        return RecordTables::Institutions().Select(Db, "ORDER BY id", {});
    }
};

// Private, so that a store can only come from Open, with an Impl that has already been opened and
// migrated.
ServiceStore::ServiceStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to destroy it,
// and callers see only its forward declaration.
ServiceStore::~ServiceStore() = default;

// The store owns the connection from here on, and destroying the store destroys its Impl. Nothing
// is seeded yet; that takes a separate call to ApplySeed.
std::unique_ptr<ServiceStore> ServiceStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    // On failure the half-opened Impl is destroyed on return, and the caller gets null with the
    // reason in `error`.
    if (!impl->OpenMigrated(file, Migrations, error)) {
        return nullptr;
    }
    // Written with new because make_unique has no access to the private constructor.
    return std::unique_ptr<ServiceStore>(new ServiceStore(std::move(impl)));
}

// Works through the seed one institution at a time: its own row, then its membership content, then
// its settings. Stored rows win over seed rows throughout, so editing a value in the seed does not
// change a database that already has that row; only new rows and new keys arrive.
bool ServiceStore::ApplySeed(const SeedData& seed, std::string& error) {
    // Held until the whole seed is through, so other threads see the database either before or
    // after it. The prepared statement is declared after the guard and is therefore destroyed
    // first, while the connection is still locked.
    std::lock_guard guard(_impl->Lock);
    // New keys go after the stored ones, in seed order.
    Statement setting(_impl->Db, "INSERT OR IGNORE INTO settings(institution_id, position, key, value) "
                                 "SELECT ?1, COALESCE(MAX(position), 0) + 1, ?2, ?3 FROM settings "
                                 "WHERE institution_id = ?1");
    // The lambda's result tells the transaction helper whether the work succeeded; the first write
    // that fails ends it with false, and no later row is tried.
    return _impl->InTransaction(
        [&] {
            // The institution's row has to go in before the others, since the settings and
            // membership content tables refer to its id.
            for (const SeedInstitution& item : seed.Institutions) {
                // Only Failed ends the seed. An institution that is stored already goes on to the
                // steps below, so content and settings added to the seed later still reach it.
                if (RecordTables::Institutions().Insert(_impl->Db, item.Record,
                                                        InstitutionTable::Conflict::KeepStored) ==
                    InstitutionTable::Written::Failed) {
                    return false;
                }
                // Counts the content in seed order, starting again at 0 for each institution:
                // three levels get 0, 1 and 2. It moves on even when a row turns out to be stored
                // already, so a new level gets its place in the seed and not the next free number.
                int position = 0;
                for (const MembershipContentRecord& content : item.MembershipContent) {
                    if (RecordTables::MembershipContent().Insert(
                            _impl->Db, content, ContentTable::Conflict::KeepStored, item.Record.Id,
                            position++) == ContentTable::Written::Failed) {
                        return false;
                    }
                }
                // The insert works out the position anew on each run. With stored positions up to
                // 7, the first new key gets 8 and the next 9; for an institution without settings
                // MAX is null, COALESCE makes it 0, and the first key gets 1. A key that is stored
                // already hits the primary key and is ignored, keeping its value and position.
                for (const auto& [key, value] : item.Settings) {
                    // Parameter 1 appears twice in the statement, as the value to insert and in
                    // the WHERE clause that limits MAX to this institution; one binding serves
                    // both.
                    setting.Bind(1, item.Record.Id);
                    setting.Bind(2, key);
                    setting.Bind(3, value);
                    if (!setting.Run()) {
                        return false;
                    }
                    // SQLite refuses new bindings on a statement that has been stepped and not
                    // reset, so without this the next key could not be bound.
                    setting.Reset();
                }
            }
            return true;
        },
        error);
}

// The id is the primary key, so at most one row can match; an unknown id gives an empty optional.
std::optional<Institution> ServiceStore::FindInstitution(int id) const {
    std::lock_guard guard(_impl->Lock);
    return RecordTables::Institutions().SelectOne(_impl->Db, "WHERE id = ?1",
                                                  [&](Statement& s) { s.Bind(1, id); });
}

// Returns copies, which the caller may keep, change or move from after the lock is released.
std::vector<Institution> ServiceStore::Institutions() const {
    std::lock_guard guard(_impl->Lock);
    return _impl->All();
}

// Reads all institutions on each call, so a newly seeded code counts at once. With no institutions
// stored the answer is false.
bool ServiceStore::IsAnyInitialAccessCode(const std::string& code) const {
    bool found = false;
    // Every institution is compared, whatever matched before.
    for (const Institution& r : Institutions()) {
        // The |= evaluates its right side even when `found` is already true, where || would skip
        // it. With three institutions there are three comparisons whether the first or the last
        // one matches, so the time taken does not tell which it was.
        found |= AccessCode::Matches(code, r.InitialAccessCode);
    }
    return found;
}

// Compares the key with every institution, like the access code check, but also hands back the one
// that matched. Empty when none does.
std::optional<Institution> ServiceStore::FindByServiceKey(const std::string& key) const {
    std::optional<Institution> found;
    // The loop runs over a temporary vector that lives until the loop ends, which is why its
    // elements can be taken by non-const reference and moved out below.
    for (Institution& r : Institutions()) {
        // The comparison stands first on purpose: with !found in front, the && would skip the
        // comparisons after a match. The !found test keeps the first match, the one with the
        // lowest id.
        if (AccessCode::Matches(key, r.ServiceKey) && !found) {
            found = std::move(r);
        }
    }
    return found;
}

// The pairs come back as stored, with placeholders such as "{Base}" still in them;
// SettingsDictionary::Build expands those.
std::vector<std::pair<std::string, std::string>> ServiceStore::Settings(int institutionId) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<std::pair<std::string, std::string>> out;
    Statement s(_impl->Db,
                "SELECT key, value FROM settings WHERE institution_id = ?1 ORDER BY position, key");
    s.Bind(1, institutionId);
    // Any step result other than a row ends the reading, and an invalid statement is never
    // stepped, so an institution without settings gives an empty list.
    while (s.IsValid() && s.Step() == SQLITE_ROW) {
        out.emplace_back(s.Text(0), s.Text(1));
    }
    return out;
}

// With a type id the result holds at most one record, since institution and type id together form
// the table's primary key; without one it holds all levels in seed position.
std::vector<MembershipContentRecord> ServiceStore::MembershipContent(int institutionId,
                                                                     std::optional<int> typeId) const {
    std::lock_guard guard(_impl->Lock);
    return RecordTables::MembershipContent().Select(
        _impl->Db,
        typeId ? "WHERE institution_id = ?1 AND type_id = ?2 ORDER BY position"
               : "WHERE institution_id = ?1 ORDER BY position",
        [&](Statement& s) {
            s.Bind(1, institutionId);
            // Must follow the same condition as the choice of query text: only the first text has
            // a second parameter, and SQLite rejects a binding to a parameter that the statement
            // does not have.
            if (typeId) {
                s.Bind(2, *typeId);
            }
        });
}

// The call is qualified with _impl because the inherited method has the same name; this one adds
// the lock around it.
int ServiceStore::UserVersion() const {
    std::lock_guard guard(_impl->Lock);
    return _impl->UserVersion();
}

} // namespace Zorva::Service
