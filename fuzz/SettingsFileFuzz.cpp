// The build's settings file: any text either loads into settings that pass every rule, and that
// load again to the same settings when written out, or fails with an error that names the file
// and what is wrong with it (a field, or the JSON itself).
#include "FuzzCheck.h"
#include "core/BuildConfiguration.h"
#include "platform/json/JsonValue.h"

#include <filesystem>
#include <string>

using namespace Zorva;
using Zorva::Fuzz::Printable;

namespace {

// Parse gets the text itself, so this path serves only as the name that each error must begin
// with.
constexpr const char* FileName = "/etc/zorva/build.json";
// Passed to Parse with the name; the loaded CaBundle must be absolute, even when the text gives a
// relative one.
constexpr const char* Folder = "/etc/zorva";

// Turns loaded settings back into JSON text for the second load. The keys and the nesting under
// Environment must match what Parse reads, or the round trip fails on good input.
std::string Write(const BuildConfiguration& c) {
    JsonValue environment = JsonValue::MakeObject();
    environment.Set("AzureInstitute", c.Environment.AzureInstitute);
    environment.Set("AzureInstituteToken", c.Environment.AzureInstituteToken);
    environment.Set("AppBuildVersion", c.Environment.AppBuildVersion);
    environment.Set("SupportSecretDrawer", c.Environment.SupportSecretDrawer);
    JsonValue root = JsonValue::MakeObject();
    root.Set("Environment", std::move(environment));
    root.Set("InitialZorvaDataUrl", c.InitialZorvaDataUrl);
    root.Set("FallbackEncodedServiceKey", c.FallbackEncodedServiceKey);
    root.Set("ScramblingShift", c.ScramblingShift);
    root.Set("SiteBaseUrl", c.SiteBaseUrl);
    root.Set("UserReportProject", c.UserReportProject);
    root.Set("UserReportUrl", c.UserReportUrl);
    root.Set("CaBundle", c.CaBundle);
    return root.ToString();
}

// Compares field by field, so a field added to BuildConfiguration has to be added here and in
// Write; otherwise the round trip doesn't cover it.
bool Same(const BuildConfiguration& a, const BuildConfiguration& b) {
    return a.Environment.AzureInstitute == b.Environment.AzureInstitute &&
           a.Environment.AzureInstituteToken == b.Environment.AzureInstituteToken &&
           a.Environment.AppBuildVersion == b.Environment.AppBuildVersion &&
           a.Environment.SupportSecretDrawer == b.Environment.SupportSecretDrawer &&
           a.InitialZorvaDataUrl == b.InitialZorvaDataUrl &&
           a.FallbackEncodedServiceKey == b.FallbackEncodedServiceKey &&
           a.ScramblingShift == b.ScramblingShift && a.SiteBaseUrl == b.SiteBaseUrl &&
           a.UserReportProject == b.UserReportProject && a.UserReportUrl == b.UserReportUrl &&
           a.CaBundle == b.CaBundle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input, and a size of 0 gives an empty text.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto loaded = BuildConfiguration::Parse(text, FileName, Folder, error);
    if (!loaded) {
        const std::string prefix = std::string(FileName) + ": ";
        // Searching backwards from position 0 can match only at the start, so the error must begin
        // with "/etc/zorva/build.json: ", not merely contain it.
        ZORVA_FUZZ_CHECK(error.rfind(prefix, 0) == 0,
                         "the error does not name the file: " + Printable(error));
        // These are pieces of the parser's own messages, and one is enough. Rewording an error
        // there means changing it here too.
        bool saysWhat = error.find("the field \"") != std::string::npos ||
                        error.find("not valid JSON") != std::string::npos ||
                        error.find("must be a JSON object") != std::string::npos;
        ZORVA_FUZZ_CHECK(saysWhat, "the error names no field: " + Printable(error));
        // A refusal with a proper error is a good result, and there are no settings left to check.
        return 0;
    }
    const BuildConfiguration& c = *loaded;
    // Both ends are allowed: 1 and 25 pass, 0 and 26 fail.
    ZORVA_FUZZ_CHECK(c.ScramblingShift >= 1 && c.ScramblingShift <= 25,
                     "shift " + std::to_string(c.ScramblingShift));
    ZORVA_FUZZ_CHECK(c.InitialZorvaDataUrl.rfind("https://", 0) == 0,
                     "start-up address " + c.InitialZorvaDataUrl);
    ZORVA_FUZZ_CHECK(c.UserReportUrl.empty() ||
                         (c.UserReportUrl.rfind("https://", 0) == 0 && !c.UserReportUrl.ends_with('/')),
                     "report service address " + Printable(c.UserReportUrl));
    ZORVA_FUZZ_CHECK(c.CaBundle.empty() || std::filesystem::path(c.CaBundle).is_absolute(),
                     "CA bundle not made absolute: " + Printable(c.CaBundle));

    std::string written = Write(c);
    std::string again;
    // The same name and folder are used, so a difference can come only from the written text.
    auto reloaded = BuildConfiguration::Parse(written, FileName, Folder, again);
    // This goes before the comparison, which dereferences reloaded.
    ZORVA_FUZZ_CHECK(reloaded, "written settings do not load (" + again + "): " + Printable(written));
    ZORVA_FUZZ_CHECK(Same(c, *reloaded), "written settings load differently: " + Printable(written));
    return 0;
}
