/*
 * Prints null bare and text through JsonWriter::AppendString, so the string "null" appears in
 * quotes and stays distinguishable.
 */
#include "platform/json/NullableString.h"

#include "platform/json/JsonWriter.h"

#include <ostream>

namespace Zorva {

std::ostream& operator<<(std::ostream& out, const NullableString& value) {
    if (value.IsNull())
        return out << "null";
    std::string quoted;
    JsonWriter::AppendString(quoted, value.Text());
    return out << quoted;
}

} // namespace Zorva
