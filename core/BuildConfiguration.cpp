/*
 * Turns a JSON settings file into a checked BuildConfiguration, or into an empty result and an
 * error text naming the file and the problem. Load reads the file and passes its text to Parse,
 * which does the checking. Checks run from JSON syntax through the fields to the address rules and
 * stop at the first failure, so the error describes one problem.
 */
#include "core/BuildConfiguration.h"

#include "platform/json/JsonValue.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zorva {

namespace {

// Reads one required member, naming the file and the field when it is missing or of another type.
class Fields {
public:
    Fields(const std::string& file, std::string& error) : _file(file), _error(error) {}

    // A null value counts as missing. An optional field that is absent leaves out untouched, but
    // one of the wrong type still fails. The path serves only the message, as in
    // "Environment.AzureInstitute".
    bool String(const JsonValue& object, const std::string& path, const std::string& name, std::string& out,
                bool required = true) {
        const JsonValue* v = object.Find(name);
        if (!v || v->IsNull()) {
            if (!required)
                return true;
            return Fail("the field \"" + path + name + "\" is missing");
        }
        if (!v->IsString())
            return Fail("the field \"" + path + name + "\" must be a text");
        out = v->AsString();
        return true;
    }
    bool Int(const JsonValue& object, const std::string& name, int& out, int min, int max) {
        const JsonValue* v = object.Find(name);
        if (!v)
            return Fail("the field \"" + name + "\" is missing");
        // Both limits are allowed values. The range is tested before the cast to int, so the cast
        // cannot cut the number.
        if (!v->IsInt() || v->AsInt() < min || v->AsInt() > max)
            return Fail("the field \"" + name + "\" must be a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max));
        out = int(v->AsInt());
        return true;
    }
    // Always returns false, so a check can record its message and fail in one return statement.
    bool Fail(const std::string& why) {
        _error = _file + ": " + why;
        return false;
    }

private:
    // Both members are references, so the file name and the error text must outlive this object.
    const std::string& _file;
    std::string& _error;
};

} // namespace

std::optional<BuildConfiguration> BuildConfiguration::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": the settings file cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Empty for a bare file name such as "app.json"; Parse then leaves a relative CaBundle as it
    // is.
    std::string folder = std::filesystem::path(path).parent_path().string();
    return Parse(text.str(), path, folder, error);
}

std::optional<BuildConfiguration> BuildConfiguration::Parse(const std::string& text, const std::string& name,
                                                            const std::string& folder, std::string& error) {
    Fields fields(name, error);
    auto parsed = JsonValue::Parse(text);
    if (!parsed) {
        fields.Fail("not valid JSON (" + parsed.Error.Message + " at offset " +
                    std::to_string(parsed.Error.Offset) + ")");
        return std::nullopt;
    }
    const JsonValue& root = parsed.Value;
    if (!root.IsObject()) {
        fields.Fail("the settings must be a JSON object");
        return std::nullopt;
    }
    BuildConfiguration c;
    const JsonValue* env = root.Find("Environment");
    if (!env || !env->IsObject()) {
        fields.Fail("the field \"Environment\" is missing or not an object");
        return std::nullopt;
    }
    // The && chain stops at the first bad field; going on would let a later failure overwrite its
    // message.
    bool ok = fields.String(*env, "Environment.", "AzureInstitute", c.Environment.AzureInstitute) &&
              fields.String(*env, "Environment.", "AzureInstituteToken", c.Environment.AzureInstituteToken) &&
              fields.String(*env, "Environment.", "AppBuildVersion", c.Environment.AppBuildVersion) &&
              fields.String(*env, "Environment.", "SupportSecretDrawer", c.Environment.SupportSecretDrawer) &&
              fields.String(root, "", "InitialZorvaDataUrl", c.InitialZorvaDataUrl) &&
              fields.String(root, "", "FallbackEncodedServiceKey", c.FallbackEncodedServiceKey) &&
              fields.Int(root, "ScramblingShift", c.ScramblingShift, 1, 25) &&
              fields.String(root, "", "SiteBaseUrl", c.SiteBaseUrl) &&
              fields.String(root, "", "UserReportProject", c.UserReportProject, false) &&
              fields.String(root, "", "UserReportUrl", c.UserReportUrl, false) &&
              fields.String(root, "", "CaBundle", c.CaBundle, false);
    if (!ok)
        return std::nullopt;
    if (c.InitialZorvaDataUrl.rfind("https://", 0) != 0) {
        fields.Fail("the field \"InitialZorvaDataUrl\" must be an https:// address");
        return std::nullopt;
    }
    if (!c.UserReportUrl.empty() && c.UserReportUrl.rfind("https://", 0) != 0) {
        fields.Fail("the field \"UserReportUrl\" must be an https:// address");
        return std::nullopt;
    }
    // Removes every trailing slash, so an address ending in "/report//" ends in "/report".
    while (c.UserReportUrl.ends_with('/'))
        c.UserReportUrl.pop_back();
    // A relative bundle path is taken from the settings file's folder, not the working directory:
    // "../ca.pem" in "/etc/app" becomes "/etc/ca.pem". The path is worked out as text only,
    // without checking that the file exists.
    if (!c.CaBundle.empty() && std::filesystem::path(c.CaBundle).is_relative() && !folder.empty())
        c.CaBundle = (std::filesystem::path(folder) / c.CaBundle).lexically_normal().string();
    return c;
}

} // namespace Zorva
