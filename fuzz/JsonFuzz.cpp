// The JSON reader and writer. Text that parses writes back to text that parses to the same
// value, and writing that again gives the same text (read, write, read, write is a fixpoint);
// the skipping reader agrees with the building one on what is valid; whatever is written is
// valid UTF-8; and every double and float written reads back to the same bits.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/json/Utf8.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace Zorva;
using Zorva::Fuzz::Printable;

namespace {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t n = Utf8SequenceLength(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

void CheckTextRoundTrip(std::string_view text) {
    JsonParseResult first = JsonValue::Parse(text);

    // Skipping a value accepts exactly what building it accepts.
    JsonReader skipper(text);
    bool skipped = skipper.SkipValue() && skipper.Finish();
    ZORVA_FUZZ_CHECK(skipped == first.Ok, "skip " + std::to_string(skipped) + " but parse " +
                                              std::to_string(first.Ok) + ": " + Printable(text));
    if (!first)
        return;

    std::string written = first.Value.ToString();
    ZORVA_FUZZ_CHECK(IsValidUtf8(written), "written text is not UTF-8: " + Printable(written));
    JsonParseResult second = JsonValue::Parse(written);
    ZORVA_FUZZ_CHECK(second.Ok,
                     "written text does not parse (" + second.Error.Message + "): " + Printable(written));
    std::string rewritten = second.Value.ToString();
    ZORVA_FUZZ_CHECK(rewritten == written,
                     "not a fixpoint:\n" + Printable(written) + "\n" + Printable(rewritten));
    // Infinities are written as strings, so the value only survives when every number is finite.
    if (written.find("Infinity\"") == std::string::npos)
        ZORVA_FUZZ_CHECK(second.Value == first.Value, "value changed through " + Printable(written));
}

void CheckScalarRoundTrip(Fuzz::FuzzInput& input) {
    double d = input.Double();
    std::string text;
    JsonWriter::AppendDouble(text, d);
    JsonParseResult back = JsonValue::Parse(text);
    ZORVA_FUZZ_CHECK(back.Ok, "double text does not parse: " + text);
    if (std::isfinite(d)) {
        double read = back.Value.AsDouble(std::nan(""));
        ZORVA_FUZZ_CHECK(std::memcmp(&read, &d, sizeof d) == 0 || (d == 0 && read == 0),
                         "double " + text + " reads back as another value");
    } else {
        ZORVA_FUZZ_CHECK(back.Value.IsString(), "non-finite double not written as a string: " + text);
    }

    float f = input.Float();
    text.clear();
    JsonWriter::AppendFloat(text, f);
    back = JsonValue::Parse(text);
    ZORVA_FUZZ_CHECK(back.Ok, "float text does not parse: " + text);
    if (std::isfinite(f)) {
        // Records read floats as the double of the text, narrowed.
        float read = static_cast<float>(back.Value.AsDouble(std::nan("")));
        ZORVA_FUZZ_CHECK(std::memcmp(&read, &f, sizeof f) == 0 || (f == 0 && read == 0),
                         "float " + text + " reads back as another value");
    }
}

// Any bytes written as a JSON string give valid UTF-8 that reads back to a string, the same one
// when the bytes were valid UTF-8.
void CheckStringRoundTrip(std::string_view bytes) {
    std::string text;
    JsonWriter::AppendString(text, bytes);
    ZORVA_FUZZ_CHECK(IsValidUtf8(text), "string written as invalid UTF-8: " + Printable(text));
    JsonParseResult back = JsonValue::Parse(text);
    ZORVA_FUZZ_CHECK(back.Ok && back.Value.IsString(), "written string does not parse: " + Printable(text));
    if (IsValidUtf8(bytes))
        ZORVA_FUZZ_CHECK(back.Value.AsString() == bytes,
                         "string changed: " + Printable(bytes) + " -> " + Printable(back.Value.AsString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTextRoundTrip(text);
    CheckStringRoundTrip(text);
    Fuzz::FuzzInput input(data, size);
    CheckScalarRoundTrip(input);
    return 0;
}
