#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Zorva::Service {

class SeedObject;
struct SeedCheck;
class SqliteStatement;

// What the answers carry beside the records: the service's date and address and the signed-in device's
// tokens.
struct WireContext {
    // "YYYY-MM-DD": decides whether a membership still counts as active, and the day relative dates
    // of tickets and time slots are resolved on.
    std::string_view Today;
    // The tokens of the signed-in device and the id of its registration; empty and 0 when none.
    std::string_view AccountToken;
    std::string_view AppToken;
    int RegistrationId = 0;
    // "https://127.0.0.1:PORT" as the caller connected: the address of the pictures.
    std::string_view BaseUrl;
};

// One member of a record as its table declares it (see RecordFields.h for the kinds). A use left empty
// is one the member takes no part in.
template <typename R>
struct RecordField {
    // The member's name in the seed file and in the answers.
    std::string Name;
    // The SQL columns it takes in its table's rows, in bind order (select-only members name expressions).
    std::vector<std::string> Columns;
    // The record's own id, when this is it: rows below the record's refer to it, the seed claims it.
    std::function<int64_t(const R&)> Key;

    std::function<void(SeedObject&, R&)> ReadSeed;
    std::function<void(SqliteStatement&, int firstIndex, const R&)> Bind;
    std::function<void(const SqliteStatement&, int firstColumn, R&)> Load;
    // Lists and records of the member's own kind, in rows of their own table below the record's row.
    std::function<bool(sqlite3*, const R&, int64_t key)> InsertBelow;
    std::function<void(sqlite3*, R&, int64_t key)> LoadBelow;
    std::function<void(nlohmann::ordered_json& object, const R&, const WireContext&)> Write;
};

// Where a kind of record lives.
struct RecordTableShape {
    // Names the records in seed problems: "contact" gives "contact 20001".
    const char* Label = "";
    const char* Table = "";
    // For records listed below another's row: the column holding the owner's id.
    const char* OwnerColumn = nullptr;
    // Whether a "position" column keeps the list's order; otherwise rows come in key order.
    bool IsPositioned = false;
    // What rows of this kind meet in a table they share with another kind ("app_token_hash IS NULL").
    const char* RowFilter = nullptr;
};

// The one declaration of a record's members, in the order the answers carry them, that drives the three
// places a record goes: read from the seed file, written to and read from its SQL rows, written as JSON.
// Instantiated once per record in RecordTables.cpp.
template <typename R>
class RecordTable {
public:
    // Checks across members after the seed has been read (and fills members derived from others).
    using SeedRule = std::function<void(SeedObject&, R&)>;

    RecordTable(RecordTableShape shape, std::vector<RecordField<R>> fields, SeedRule rule = {});

    const RecordTableShape& Shape() const { return _shape; }

    // Reads a record from an object of the seed file; `owner` says where the object is ("account
    // 10001"; empty at the top). False with the first problem in `check`.
    bool ReadSeed(const nlohmann::ordered_json& object, const std::string& owner, SeedCheck& check,
                  R& out) const;

    enum class Conflict { Fail, KeepStored };
    enum class Written { Inserted, Kept, Failed };
    // Writes the record's row, below the owner's row at `position` of its list, and when the row is new
    // the rows of its lists and records. A key of 0 lets SQLite choose the row's id.
    Written Insert(sqlite3* db, const R& record, Conflict conflict = Conflict::Fail, int64_t owner = 0,
                   int position = 0) const;
    // The records of "SELECT <columns> FROM <table> <tail>", each with its lists and records; `bind` binds
    // the tail's parameters.
    std::vector<R> Select(sqlite3* db, const std::string& tail,
                          const std::function<void(SqliteStatement&)>& bind) const;
    std::optional<R> SelectOne(sqlite3* db, const std::string& tail,
                               const std::function<void(SqliteStatement&)>& bind) const;
    // The records below an owner's row, in list order.
    std::vector<R> SelectBelow(sqlite3* db, int64_t owner) const;
    // False, naming the table, when the database's schema cannot take the table's statements.
    bool MatchSchema(sqlite3* db, std::string& error) const;

    nlohmann::ordered_json ToWire(const R& record, const WireContext& context) const;

private:
    std::string InsertSql(Conflict conflict) const;
    // The record's id; 0 when the kind has none.
    int64_t KeyOf(const R& record) const;

    RecordTableShape _shape;
    std::vector<RecordField<R>> _fields;
    SeedRule _rule;
    // Index of the key member in _fields, when there is one.
    std::optional<std::size_t> _key;
    std::string _selectSql;
};

} // namespace Zorva::Service
