/*
 * Describes how the report records map to SQLite columns and to the names used in JSON. Each
 * accessor builds its table on first use as a function-local static, which C++ initializes once
 * even with several threads, and returns a reference that lasts as long as the program. Reports
 * and listings refer to the value and picture tables through their accessors. Three lists share
 * report_values and two picture members share report_pictures, told apart by the kind column.
 */
#include "service/ReportTables.h"

#include "service/RecordFields.h"
#include "service/ServiceClock.h"

namespace Zorva::Service {

// These explicit instantiations emit the RecordTable code for the five record types here, for
// other units to link against.
template class RecordTable<ReportProject>;
template class RecordTable<ReportRecord>;
template class RecordTable<ReportListing>;
template class RecordTable<ReportValue>;
template class RecordTable<ReportPicture>;

namespace {

// The kinds of the rows that share a table.
enum ValueKind { DimensionRow = 1, FieldRow = 2, MetadataRow = 3 };
// The numbers of both enums are stored in the database and repeated in the filter texts further
// down. Changing one would cut existing rows off from their list.
enum PictureKind { ThumbnailRow = 1, ScreenshotRow = 2 };

// The kind goes in twice: as a fixed column value for the rows and as the SQL condition that
// selects them. Both must carry the same number, as "kind = 2" does with FieldRow, or rows written
// for one list would be read as another's. Since kind is part of the primary key, equal positions
// in different lists do not collide.
RecordTable<ReportValue> ValueTable(const char* label, const char* filter, int kind) {
    return RecordTable<ReportValue>({label, "report_values", "report_id", true, filter},
                                    {
                                        Member::Fixed<ReportValue>("kind", kind),
                                        Member::Text("Name", "name", &ReportValue::Name),
                                        Member::Text("Value", "value", &ReportValue::Value),
                                    });
}

// Follows the same pairing of filter and kind as ValueTable. The image itself has only a column
// name, while "Bytes" has no column and is worked out from the data when sent: a PNG of 3000 bytes
// gives 3000.
RecordTable<ReportPicture> PictureTable(const char* label, const char* filter, int kind) {
    return RecordTable<ReportPicture>(
        {label, "report_pictures", "report_id", true, filter},
        {
            Member::Fixed<ReportPicture>("kind", kind),
            Member::Number("Width", "width", &ReportPicture::Width),
            Member::Number("Height", "height", &ReportPicture::Height),
            Member::Bytes("png", &ReportPicture::Png),
            Member::Sent<ReportPicture>("Bytes",
                                        [](const ReportPicture& picture, const WireContext&) {
                                            return static_cast<long long>(picture.Png.size());
                                        }),
        });
}

// Shared by ReportRecord and ReportListing so both show the same form. The column stays an integer
// for sorting and lookup; id 7 is sent as "7".
template <typename R>
RecordField<R> ReportId() {
    // Sent as text, the report's name at the service.
    return Member::SentAs(Member::Key("Identifier", "id", &R::Id),
                          [](const R& report, const WireContext&) { return std::to_string(report.Id); });
}

// Stored as a number and turned into UTC text only when sent, so the format can change without
// touching stored rows.
template <typename R>
RecordField<R> ReceivedAt() {
    return Member::SentAs(
        Member::Number("ReceivedAt", "received_at", &R::ReceivedAt),
        [](const R& report, const WireContext&) { return ServiceClock::FormatUtc(report.ReceivedAt); });
}

} // namespace

const RecordTable<ReportProject>& ReportTables::Projects() {
    static const RecordTable<ReportProject> table(
        {"report project", "report_projects"},
        {
            Member::Text("ProjectIdentifier", "identifier", &ReportProject::Identifier),
            Member::Text("Name", "name", &ReportProject::Name),
        },
        [](SeedObject& seed, ReportProject& project) {
            // The identifier is a segment of the request path, and this set has no slash, blank or
            // percent sign that would need escaping there. "my-app.2" passes; "my app" fails at
            // the blank. The explicit ranges keep the check independent of the locale.
            for (char c : project.Identifier) {
                const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
                if (!plain) {
                    seed.Fail("ProjectIdentifier", "may hold only letters, digits, '-', '_' and '.'");
                    // One failure is enough, so further bad characters in the same identifier add
                    // no more messages.
                    return;
                }
            }
        });
    return table;
}

// The plain members are columns of reports; the lists and pictures live as rows of the two child
// tables, tied to the report by report_id.
const RecordTable<ReportRecord>& ReportTables::Reports() {
    static const RecordTable<ReportRecord> table(
        {"report", "reports"},
        {
            ReportId<ReportRecord>(),
            Member::Text("ProjectIdentifier", "project", &ReportRecord::ProjectIdentifier),
            ReceivedAt<ReportRecord>(),
            Member::Text("Summary", "summary", &ReportRecord::Summary),
            Member::List("Dimensions", &ReportRecord::Dimensions, &ReportTables::Dimensions),
            Member::List("Fields", &ReportRecord::Fields, &ReportTables::Fields),
            Member::List("DeviceMetadata", &ReportRecord::DeviceMetadata, &ReportTables::DeviceMetadata),
            Member::Record("Thumbnail", &ReportRecord::Thumbnail, &ReportTables::Thumbnails),
            Member::List("Screenshots", &ReportRecord::Screenshots, &ReportTables::Screenshots),
        });
    return table;
}

// A narrower view of the same reports table, without fields, device data and pictures. A schema
// change to a shared column has to be followed both here and in Reports.
const RecordTable<ReportListing>& ReportTables::Listings() {
    static const RecordTable<ReportListing> table(
        {"report", "reports"},
        {
            ReportId<ReportListing>(),
            Member::Text("ProjectIdentifier", "project", &ReportListing::ProjectIdentifier),
            ReceivedAt<ReportListing>(),
            Member::Text("Summary", "summary", &ReportListing::Summary),
            Member::List("Dimensions", &ReportListing::Dimensions, &ReportTables::Dimensions),
        });
    return table;
}

const RecordTable<ReportValue>& ReportTables::Dimensions() {
    static const RecordTable<ReportValue> table = ValueTable("dimension", "kind = 1", DimensionRow);
    return table;
}

const RecordTable<ReportValue>& ReportTables::Fields() {
    static const RecordTable<ReportValue> table = ValueTable("field", "kind = 2", FieldRow);
    return table;
}

const RecordTable<ReportValue>& ReportTables::DeviceMetadata() {
    static const RecordTable<ReportValue> table = ValueTable("device data item", "kind = 3", MetadataRow);
    return table;
}

// Thumbnails and screenshots share a table, but a report holds the first as a single record and
// the second as a list.
const RecordTable<ReportPicture>& ReportTables::Thumbnails() {
    static const RecordTable<ReportPicture> table = PictureTable("thumbnail", "kind = 1", ThumbnailRow);
    return table;
}

const RecordTable<ReportPicture>& ReportTables::Screenshots() {
    static const RecordTable<ReportPicture> table = PictureTable("screenshot", "kind = 2", ScreenshotRow);
    return table;
}

// Stops at the first table that does not match, so the error is about that one. A new accessor has
// to be added to this chain, or its mismatch would go unnoticed when the store opens.
bool ReportTables::MatchSchema(sqlite3* db, std::string& error) {
    return Projects().MatchSchema(db, error) && Reports().MatchSchema(db, error) &&
           Listings().MatchSchema(db, error) && Dimensions().MatchSchema(db, error) &&
           Fields().MatchSchema(db, error) && DeviceMetadata().MatchSchema(db, error) &&
           Thumbnails().MatchSchema(db, error) && Screenshots().MatchSchema(db, error);
}

} // namespace Zorva::Service
