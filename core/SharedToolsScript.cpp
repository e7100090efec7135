/*
 * Holds helpers that screens call for pictures, geometry, text, hand-off to the system and moving
 * panels. A picture request is resolved to a full URL against the configured site address, then
 * passed to the image loader, whose callbacks report the outcome. The text helpers build on
 * ReplacePlaceholder and on hand-written scanners that copy their input from left to right. Only
 * the picture methods need the instance and its runtime; the static ones reach the system through
 * the current service registry or through the element they are given.
 */
#include "core/SharedToolsScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/Terms.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/services/IImageLoader.h"
#include "platform/services/ISystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Zorva {

namespace {

// The lower-cased copy serves the comparison only; callers go on with the URL as it was spelled.
bool IsHttpsUrl(std::string_view url) {
    return ToLowerInvariant(url).starts_with("https://");
}

bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The characters the regex class \s matches.
bool IsRegexSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Length of a line-break tag "<br\s*/?>" starting at the position, or 0.
size_t LineBreakTagAt(std::string_view text, size_t at) {
    // Near the end of the text compare takes only the characters that are left, so a shorter rest
    // is simply unequal. The position itself must not lie beyond the end.
    if (text.compare(at, 3, "<br") != 0)
        return 0;
    size_t end = at + 3;
    while (end < text.size() && IsRegexSpace(text[end]))
        ++end;
    if (end < text.size() && text[end] == '/')
        ++end;
    // The returned length includes the closing bracket. For a tag with one blank and a slash, end
    // goes from 3 to 4 to 5 and the result is 6. Anything else before the bracket, such as an
    // attribute, gives 0, and RemoveTags later drops that tag without a line break.
    return end < text.size() && text[end] == '>' ? end + 1 - at : 0;
}

// Matches of a tag pattern are replaced left to right, like a regular-expression replace. Written
// out by hand: a recursive regex engine may run out of stack on very long texts.
std::string ReplaceLineBreakTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t length = LineBreakTagAt(text, i)) {
            result += '\n';
            i += length;
        } else {
            result += text[i++];
        }
    }
    return result;
}

// Removes every "<" ... ">" (the first ">" after the "<"); a "<" with no ">" after it stays.
std::string RemoveTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close == std::string_view::npos) {
                // With no ">" from here on, no later "<" can be closed either, so the whole rest
                // is copied at once.
                result.append(text, i, std::string_view::npos);
                break;
            }
            i = close + 1;
        } else {
            result += text[i++];
        }
    }
    return result;
}

// application/x-www-form-urlencoded: letters, digits and "*-._" stay, a blank becomes "+", every
// other byte "%XX".
std::string FormEscape(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string result;
    // Three characters per byte is the worst case, when every byte becomes "%XX", so the string
    // never has to grow.
    result.reserve(text.size() * 3);
    for (char c : text) {
        // char may be signed; without the cast a byte above 0x7F could turn negative and index
        // outside Hex. The byte 0xC3 gives "%C3".
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || IsAsciiUpper(c) || IsAsciiLower(c) || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            result += c;
        } else if (c == ' ') {
            result += '+';
        } else {
            result += '%';
            result += Hex[byte >> 4];
            result += Hex[byte & 0x0F];
        }
    }
    return result;
}

void OpenWithSystem(const std::string& url) {
    // The static callers have no component through which to reach a runtime, so the service comes
    // from the current registry.
    ServiceRegistry::Current().Get<ISystem>().OpenUrl(url);
}

TweenHandle StartMove(Runtime& runtime, const LifeTokenPtr& owner, RectTransform& rect, Vector2 to,
                      float duration, std::function<void(Vector2)> update) {
    // The tween ends with the element that owns it, but the rectangle may sit on another object.
    // The default step therefore holds a Ref to that object and skips the move once it is gone.
    if (!update) {
        Ref<GameObject> panel(rect.Owner());
        update = [panel](Vector2 point) {
            if (panel)
                panel->Transform().SetAnchoredPosition(point);
        };
    }
    // The start point is read once, here, so a move begun in the middle of another starts from
    // where the rectangle stands at that moment.
    return Tweens::Of(runtime)
        .Value(rect.AnchoredPosition(), to, duration, std::move(update))
        .SetOwnerToken(owner);
}

} // namespace

void SharedToolsScript::Awake() {
    if (!ClaimInstance())
        return;
    Owner().KeepAcrossScenes();
}

// A component that did not become the instance leaves the cache alone, so a duplicate in a later
// scene does not empty it in mid-run.
void SharedToolsScript::Start() {
    // Pictures are cached for the current run only.
    if (Instance() == this)
        ClearCachedTextures();
}

// Remote pictures ---------------------------------------------------------------------------------

std::string SharedToolsScript::SiteBaseUrl() {
    ApplicationManagerScript* manager = ApplicationManagerScript::Instance();
    std::string base = manager ? manager->Configuration.SiteBaseUrl : std::string();
    // ResolvePictureUrl strips the path's leading slashes and joins the two parts directly, so the
    // base has to bring the one slash between them. An empty base stays empty.
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base;
}

// An https URL comes back unchanged. With a base ending in "/", the path "//img/a.png" becomes the
// base followed by "img/a.png".
std::string SharedToolsScript::ResolvePictureUrl(std::string_view url, std::string_view siteBaseUrl) {
    if (url.empty())
        return {};
    if (IsHttpsUrl(url))
        return std::string(url);
    size_t start = url.find_first_not_of('/');
    if (start == std::string_view::npos)
        return {}; // only slashes: the site's base address is no picture
    return std::string(siteBaseUrl) + std::string(url.substr(start));
}

void SharedToolsScript::GetCachedTextureFromUrl(const std::string& url, Image& image, float fadeTime,
                                                PicturePtr loadingPicture, PicturePtr errorPicture,
                                                std::function<void(bool)> result) {
    Log::Info("GetCachedTextureFromUrl");
    if (url.empty())
        return;
    if (!IsHttpsUrl(url))
        Log::Info("trim for https");
    std::string resolved = ResolvePictureUrl(url, SiteBaseUrl());
    // Reached for a path made only of slashes. As with an empty URL, result is not called, so a
    // caller must not wait for it in these cases.
    if (resolved.empty())
        return;
    ImageLoadOptions options;
    options.LoadingPicture = std::move(loadingPicture);
    options.ErrorPicture = std::move(errorPicture);
    options.FadeInSeconds = fadeTime;
    // Each handler keeps its own copy of result, because the load finishes after this method has
    // returned.
    options.OnLoaded = [result](const PicturePtr&) {
        if (result)
            result(true);
    };
    options.OnError = [result](const std::string& message) {
        Log::Warning("Got error : " + message);
        if (result)
            result(false);
    };
    // An image that keeps its aspect takes the ratio from the picture it shows, so the end of the
    // load has nothing left to set.
    GetRuntime().Services().Get<IImageLoader>().Load(resolved, image, std::move(options));
}

void SharedToolsScript::ClearCachedTextures() {
    GetRuntime().Services().Get<IImageLoader>().ClearCache();
}

// Geometry ----------------------------------------------------------------------------------------

bool SharedToolsScript::IsPointInPolygon(const std::vector<Coord>& polygon, Coord point) {
    bool inside = false;
    const size_t n = polygon.size();
    // j trails i by one and starts at the last corner, so the edge that closes the polygon is
    // tested too. For an empty polygon n - 1 wraps round, but the loop body never runs and the
    // answer is false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Coord& a = polygon[i];
        const Coord& b = polygon[j];
        // Each edge includes its lower latitude and excludes its upper one, so a ray through a
        // corner where one edge ends and the next goes on upward counts once. An edge of constant
        // latitude never passes, which keeps span from being zero below.
        if ((point.Lat >= a.Lat && point.Lat < b.Lat) || (point.Lat >= b.Lat && point.Lat < a.Lat)) {
            // Longitude at which the edge meets the point's latitude. For a at (0, 0), b at (10,
            // 10) and a point at latitude 5, longitude 3: run 10, rise 5, product 50, span 10,
            // crossing 5. As 3 is less than 5, inside flips.
            float run = b.Lon - a.Lon;
            float rise = point.Lat - a.Lat;
            float product = run * rise;
            float span = b.Lat - a.Lat;
            float quotient = product / span;
            float crossing = quotient + a.Lon;
            if (point.Lon < crossing)
                inside = !inside;
        }
    }
    return inside;
}

// Text --------------------------------------------------------------------------------------------

std::string SharedToolsScript::CleanHTMLTags(std::string_view text) {
    // Line-break and paragraph tags must be turned into line breaks before RemoveTags, which would
    // otherwise delete them without a trace.
    std::string result = ReplaceLineBreakTags(text);
    result = ReplacePlaceholder(result, "<p>", "\n");
    result = ReplacePlaceholder(result, "</p>", "\n");
    result = RemoveTags(result);
    return ReplacePlaceholder(result, "&amp;", "&");
}

std::string SharedToolsScript::ConvertCamelCaseToSpacedString(std::string_view text) {
    // The rule of "(?<!^)([A-Z][a-z]|(?<=[a-z])[A-Z])" with a blank before each match. Matches are
    // one upper-case letter (plus the lower-case one after it), so they never overlap.
    std::string result;
    result.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i > 0 && IsAsciiUpper(c)) {
            // Two cases earn a blank: "PDFFile" becomes "PDF File" because the second "F" starts a
            // word, and "myURL" becomes "my URL" because "U" follows a lower-case letter. The "R"
            // and "L" meet neither test and stay attached.
            bool startsWord = i + 1 < text.size() && IsAsciiLower(text[i + 1]);
            bool followsLower = IsAsciiLower(text[i - 1]);
            if (startsWord || followsLower)
                result += ' ';
        }
        result += c;
    }
    return result;
}

// The result stays text, so leading zeros survive: "+0 12-3" gives "0123". Without a digit it is
// empty.
std::string SharedToolsScript::NumbersOnlyFromString(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

// Hand-off --------------------------------------------------------------------------------------

std::string SharedToolsScript::MyEscapeUrl(std::string_view text) {
    // FormEscape has already turned a real plus sign into "%2B", so each "+" left stands for a
    // blank: "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
    return ReplacePlaceholder(FormEscape(text), "+", "%20");
}

void SharedToolsScript::SendEmailViaUrl(const std::string& address, const std::string& subject,
                                        const std::string& body) {
    std::string link = "mailto:" + address;
    if (!subject.empty())
        link += "?subject=" + MyEscapeUrl(subject);
    // The first parameter is opened by "?" and a following one by "&", so the body's separator
    // depends on whether a subject was written.
    if (!body.empty())
        link += (subject.empty() ? "?" : "&") + std::string("body=") + MyEscapeUrl(body);
    OpenWithSystem(link);
}

void SharedToolsScript::OpenSystemWebBrowser(const std::string& url) {
    if (url.empty())
        return;
    OpenWithSystem(url);
}

// Elements ----------------------------------------------------------------------------------------

TweenHandle SharedToolsScript::TweenMoveRect(Component& element, RectTransform& rect, float x, float y,
                                             float duration, std::function<void(Vector2)> update) {
    return StartMove(element.GetRuntime(), element.LifeTokenOf(), rect, {x, y}, duration, std::move(update));
}

TweenHandle SharedToolsScript::TweenMoveRect(GameObject& element, RectTransform& rect, float x, float y,
                                             float duration, std::function<void(Vector2)> update) {
    return StartMove(element.GetRuntime(), element.LifeTokenOf(), rect, {x, y}, duration, std::move(update));
}

void SharedToolsScript::HideObject(GameObject& element) {
    element.SetActive(false);
}

void SharedToolsScript::ShowObject(GameObject& element) {
    element.SetActive(true);
}

void SharedToolsScript::DestroyChildren(GameObject& element) {
    // Destruction takes effect at the end of the frame, so code that runs right after this call
    // must not count on the children being gone.
    for (const auto& child : element.Children())
        child->Destroy();
}

} // namespace Zorva
