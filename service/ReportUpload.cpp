/*
 * Turns the body of an upload into a ReportRecord, or into a status and a reason. Read runs the
 * cheap checks first (size, content type, JSON form), then walks the members through a Reader. The
 * Reader writes the first problem into the shared Outcome, and its helpers return false, null or
 * none so that Read can stop at once. The report is built in a local variable and handed to the
 * Outcome only at the end, so a failed upload never carries a partial report.
 */
#include "service/ReportUpload.h"

#include "service/Base64.h"
#include "service/PngCheck.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::json;

// The first problem found ends the reading; the outcome says it.
class Reader {
public:
    // Keeps a reference, so the outcome must outlive the reader.
    explicit Reader(ReportUpload::Outcome& outcome) : _outcome(outcome) {}

    // Outcome starts at 200, so the status itself records whether anything has failed.
    bool Ok() const { return _outcome.Status == 200; }

    // Keeps the first reason and ignores later ones. It returns false in either case, so a bool
    // helper can end with "return Fail(...)".
    bool Fail(int status, std::string reason) {
        if (Ok()) {
            _outcome.Status = status;
            _outcome.Reason = std::move(reason);
        }
        return false;
    }

    // A string member; absent or null reads as "".
    bool Text(const Json& object, const char* name, std::size_t limit, std::string& out,
              const std::string& where) {
        auto it = object.find(name);
        // Leaves `out` untouched, so the "" for a missing member relies on the caller passing an
        // empty string.
        if (it == object.end() || it->is_null()) {
            return true;
        }
        if (!it->is_string()) {
            return Fail(400, Quoted(where + name) + " must be a text");
        }
        const auto& text = it->get_ref<const std::string&>();
        // The limit counts bytes of UTF-8, not characters: "é" takes two.
        if (text.size() > limit) {
            return Fail(413, Quoted(where + name) + " is longer than " + std::to_string(limit) + " bytes");
        }
        out = text;
        return true;
    }

    // An array member (absent or null reads as empty), at most `limit` long.
    const Json* Array(const Json& object, const char* name, std::size_t limit) {
        // Static, so the pointer stays valid after the return and callers can loop over a missing
        // list without a special case. Null is left to mean failure alone.
        static const Json empty = Json::array();
        auto it = object.find(name);
        if (it == object.end() || it->is_null()) {
            return &empty;
        }
        if (!it->is_array()) {
            Fail(400, Quoted(name) + " must be an array");
            return nullptr;
        }
        if (it->size() > limit) {
            Fail(413, Quoted(name) + " has more than " + std::to_string(limit) + " items");
            return nullptr;
        }
        // Points into the parsed document, which must stay alive while the list is read.
        return &*it;
    }

    bool Values(const Json& report, const char* name, std::vector<ReportValue>& out) {
        const Json* list = Array(report, name, ReportUpload::MaxValues);
        if (!list) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            // The prefix ends in a dot so that Text can append the member's name, giving
            // "Fields[3].Name". The message about the item itself cuts the dot off again.
            const std::string where = std::string(name) + "[" + std::to_string(i) + "].";
            if (!item.is_object()) {
                return Fail(400, Quoted(where.substr(0, where.size() - 1)) + " must be an object");
            }
            ReportValue value;
            if (!Text(item, "Name", ReportUpload::MaxNameBytes, value.Name, where) ||
                !Text(item, "Value", ReportUpload::MaxValueBytes, value.Value, where)) {
                return false;
            }
            // Text lets a missing name through as "", so it is refused here. An empty Value is
            // accepted.
            if (value.Name.empty()) {
                return Fail(400, Quoted(where + "Name") + " must not be empty");
            }
            out.push_back(std::move(value));
        }
        return true;
    }

    std::optional<ReportPicture> Picture(const Json& item, const std::string& where) {
        if (!item.is_object()) {
            Fail(400, Quoted(where) + " must be an object");
            return std::nullopt;
        }
        ReportPicture picture;
        // The stated size is checked before the Base64 text is decoded, so a bad number costs no
        // decoding.
        if (!Size(item, "Width", where, picture.Width) || !Size(item, "Height", where, picture.Height)) {
            return std::nullopt;
        }
        auto data = item.find("DataBase64");
        if (data == item.end() || !data->is_string()) {
            Fail(400, Quoted(where + ".DataBase64") + " must be a text");
            return std::nullopt;
        }
        std::optional<std::string> png = Base64::Decode(data->get_ref<const std::string&>());
        if (!png) {
            Fail(400, Quoted(where + ".DataBase64") + " is not Base64");
            return std::nullopt;
        }
        std::string why;
        // The side limit is passed along, so it holds for the picture's real size and not just for
        // the stated one.
        const std::optional<PngCheck::Size> size = PngCheck::Inspect(*png, ReportUpload::MaxPictureSide, why);
        if (!size) {
            Fail(415, Quoted(where) + " is not a PNG picture: " + why);
            return std::nullopt;
        }
        // A picture stated as 640 x 480 whose PNG is 320 x 240 is refused with 400; the stored
        // width and height therefore match the image.
        if (size->Width != picture.Width || size->Height != picture.Height) {
            Fail(400, Quoted(where) + " is " + std::to_string(size->Width) + " x " +
                          std::to_string(size->Height) + ", not the size it states");
            return std::nullopt;
        }
        picture.Png = std::move(*png);
        return picture;
    }

private:
    static std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

    bool Size(const Json& item, const char* name, const std::string& where, int& out) {
        auto it = item.find(name);
        // The type test comes first: 640.0 and "640" are not integers and are refused. The range
        // test runs on the JSON value, before the conversion to int, so a huge number cannot wrap
        // into the range.
        if (it == item.end() || !it->is_number_integer() || *it < 1 || *it > ReportUpload::MaxPictureSide) {
            return Fail(400, Quoted(where + "." + name) + " must be a whole number from 1 to " +
                                 std::to_string(ReportUpload::MaxPictureSide));
        }
        out = it->get<int>();
        return true;
    }

    ReportUpload::Outcome& _outcome;
};

} // namespace

// Drops everything from the first semicolon, skips blanks and lowers ASCII letters, so
// "Application/JSON; charset=utf-8" compares as "application/json". Without a semicolon, find
// gives npos and substr takes the whole text.
bool ReportUpload::IsJsonContentType(std::string_view contentType) {
    const std::string_view type = contentType.substr(0, contentType.find(';'));
    std::string lower;
    for (char c : type) {
        if (c != ' ' && c != '\t') {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return lower == "application/json";
}

ReportUpload::Outcome ReportUpload::Read(std::string_view body, std::string_view contentType,
                                         const std::string& project) {
    Outcome outcome;
    Reader read(outcome);
    // Comes before the parsing, so a body over 16,777,216 bytes is not turned into a JSON tree.
    if (body.size() > MaxBodyBytes) {
        read.Fail(413, "the report is larger than " + std::to_string(MaxBodyBytes) + " bytes");
        return outcome;
    }
    if (!IsJsonContentType(contentType)) {
        read.Fail(415, "the report must be sent as application/json");
        return outcome;
    }
    // The false turns exceptions off; broken JSON comes back as a discarded value, which the next
    // test catches.
    const Json root = Json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        read.Fail(400, "the body must be a JSON object (a report)");
        return outcome;
    }
    ReportRecord report;
    report.ProjectIdentifier = project;
    std::string named;
    if (!read.Text(root, "ProjectIdentifier", MaxNameBytes, named, "") ||
        !read.Text(root, "Summary", MaxSummaryBytes, report.Summary, "")) {
        return outcome;
    }
    // The project of the address decides. The body may leave its own out or empty, but may not
    // contradict it.
    if (!named.empty() && named != project) {
        read.Fail(400, "\"ProjectIdentifier\" names another project than the address");
        return outcome;
    }
    if (!read.Values(root, "Dimensions", report.Dimensions) || !read.Values(root, "Fields", report.Fields) ||
        !read.Values(root, "DeviceMetadata", report.DeviceMetadata)) {
        return outcome;
    }
    if (auto thumbnail = root.find("Thumbnail"); thumbnail != root.end() && !thumbnail->is_null()) {
        report.Thumbnail = read.Picture(*thumbnail, "Thumbnail");
        // An empty Thumbnail is also valid in a report, so the reader's state is asked whether the
        // picture failed.
        if (!read.Ok()) {
            return outcome;
        }
    }
    const Json* screenshots = read.Array(root, "Screenshots", MaxScreenshots);
    if (!screenshots) {
        return outcome;
    }
    for (std::size_t i = 0; i < screenshots->size(); ++i) {
        std::optional<ReportPicture> picture =
            read.Picture((*screenshots)[i], "Screenshots[" + std::to_string(i) + "]");
        // One bad screenshot refuses the whole report; a null element fails too, as it is not an
        // object.
        if (!picture) {
            return outcome;
        }
        report.Screenshots.push_back(std::move(*picture));
    }
    outcome.Report = std::move(report);
    return outcome;
}

} // namespace Zorva::Service
