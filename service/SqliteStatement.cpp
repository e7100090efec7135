/*
 * Wraps one prepared statement: bind the parameters, step, read the columns of the current row,
 * and reset before using it again. Parameters count from 1 but columns from 0, as in SQLite
 * itself. A statement that failed to compile stays null, which IsValid reports and Step answers
 * with an error code.
 */
#include "service/SqliteStatement.h"

#include <sqlite3.h>

namespace Zorva::Service {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

void SqliteStatement::Bind(int index, int value) {
    // The result of a bind is not passed on here or in the other overloads.
    sqlite3_bind_int(_stmt, index, value);
}

void SqliteStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(_stmt, index, value);
}

void SqliteStatement::Bind(int index, std::string_view value) {
    sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, const std::optional<std::string>& value) {
    if (value) {
        Bind(index, std::string_view(*value));
    } else {
        BindNull(index);
    }
}

void SqliteStatement::Bind(int index, const std::optional<int>& value) {
    if (value) {
        Bind(index, *value);
    } else {
        BindNull(index);
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(_stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::BindNull(int index) {
    sqlite3_bind_null(_stmt, index);
}

int SqliteStatement::Step() {
    return _stmt ? sqlite3_step(_stmt) : SQLITE_MISUSE;
}

bool SqliteStatement::Run() {
    // A statement that yields a row counts as not run to its end, so this returns false for it.
    return Step() == SQLITE_DONE;
}

void SqliteStatement::Reset() {
    sqlite3_reset(_stmt);
    // A reset alone keeps the old values; after clearing, each parameter is null until bound
    // again.
    sqlite3_clear_bindings(_stmt);
}

int SqliteStatement::Int(int column) const {
    return sqlite3_column_int(_stmt, column);
}

int64_t SqliteStatement::Int64(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its length, since fetching may convert the value and change its
    // size. Using the length keeps any zero bytes inside. Null reads as an empty string;
    // OptionalText tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                : std::string();
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    // Asked before reading, because a conversion makes the column's type unreliable.
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Text(column);
}

std::optional<int> SqliteStatement::OptionalInt(int column) const {
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Int(column);
}

std::string SqliteStatement::Blob(int column) const {
    // SQLite returns a null pointer for an empty blob as well as for null, so both give an empty
    // string.
    const void* data = sqlite3_column_blob(_stmt, column);
    return data ? std::string(static_cast<const char*>(data),
                              static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                : std::string();
}

} // namespace Zorva::Service
