/*
 * Maps a record to its seed JSON, its SQLite row and its answer JSON from one list of fields. The
 * builders in Member give each RecordField functions for the directions it takes part in and leave
 * the others empty. RecordTable builds its SQL from that list and walks it in the same order,
 * skipping empty functions. Columns are matched by position alone, so a field's functions must use
 * as many columns as it names. Child records have tables of their own: they are inserted after the
 * owner's row, whose key they need, and loaded once the owner's rows are read.
 */
#pragma once

// The kinds of members a record table declares, and the table's workings. Included only where the
// tables are declared (RecordTables.cpp, ReportTables.cpp), which instantiate RecordTable once per record.

#include "service/RecordTable.h"
#include "service/SeedObject.h"
#include "service/ServiceDateTime.h"
#include "service/SqliteStatement.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <type_traits>
#include <utility>

namespace Zorva::Service {

namespace RecordValue {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Brings a member to a type the statement takes. long long is cast because int64_t may be a
// different type of the same width, which could leave the overload unclear.
template <typename M>
void Bind(SqliteStatement& s, int index, const M& value) {
    if constexpr (std::is_same_v<M, bool>) {
        s.Bind(index, value ? 1 : 0);
    } else if constexpr (std::is_same_v<M, long long>) {
        s.Bind(index, static_cast<int64_t>(value));
    } else {
        s.Bind(index, value);
    }
}

// Picks the column reader from the member's type. The assertion in the last branch turns an
// unsupported type into a compile error, so a new member type needs a branch here and must also
// work in Bind and Wire.
template <typename M>
void Load(const SqliteStatement& s, int column, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        out = s.Int(column) != 0;
    } else if constexpr (std::is_same_v<M, int>) {
        out = s.Int(column);
    } else if constexpr (std::is_same_v<M, long long>) {
        out = s.Int64(column);
    } else if constexpr (std::is_same_v<M, std::string>) {
        out = s.Text(column);
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        out = s.OptionalText(column);
    } else {
        static_assert(std::is_same_v<M, std::optional<int>>, "a member type without a column form");
        out = s.OptionalInt(column);
    }
}

// An empty optional becomes an explicit null, so its name still appears in the answer. A
// string_view is copied into a string first, which leaves the JSON independent of the viewed text.
template <typename M>
nlohmann::ordered_json Wire(const M& value) {
    if constexpr (IsOptional<M>::value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (std::is_same_v<M, std::string_view>) {
        return nlohmann::ordered_json(std::string(value));
    } else {
        return nlohmann::ordered_json(value);
    }
}

} // namespace RecordValue

// Builders of the members of a record table, and the changes of use made to one:
//
//     Member::Key("PhoneId", "id", &PhoneRecord::PhoneId),
//     Member::Derived(Member::Text("UnformattedPhoneNumber", "digits", &PhoneRecord::Digits)),
namespace Member {

// A plain member kept in one column, sent as it is: the seed reads it with `read`.
template <typename R, typename M, typename Read>
RecordField<R> Plain(const char* name, const char* column, M R::*member, Read read) {
    // The functions capture the pointer to member and the name by value and never refer to `field`
    // itself, so a field can be copied, moved or changed by the builders below without breaking
    // them.
    RecordField<R> field;
    field.Name = name;
    field.Columns = {column};
    field.ReadSeed = [member, read](SeedObject& seed, R& record) { record.*member = read(seed); };
    field.Bind = [member](SqliteStatement& s, int index, const R& record) {
        RecordValue::Bind(s, index, record.*member);
    };
    field.Load = [member](const SqliteStatement& s, int column, R& record) {
        RecordValue::Load(s, column, record.*member);
    };
    field.Write = [name = field.Name, member](nlohmann::ordered_json& object, const R& record,
                                              const WireContext&) {
        object[name] = RecordValue::Wire(record.*member);
    };
    return field;
}

// The record's id: positive, used once per kind across the seed file; 0 (not seeded) lets SQLite
// choose it.
template <typename R>
RecordField<R> Key(const char* name, const char* column, int R::*member) {
    // The seed reader keeps the `name` pointer, not a copy of the text. Names given to the
    // builders must therefore live as long as the table, as string literals do.
    RecordField<R> field = Plain(name, column, member, [name](SeedObject& seed) { return seed.Id(name); });
    // Setting Key is what makes the RecordTable constructor treat this field as the record's id.
    field.Key = [member](const R& record) { return static_cast<int64_t>(record.*member); };
    // Replaces the binding from Plain: NULL in an integer primary key makes SQLite assign the id,
    // while a bound 0 would be stored as 0. The record itself keeps 0; Insert gets the new id from
    // the connection.
    field.Bind = [member](SqliteStatement& s, int index, const R& record) {
        if (record.*member == 0) {
            s.BindNull(index);
        } else {
            s.Bind(index, record.*member);
        }
    };
    return field;
}

// The id of another record: positive.
template <typename R>
RecordField<R> Id(const char* name, const char* column, int R::*member) {
    return Plain(name, column, member, [name](SeedObject& seed) { return seed.Id(name); });
}

// Reads a seeded member with `optional` when its type is a std::optional (absent means none), else
// with `required`.
template <typename M, typename Optional, typename Required>
auto SeedRead(const char* name, Optional optional, Required required) {
    // Only the branch that fits M is compiled, so the two lambdas may differ in type. The `-> M`
    // converts what the seed reader returns to the member's own type.
    if constexpr (RecordValue::IsOptional<M>::value) {
        return [name, optional](SeedObject& seed) -> M { return (seed.*optional)(name); };
    } else {
        return [name, required](SeedObject& seed) -> M { return (seed.*required)(name); };
    }
}

// A whole number from 0 (int, long long, or std::optional<int>).
template <typename R, typename M>
RecordField<R> Number(const char* name, const char* column, M R::*member) {
    return Plain(name, column, member, SeedRead<M>(name, &SeedObject::OptionalInt, &SeedObject::Int));
}

// True or false; absent from the seed means `absent`.
template <typename R>
RecordField<R> Flag(const char* name, const char* column, bool R::*member, bool absent = false) {
    return Plain(name, column, member, [name, absent](SeedObject& seed) { return seed.Bool(name, absent); });
}

// A text: a std::string must be seeded and not empty, a std::optional one may be absent.
template <typename R, typename M>
RecordField<R> Text(const char* name, const char* column, M R::*member) {
    return Plain(name, column, member, SeedRead<M>(name, &SeedObject::OptionalString, &SeedObject::String));
}

// A day "YYYY-MM-DD", kept as written and sent as the date-time of its midnight (no zone).
template <typename R, typename M>
RecordField<R> Date(const char* name, const char* column, M R::*member) {
    RecordField<R> field =
        Plain(name, column, member, SeedRead<M>(name, &SeedObject::OptionalDate, &SeedObject::Date));
    field.Write = [name = field.Name, member](nlohmann::ordered_json& object, const R& record,
                                              const WireContext&) {
        // A plain string and an optional one both convert to this optional, so one body serves
        // both. "2024-03-05" is sent as "2024-03-05T00:00:00".
        const std::optional<std::string> day = record.*member;
        object[name] = day ? nlohmann::ordered_json(*day + "T00:00:00") : nlohmann::ordered_json(nullptr);
    };
    return field;
}

// A ServiceDateTime text: a std::string must be seeded, a std::optional one may be absent. Kept as
// written, sent resolved on the day of the answer (null when absent).
template <typename R, typename M>
RecordField<R> DateTime(const char* name, const char* column, M R::*member) {
    RecordField<R> field = Text(name, column, member);
    // Wraps the reader that Text installed; the capture copies it before the assignment replaces
    // it.
    field.ReadSeed = [name, member, read = field.ReadSeed](SeedObject& seed, R& record) {
        read(seed, record);
        const std::optional<std::string> text = record.*member;
        // Ok() is asked first, so a text that already failed to read does not get a second
        // message. An absent optional text passes.
        if (seed.Ok() && text && !ServiceDateTime::IsValid(*text)) {
            seed.Fail(name, "must be a date-time written YYYY-MM-DD or today, today+N or today-N, with an "
                            "optional time THH:MM");
        }
    };
    field.Write = [name = field.Name, member](nlohmann::ordered_json& object, const R& record,
                                              const WireContext& context) {
        const std::optional<std::string> text = record.*member;
        // Resolving happens for each answer and not when the seed is read, so a stored "today+1"
        // moves along with context.Today. A text that does not resolve is sent as null.
        const std::optional<std::string> resolved =
            text ? ServiceDateTime::Resolve(*text, context.Today) : std::nullopt;
        object[name] = resolved ? nlohmann::ordered_json(*resolved) : nlohmann::ordered_json(nullptr);
    };
    return field;
}

// Positive whole numbers kept in rows of their own below the owner's row (`table`: the owner's id in
// `ownerColumn`, a "position" and the number in `valueColumn`), sent as an array of numbers. Each
// number is an id claimed once across the seed file under `kind`.
template <typename R>
RecordField<R> IdList(const char* name, const char* kind, const char* table, const char* ownerColumn,
                      const char* valueColumn, std::vector<int> R::*member) {
    // Columns, Bind and Load stay empty, which keeps the list out of the owner's own INSERT and
    // SELECT.
    RecordField<R> field;
    field.Name = name;
    field.ReadSeed = [name, kind, member](SeedObject& seed, R& record) {
        record.*member = seed.Ids(name);
        for (int id : record.*member) {
            seed.Claim(kind, id, name);
        }
    };
    // Table and column names cannot be bound as parameters, so they are pasted into the SQL and
    // must be constants of the program. The values always go through ?1 to ?3.
    const std::string insertSql = std::string("INSERT INTO ") + table + "(" + ownerColumn + ", position, " +
                                  valueColumn + ") VALUES(?1, ?2, ?3)";
    const std::string selectSql = std::string("SELECT ") + valueColumn + " FROM " + table + " WHERE " +
                                  ownerColumn + " = ?1 ORDER BY position";
    field.InsertBelow = [member, insertSql](sqlite3* db, const R& record, int64_t key) {
        SqliteStatement insert(db, insertSql.c_str());
        // Positions count from 0 in list order, and the SELECT sorts by them, so the numbers come
        // back in the order they were seeded.
        int position = 0;
        for (int id : record.*member) {
            insert.Bind(1, key);
            insert.Bind(2, position++);
            insert.Bind(3, id);
            if (!insert.Run()) {
                return false;
            }
            // One prepared statement serves all the numbers; it has to be reset before the next
            // values are bound.
            insert.Reset();
        }
        return true;
    };
    field.LoadBelow = [member, selectSql](sqlite3* db, R& record, int64_t key) {
        SqliteStatement select(db, selectSql.c_str());
        select.Bind(1, key);
        (record.*member).clear();
        while (select.IsValid() && select.Step() == SQLITE_ROW) {
            (record.*member).push_back(select.Int(0));
        }
    };
    field.Write = [name = field.Name, member](nlohmann::ordered_json& object, const R& record,
                                              const WireContext&) { object[name] = record.*member; };
    return field;
}

// An array carried as given: kept as its compact JSON text (the member's default when not seeded),
// sent as the array again.
template <typename R>
RecordField<R> JsonArray(const char* name, const char* column, std::string R::*member) {
    // Plain demands a reader, so it gets a placeholder that the next statement replaces.
    RecordField<R> field = Plain(name, column, member, [](SeedObject&) { return std::string(); });
    field.ReadSeed = [name = field.Name, member](SeedObject& seed, R& record) {
        // Without a value in the seed the member is left untouched, which is how its default
        // survives.
        if (const nlohmann::ordered_json* value = seed.Value(name.c_str())) {
            if (value->is_array()) {
                record.*member = value->dump();
            } else {
                seed.Fail(name, "must be an array");
            }
        }
    };
    field.Write = [name = field.Name, member](nlohmann::ordered_json& object, const R& record,
                                              const WireContext&) {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which is no array, so an empty array is sent.
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(record.*member, nullptr, false);
        object[name] = value.is_array() ? std::move(value) : nlohmann::ordered_json::array();
    };
    return field;
}

// A hash (raw bytes): stored only.
template <typename R>
RecordField<R> Hash(const char* column, std::string R::*member) {
    // With no Name, ReadSeed or Write the bytes cannot reach a seed message or an answer. Binding
    // as a blob keeps zero bytes and bytes that are not valid text.
    RecordField<R> field;
    field.Columns = {column};
    field.Bind = [member](SqliteStatement& s, int index, const R& record) {
        s.BindBlob(index, record.*member);
    };
    field.Load = [member](const SqliteStatement& s, int column, R& record) {
        record.*member = s.Blob(column);
    };
    return field;
}

// Raw bytes (a picture): stored only.
template <typename R>
RecordField<R> Bytes(const char* column, std::string R::*member) {
    return Hash(column, member);
}

// A column every row of the kind is written with.
template <typename R>
RecordField<R> Fixed(const char* column, int value) {
    // Without a Load the column stays out of the SELECT, so the value is written but not read back
    // into the record.
    RecordField<R> field;
    field.Columns = {column};
    field.Bind = [value](SqliteStatement& s, int index, const R&) { s.Bind(index, value); };
    return field;
}

// A member only the answers carry: `value(record, context)` gives it.
template <typename R, typename F>
RecordField<R> Sent(const char* name, F value) {
    RecordField<R> field;
    field.Name = name;
    field.Write = [name = field.Name, value](nlohmann::ordered_json& object, const R& record,
                                             const WireContext& context) {
        object[name] = RecordValue::Wire(value(record, context));
    };
    return field;
}

// A record of another kind read from an object of the seed; none after a problem.
template <typename C>
std::optional<C> SeedChild(SeedObject& seed, const nlohmann::ordered_json& item,
                           const RecordTable<C>& table) {
    // The owner's place in the seed is passed on, so a problem in the child is reported below its
    // owner, and both report to the same SeedCheck.
    C child{};
    if (!table.ReadSeed(item, seed.Where(), seed.Check(), child)) {
        return std::nullopt;
    }
    return child;
}

// Inserts with Conflict::Fail, so a child whose id is already stored makes the whole insert fail
// instead of being passed over.
template <typename C>
bool InsertChild(sqlite3* db, const RecordTable<C>& table, const C& child, int64_t key, int position = 0) {
    return table.Insert(db, child, RecordTable<C>::Conflict::Fail, key, position) !=
           RecordTable<C>::Written::Failed;
}

// A list of records of another kind, in rows of its own table below the owner's row.
template <typename R, typename C>
RecordField<R> List(const char* name, std::vector<C> R::*member, const RecordTable<C>& (*table)()) {
    // `table` is a function and not a reference: it is called only when one of the functions below
    // runs, so the child's table need not exist while the owner's is being built.
    RecordField<R> field;
    field.Name = name;
    field.ReadSeed = [name = field.Name, member, table](SeedObject& seed, R& record) {
        for (const nlohmann::ordered_json& item : seed.Array(name.c_str())) {
            std::optional<C> child = SeedChild(seed, item, table());
            // The first bad child ends the list, since its problem has been reported already.
            if (!child) {
                return;
            }
            (record.*member).push_back(std::move(*child));
        }
    };
    field.InsertBelow = [member, table](sqlite3* db, const R& record, int64_t key) {
        int position = 0;
        for (const C& child : record.*member) {
            if (!InsertChild(db, table(), child, key, position++)) {
                return false;
            }
        }
        return true;
    };
    field.LoadBelow = [member, table](sqlite3* db, R& record, int64_t key) {
        // SelectBelow loads the children's own lists in turn, so a whole tree of records comes
        // from one Select at the top. Each list costs one query per owner.
        record.*member = table().SelectBelow(db, key);
    };
    field.Write = [name = field.Name, member, table](nlohmann::ordered_json& object, const R& record,
                                                     const WireContext& context) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const C& child : record.*member) {
            list.push_back(table().ToWire(child, context));
        }
        object[name] = std::move(list);
    };
    return field;
}

// A record of another kind that may be absent (null), in a row of its own table below the owner's row.
template <typename R, typename C>
RecordField<R> Record(const char* name, std::optional<C> R::*member, const RecordTable<C>& (*table)()) {
    RecordField<R> field;
    field.Name = name;
    field.ReadSeed = [name = field.Name, member, table](SeedObject& seed, R& record) {
        if (const nlohmann::ordered_json* item = seed.Object(name.c_str(), false)) {
            record.*member = SeedChild(seed, *item, table());
        }
    };
    field.InsertBelow = [member, table](sqlite3* db, const R& record, int64_t key) {
        // An absent record writes no row and counts as success; on loading, finding no row gives
        // an absent record again.
        return !(record.*member) || table().Insert(db, *(record.*member), RecordTable<C>::Conflict::Fail,
                                                   key) != RecordTable<C>::Written::Failed;
    };
    field.LoadBelow = [member, table](sqlite3* db, R& record, int64_t key) {
        // The member holds one record, so only the first row found is used.
        std::vector<C> found = table().SelectBelow(db, key);
        record.*member = found.empty() ? std::nullopt : std::optional<C>(std::move(found.front()));
    };
    field.Write = [name = field.Name, member, table](nlohmann::ordered_json& object, const R& record,
                                                     const WireContext& context) {
        object[name] =
            record.*member ? table().ToWire(*(record.*member), context) : nlohmann::ordered_json(nullptr);
    };
    return field;
}

// Members of the record that the seed and the answers nest in an object of their own (`label` names it
// in seed problems) and the row keeps in columns of its own.
template <typename R>
RecordField<R> Group(const char* name, const char* label, std::vector<RecordField<R>> members) {
    // A group owns no row. It lists its members' columns one after another as if they were its
    // own, and passes on neither a member's Key nor its InsertBelow and LoadBelow, so keys, lists
    // and child records belong outside a group.
    RecordField<R> field;
    field.Name = name;
    for (const RecordField<R>& member : members) {
        field.Columns.insert(field.Columns.end(), member.Columns.begin(), member.Columns.end());
    }
    field.ReadSeed = [name = field.Name, label = std::string(label), members](SeedObject& seed, R& record) {
        if (const nlohmann::ordered_json* object = seed.Object(name.c_str(), true)) {
            // The members read from the nested object under an extended place name, but they still
            // fill the same record.
            SeedObject inner(*object, seed.Where() + " " + label, seed.Check());
            for (const RecordField<R>& member : members) {
                if (inner.Ok() && member.ReadSeed) {
                    member.ReadSeed(inner, record);
                }
            }
        }
    };
    // Each member starts where the one before it stopped: with 1, 2 and 1 columns from index 5
    // they bind at 5, 6 and 8. Bind and Load are called without the test that ReadSeed and Write
    // get, so each member must have both.
    field.Bind = [members](SqliteStatement& s, int index, const R& record) {
        for (const RecordField<R>& member : members) {
            member.Bind(s, index, record);
            index += static_cast<int>(member.Columns.size());
        }
    };
    field.Load = [members](const SqliteStatement& s, int column, R& record) {
        for (const RecordField<R>& member : members) {
            member.Load(s, column, record);
            column += static_cast<int>(member.Columns.size());
        }
    };
    field.Write = [name = field.Name, members](nlohmann::ordered_json& object, const R& record,
                                               const WireContext& context) {
        nlohmann::ordered_json inner = nlohmann::ordered_json::object();
        for (const RecordField<R>& member : members) {
            if (member.Write) {
                member.Write(inner, record, context);
            }
        }
        object[name] = std::move(inner);
    };
    return field;
}

// Changes of use.

// Not read from the seed (the table's seed rule or the service fills it).
template <typename R>
RecordField<R> Derived(RecordField<R> field) {
    // On a Key this leaves the id at the record's default unless the seed rule sets it; with 0
    // there, SQLite chooses the id at insertion.
    field.ReadSeed = {};
    return field;
}

// Not sent in answers.
template <typename R>
RecordField<R> Unsent(RecordField<R> field) {
    field.Write = {};
    return field;
}

// Stored only: neither seeded nor sent.
template <typename R>
RecordField<R> Stored(RecordField<R> field) {
    return Derived(Unsent(std::move(field)));
}

// Read from rows only: its column is an expression over the row, never written.
template <typename R>
RecordField<R> Loaded(RecordField<R> field) {
    // Without Bind the expression stays out of the INSERT, while the Load that remains puts its
    // text into the SELECT as it stands.
    field.Bind = {};
    return Stored(std::move(field));
}

// Sent as `value(record, context)` gives it instead of as stored.
template <typename R, typename F>
RecordField<R> SentAs(RecordField<R> field, F value) {
    // Only Write is taken from the temporary field. It holds its own copy of the name, so the
    // pointer passed here need not outlive this line.
    field.Write = Sent<R>(field.Name.c_str(), std::move(value)).Write;
    return field;
}

} // namespace Member

// Builds the SELECT once, from the fields that can be loaded; Select later reads the columns in
// this same order. The key is remembered as an index, which stays valid when the table object is
// copied, and if several fields had a Key the last would count.
template <typename R>
RecordTable<R>::RecordTable(RecordTableShape shape, std::vector<RecordField<R>> fields, SeedRule rule)
    : _shape(shape), _fields(std::move(fields)), _rule(std::move(rule)) {
    std::string columns;
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        const RecordField<R>& field = _fields[i];
        if (field.Key) {
            _key = i;
        }
        if (!field.Load) {
            continue;
        }
        for (const std::string& column : field.Columns) {
            columns += (columns.empty() ? "" : ", ") + column;
        }
    }
    _selectSql = "SELECT " + columns + " FROM " + _shape.Table;
}

// Gives 0 both for a kind without a key field and for a record whose id is not set yet.
template <typename R>
int64_t RecordTable<R>::KeyOf(const R& record) const {
    return _key ? _fields[*_key].Key(record) : 0;
}

// Lists the columns in the order Insert binds them: owner, position, then each field that has a
// Bind. An owned, positioned kind with two fields gives VALUES(?1, ?2, ?3, ?4). A change of order
// here must be made in Insert too.
template <typename R>
std::string RecordTable<R>::InsertSql(Conflict conflict) const {
    std::vector<std::string> columns;
    if (_shape.OwnerColumn) {
        columns.emplace_back(_shape.OwnerColumn);
    }
    if (_shape.IsPositioned) {
        columns.emplace_back("position");
    }
    for (const RecordField<R>& field : _fields) {
        if (field.Bind) {
            columns.insert(columns.end(), field.Columns.begin(), field.Columns.end());
        }
    }
    std::string names, values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i];
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    return std::string(conflict == Conflict::KeepStored ? "INSERT OR IGNORE" : "INSERT") + " INTO " +
           _shape.Table + "(" + names + ") VALUES(" + values + ")";
}

// Fills `out` field by field and stops at the first problem, so on false the record may be half
// filled and must not be used.
template <typename R>
bool RecordTable<R>::ReadSeed(const nlohmann::ordered_json& object, const std::string& owner,
                              SeedCheck& check, R& out) const {
    SeedObject seed(object, owner.empty() ? _shape.Label : owner + " " + _shape.Label, check);
    for (const RecordField<R>& field : _fields) {
        if (!field.ReadSeed) {
            continue;
        }
        field.ReadSeed(seed, out);
        if (!seed.Ok()) {
            return false;
        }
        // From here on problems are named by id: with the label "phone" below "contact 3", the
        // place is "contact 3 phone" until id 12 is read, then "phone 12". Declaring the key first
        // gives the later fields the clearer name.
        if (field.Key) {
            const int id = static_cast<int>(field.Key(out));
            seed.Claim(_shape.Label, id, field.Name.c_str());
            seed.SetWhere(std::string(_shape.Label) + " " + std::to_string(id));
        }
    }
    // The rule runs last because it may use any member, and it may report a problem itself, so
    // Ok() is asked once more afterwards.
    if (seed.Ok() && _rule) {
        _rule(seed, out);
    }
    return seed.Ok();
}

// Writes the record's row and then the rows below it. It opens no transaction, so a caller who
// wants all of them or none has to run it inside one.
template <typename R>
typename RecordTable<R>::Written RecordTable<R>::Insert(sqlite3* db, const R& record, Conflict conflict,
                                                        int64_t owner, int position) const {
    SqliteStatement insert(db, InsertSql(conflict).c_str());
    int index = 1;
    if (_shape.OwnerColumn) {
        insert.Bind(index++, owner);
    }
    if (_shape.IsPositioned) {
        insert.Bind(index++, position);
    }
    for (const RecordField<R>& field : _fields) {
        if (field.Bind) {
            // A field may take several columns, as a group does, so the index moves on by the
            // number it names.
            field.Bind(insert, index, record);
            index += static_cast<int>(field.Columns.size());
        }
    }
    if (!insert.Run()) {
        return Written::Failed;
    }
    // No changed row means that INSERT OR IGNORE met a stored one. Returning here leaves the rows
    // below the stored record alone as well. The count belongs to the latest statement, so it is
    // read before any child is inserted.
    if (sqlite3_changes(db) == 0) {
        return Written::Kept;
    }
    // The rowid must also be taken now, since each child insert would replace it with its own.
    const int64_t key = KeyOf(record) != 0 ? KeyOf(record) : sqlite3_last_insert_rowid(db);
    for (const RecordField<R>& field : _fields) {
        if (field.InsertBelow && !field.InsertBelow(db, record, key)) {
            return Written::Failed;
        }
    }
    return Written::Inserted;
}

// `tail` follows the FROM clause and may hold conditions and an order; its values should come
// through `bind`, which may be empty.
template <typename R>
std::vector<R> RecordTable<R>::Select(sqlite3* db, const std::string& tail,
                                      const std::function<void(SqliteStatement&)>& bind) const {
    std::vector<R> out;
    {
        // The block ends the SELECT's life before the queries for the rows below start on the same
        // connection.
        SqliteStatement select(db, (_selectSql + " " + tail).c_str());
        if (bind) {
            bind(select);
        }
        while (select.IsValid() && select.Step() == SQLITE_ROW) {
            R record{};
            // Result columns count from 0, unlike parameters, which count from 1. Only fields with
            // a Load take up columns, exactly as in the constructor.
            int column = 0;
            for (const RecordField<R>& field : _fields) {
                if (field.Load) {
                    field.Load(select, column, record);
                    column += static_cast<int>(field.Columns.size());
                }
            }
            out.push_back(std::move(record));
        }
    }
    // Child rows are found by the record's key. A kind with lists or child records therefore needs
    // a key field, because without one KeyOf gives 0 for each record.
    for (R& record : out) {
        for (const RecordField<R>& field : _fields) {
            if (field.LoadBelow) {
                field.LoadBelow(db, record, KeyOf(record));
            }
        }
    }
    return out;
}

template <typename R>
std::optional<R> RecordTable<R>::SelectOne(sqlite3* db, const std::string& tail,
                                           const std::function<void(SqliteStatement&)>& bind) const {
    // The limit is appended last, so `tail` may end in an ORDER BY, which then decides the record
    // chosen, but must not bring a LIMIT of its own.
    std::vector<R> found = Select(db, tail + " LIMIT 1", bind);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

// Usable only for kinds whose shape names an OwnerColumn, which goes into the SQL untested.
template <typename R>
std::vector<R> RecordTable<R>::SelectBelow(sqlite3* db, int64_t owner) const {
    std::string tail = std::string("WHERE ") + _shape.OwnerColumn + " = ?1";
    if (_shape.RowFilter) {
        // The filter is joined without brackets, and AND binds tighter than OR, so a filter
        // containing OR must bring its own.
        tail += std::string(" AND ") + _shape.RowFilter;
    }
    if (_shape.IsPositioned) {
        tail += " ORDER BY position";
    } else if (_key) {
        // Without positions the key gives a stable order; a kind with neither comes back in
        // whatever order SQLite picks.
        tail += " ORDER BY " + _fields[*_key].Columns.front();
    }
    return Select(db, tail, [owner](SqliteStatement& s) { s.Bind(1, owner); });
}

// Preparing a statement makes SQLite look up its table and columns without running it, so a
// mismatch shows before any row is touched. The other form of INSERT names the same columns and
// needs no check of its own.
template <typename R>
bool RecordTable<R>::MatchSchema(sqlite3* db, std::string& error) const {
    for (const std::string& sql : {_selectSql, InsertSql(Conflict::Fail)}) {
        sqlite3_stmt* statement = nullptr;
        const bool prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
        if (!prepared) {
            // The message is copied before sqlite3_finalize, which could change it. After a failed
            // prepare the statement is null, and finalizing null does nothing.
            error = std::string("table ") + _shape.Table + ": " + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
        if (!prepared) {
            return false;
        }
    }
    return true;
}

template <typename R>
nlohmann::ordered_json RecordTable<R>::ToWire(const R& record, const WireContext& context) const {
    // An ordered_json keeps the order of insertion, so the order of the fields in the table is the
    // order of the names in the answer.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const RecordField<R>& field : _fields) {
        if (field.Write) {
            field.Write(object, record, context);
        }
    }
    return object;
}

} // namespace Zorva::Service
