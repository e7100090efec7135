// The report service's upload, called as its route calls it but without HTTP, on a report database in a
// temporary folder. An input's first byte picks what it is: 'p' a picture (the rest, as PNG bytes),
// 'b' Base64 text, anything else the body of an upload (the whole input).
//
// What must hold: an upload is answered 200, 400, 413 or 415, with a one-line reason unless 200; a
// report that is kept reads back from the store as it was read, within every limit, each picture a PNG
// that the check takes at the size it states; the check of a picture and the upload of that picture
// agree; Base64 that decodes encodes back to itself.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "service/Base64.h"
#include "service/PngCheck.h"
#include "service/ReportService.h"
#include "service/ReportStore.h"
#include "service/ReportUpload.h"
#include "service/RequestLog.h"
#include "service/ServiceClock.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <string>
#include <unistd.h>

using namespace Zorva;
using Zorva::Fuzz::Printable;
namespace Svc = Zorva::Service;

namespace {

// Uploads go through the real service and a real store, and the stored report is compared with
// what ReportUpload::Read makes of the same body. The picture and Base64 paths need neither, so
// the harness holding the database is made by the first upload. It then lives on across inputs,
// and reports pile up in it until the call count reaches a multiple of ResetEvery and the database
// is made anew.
constexpr int ResetEvery = 1000;
// Reset seeds the store with this project and Upload sends its reports to it, so both must use the
// same identifier.
constexpr const char* Project = "zorva-demo";

// Encodes with OpenSSL, so the service's decoder is tested against an independent encoder. Each
// started group of 3 bytes gives 4 characters, plus one for the NUL that EVP_EncodeBlock appends:
// 4 bytes need 4 * 2 + 1 = 9, of which 8 are kept. The length must fit in an int.
std::string Base64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(written));
    return out;
}

// Owns the folder, the store and the service built on that store. The service is released before
// the store wherever both go.
class Harness {
public:
    Harness() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorva-report-fuzz-XXXXXX").string();
        ZORVA_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        // mkdtemp replaces the X's inside pattern, so the folder's name is known only after the
        // call.
        _dir = pattern;
        Reset();
    }
    ~Harness() {
        _service.reset();
        _store.reset();
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // Calls 1 to 999 use the store made by the constructor, and the 1000th starts a new one. A
    // reset invalidates references handed out earlier, so call this before Store() and keep
    // neither across inputs.
    Svc::ReportService& Service() {
        if (++_calls % ResetEvery == 0)
            Reset();
        return *_service;
    }
    Svc::ReportStore& Store() { return *_store; }

private:
    void Reset() {
        _service.reset();
        _store.reset();
        std::error_code ec;
        std::filesystem::remove(_dir / "reports.db", ec);
        // SQLite's side files must go with the main file, or they would lie beside a new database
        // they do not belong to. Files that do not exist, as on the first call, are no error.
        std::filesystem::remove(_dir / "reports.db-wal", ec);
        std::filesystem::remove(_dir / "reports.db-shm", ec);
        std::string error;
        _store = Svc::ReportStore::Open(_dir / "reports.db", error);
        ZORVA_FUZZ_CHECK(_store != nullptr, error);
        ZORVA_FUZZ_CHECK(_store->ApplySeed({{Project, "Fuzz"}}, error), error);
        _service = std::make_unique<Svc::ReportService>(*_store, _clock, _log);
    }

    std::filesystem::path _dir;
    // Time stands still at 2025-06-02T10:00:00Z, so an upload does not depend on when it runs.
    Svc::ServiceClock _clock{
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1748858400)); }};
    Svc::RequestLog _log{[](const std::string&) {}};
    std::unique_ptr<Svc::ReportStore> _store;
    std::unique_ptr<Svc::ReportService> _service;
    long _calls = 0;
};

// Built on first use and destroyed at normal exit, which removes the folder. A process that aborts
// on a finding leaves it behind.
Harness& TheHarness() {
    static Harness harness;
    return harness;
}

// Order counts: the same pairs in another sequence are not the same values.
bool SameValues(const std::vector<Svc::ReportValue>& a, const std::vector<Svc::ReportValue>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Value != b[i].Value)
            return false;
    }
    return true;
}

bool SamePicture(const Svc::ReportPicture& a, const Svc::ReportPicture& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Png == b.Png;
}

// Takes a picture as it came back from the store and holds the stated size against the one found
// in the PNG bytes.
void CheckPicture(const Svc::ReportPicture& picture) {
    std::string why;
    auto size = Svc::PngCheck::Inspect(picture.Png, Svc::ReportUpload::MaxPictureSide, why);
    ZORVA_FUZZ_CHECK(size && size->Width == picture.Width && size->Height == picture.Height,
                     "a kept picture the check refuses: " + why);
}

void CheckValues(const std::vector<Svc::ReportValue>& values) {
    ZORVA_FUZZ_CHECK(values.size() <= Svc::ReportUpload::MaxValues, "too many values kept");
    for (const Svc::ReportValue& value : values) {
        ZORVA_FUZZ_CHECK(!value.Name.empty() && value.Name.size() <= Svc::ReportUpload::MaxNameBytes,
                         "a name kept: " + Printable(value.Name));
        ZORVA_FUZZ_CHECK(value.Value.size() <= Svc::ReportUpload::MaxValueBytes, "a value too long kept");
    }
}

void Upload(std::string_view body) {
    Harness& harness = TheHarness();
    // The reader runs on its own first, and its outcome is the expectation for everything the
    // service answers and keeps below.
    const Svc::ReportUpload::Outcome read = Svc::ReportUpload::Read(body, "application/json", Project);
    const Svc::OperationResult answer = harness.Service().Upload(Project, "application/json", body);
    const int status = answer.Status;
    ZORVA_FUZZ_CHECK(status == 200 || status == 400 || status == 413 || status == 415,
                     "status " + std::to_string(status) + " for " + Printable(body));
    ZORVA_FUZZ_CHECK(status == read.Status, "the route and the reader disagree: " + std::to_string(status));
    if (status != 200) {
        ZORVA_FUZZ_CHECK(!read.Report && !read.Reason.empty() && read.Reason.find('\n') == std::string::npos,
                         "a refusal without a one-line reason: " + Printable(read.Reason));
        ZORVA_FUZZ_CHECK(answer.Body == read.Reason + "\n", "the answer is not the reason");
        return;
    }
    ZORVA_FUZZ_CHECK(read.Report && read.Reason.empty(), "a 200 without a report");
    // With exceptions turned off, text that is not JSON gives a discarded value, which is_object()
    // then refuses.
    const nlohmann::json identifier = nlohmann::json::parse(answer.Body, nullptr, false);
    ZORVA_FUZZ_CHECK(identifier.is_object() && identifier["Identifier"].is_string(), "answer " + answer.Body);
    // The number travels as a JSON string: {"Identifier":"12"} gives 12, the key for looking the
    // report up.
    const int id = std::stoi(identifier["Identifier"].get<std::string>());
    auto kept = harness.Store().Find(id);
    ZORVA_FUZZ_CHECK(kept.has_value(), "report " + std::to_string(id) + " is not kept");
    const Svc::ReportRecord& report = *read.Report;
    ZORVA_FUZZ_CHECK(kept->ProjectIdentifier == Project && kept->Summary == report.Summary &&
                         kept->Summary.size() <= Svc::ReportUpload::MaxSummaryBytes,
                     "the summary kept: " + Printable(kept->Summary));
    ZORVA_FUZZ_CHECK(SameValues(kept->Dimensions, report.Dimensions) &&
                         SameValues(kept->Fields, report.Fields) &&
                         SameValues(kept->DeviceMetadata, report.DeviceMetadata),
                     "values kept otherwise than read");
    CheckValues(kept->Dimensions);
    CheckValues(kept->Fields);
    CheckValues(kept->DeviceMetadata);
    // Presence is compared first, so when the kept thumbnail exists the read one does too and both
    // can be dereferenced.
    ZORVA_FUZZ_CHECK(kept->Thumbnail.has_value() == report.Thumbnail.has_value() &&
                         (!kept->Thumbnail || SamePicture(*kept->Thumbnail, *report.Thumbnail)),
                     "the thumbnail kept otherwise than read");
    if (kept->Thumbnail)
        CheckPicture(*kept->Thumbnail);
    // The counts must be equal before the loop, which indexes both lists with one i.
    ZORVA_FUZZ_CHECK(kept->Screenshots.size() == report.Screenshots.size() &&
                         kept->Screenshots.size() <= Svc::ReportUpload::MaxScreenshots,
                     "screenshots kept otherwise than read");
    for (size_t i = 0; i < kept->Screenshots.size(); ++i) {
        ZORVA_FUZZ_CHECK(SamePicture(kept->Screenshots[i], report.Screenshots[i]), "a screenshot changed");
        CheckPicture(kept->Screenshots[i]);
    }
}

void Picture(std::string_view bytes) {
    std::string why;
    auto size = Svc::PngCheck::Inspect(bytes, Svc::ReportUpload::MaxPictureSide, why);
    // Exactly one of the two is expected: a size, or a reason why there is none.
    ZORVA_FUZZ_CHECK(size.has_value() == why.empty(), "a reason and a size: " + why);
    if (size)
        ZORVA_FUZZ_CHECK(size->Width >= 1 && size->Height >= 1 &&
                             size->Width <= Svc::ReportUpload::MaxPictureSide &&
                             size->Height <= Svc::ReportUpload::MaxPictureSide,
                         "size " + std::to_string(size->Width) + " x " + std::to_string(size->Height));
    // The upload of the same picture agrees with the check.
    const int width = size ? size->Width : 1;
    // A refused picture has no size to state, so 1 x 1 fills in and the body stays well formed.
    // The expected 415 then comes from the picture.
    const int height = size ? size->Height : 1;
    // The outer braces make an object with one member, and the extra pair around the picture makes
    // its value an array of one object.
    const nlohmann::json body = {
        {"Screenshots", {{{"Width", width}, {"Height", height}, {"DataBase64", Base64(bytes)}}}}};
    const std::string text = body.dump();
    const Svc::ReportUpload::Outcome read = Svc::ReportUpload::Read(text, "application/json", Project);
    // The body limit comes first: a good picture still gets 413 once its Base64, a third longer
    // than its bytes, takes the JSON over MaxBodyBytes. A 400 is a finding here.
    ZORVA_FUZZ_CHECK(read.Status == (text.size() > Svc::ReportUpload::MaxBodyBytes ? 413
                                     : size                                        ? 200
                                                                                   : 415),
                     "the upload says " + std::to_string(read.Status) + " (" + read.Reason + "), the check " +
                         why);
}

void Base64Text(std::string_view text) {
    auto bytes = Svc::Base64::Decode(text);
    // This holds the decoder to one spelling for each value. "QQ==" is the byte 'A' and encodes
    // back to itself; "QR==" differs only in unused bits, so taking it would fail here.
    if (bytes)
        ZORVA_FUZZ_CHECK(Base64(*bytes) == text, "decoded Base64 encodes otherwise: " + Printable(text));
    // The other direction takes the input as raw bytes, so it runs whether or not they were
    // Base64. Empty input must decode to an empty value, not to a refusal.
    auto again = Svc::Base64::Decode(Base64(text));
    ZORVA_FUZZ_CHECK(again && *again == text, "encoded bytes do not decode back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FuzzInput input(data, size);
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    // The size is tested before data[0] is read, so an empty input becomes an upload with an empty
    // body.
    switch (size > 0 ? data[0] : 0) {
    case 'p':
        input.Byte();
        Picture(input.Rest());
        break;
    case 'b':
        input.Byte();
        Base64Text(input.Rest());
        break;
    default:
        // The first byte stays part of the body, so a plain JSON file works as an input. No JSON
        // text starts with 'p' or 'b', so the selectors take none away.
        Upload(whole);
        break;
    }
    return 0;
}
