#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Zorva::Service {

// One prepared statement of an open connection, finalised with the object. Text and blob binds copy
// their values.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return _stmt != nullptr; }
    void Bind(int index, int value);
    void Bind(int index, int64_t value);
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    // Null when empty.
    void Bind(int index, const std::optional<std::string>& value);
    void Bind(int index, const std::optional<int>& value);
    void BindBlob(int index, std::string_view bytes);
    void BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // True when the statement ran to its end (statements that return no rows).
    bool Run();
    void Reset();

    int Int(int column) const;
    int64_t Int64(int column) const;
    bool IsNull(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::optional<int> OptionalInt(int column) const;
    std::string Blob(int column) const;

private:
    sqlite3_stmt* _stmt = nullptr;
};

} // namespace Zorva::Service
