#pragma once

#include "core/ColorTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Singleton.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Picture.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

class GameObject;
class Image;
class RectTransform;

// Utilities many screens share: remote pictures through the picture cache, the colour table, the
// point-in-polygon test, HTML clean-up, text helpers, mail and browser hand-off, and a panel
// animation. One instance lives for the whole run (created in the bootloader, kept across scene
// changes). Operations that need no state of the instance are static; they may be called through
// Instance() as well.
class SharedToolsScript : public Component, public Singleton<SharedToolsScript> {
public:
    // A point of a polygon, in degrees.
    struct Coord {
        float Lat = 0;
        float Lon = 0;
    };

    static Color GetColor(ColorTypes type) { return ColorOf(type); }

    // Loads a remote picture into the image through the picture cache and returns at once. A URL
    // that does not start with "https://" (any case) is a path on the institution's web site: its
    // leading "/" are removed and the site's base address is put in front ("http://" links too).
    // An empty URL loads nothing and leaves the image as it was. The pictures are shown while
    // loading and on failure when given; result (when given) hears true once the picture is shown,
    // false when loading failed.
    void GetCachedTextureFromUrl(const std::string& url, Image& image, float fadeTime,
                                 PicturePtr loadingPicture = nullptr, PicturePtr errorPicture = nullptr,
                                 std::function<void(bool)> result = {});
    // Empties the picture cache on disk.
    void ClearCachedTextures();
    // The URL a picture path is loaded from, given the site's base address; empty when there is
    // nothing to load.
    static std::string ResolvePictureUrl(std::string_view url, std::string_view siteBaseUrl);
    // The institution's web site base address of this build, ending in "/".
    static std::string SiteBaseUrl();

    // Even-odd ray test with latitude as the vertical axis, in single precision. A point on a
    // lower or left edge counts as inside, on an upper or right edge as outside.
    static bool IsPointInPolygon(const std::vector<Coord>& polygon, Coord point);

    // Simple HTML to plain text: line-break tags ("<br>", "<br/>", "<br />") and the paragraph
    // tags "<p>" and "</p>" become line breaks, every other tag is removed, then "&amp;" becomes "&".
    // Case-sensitive: "<P>" is removed without a line break. Other entities stay as they are.
    static std::string CleanHTMLTags(std::string_view text);
    // "TicketsAvailable" to "Tickets Available": a blank before every upper-case letter (not the
    // first character) that starts a word (followed by a lower-case one) or follows a lower-case one.
    static std::string ConvertCamelCaseToSpacedString(std::string_view text);
    // Only the decimal digits 0-9 of the text.
    static std::string NumbersOnlyFromString(std::string_view text);

    // Opens the mail program with "mailto:" + address and, when not empty, the escaped subject and
    // body as query parameters.
    static void SendEmailViaUrl(const std::string& address, const std::string& subject,
                                const std::string& body);
    // Form-escapes the UTF-8 text, with blanks as "%20".
    static std::string MyEscapeUrl(std::string_view text);
    // Opens the URL in the system browser; an empty URL does nothing.
    static void OpenSystemWebBrowser(const std::string& url);

    // Animates a panel from the rectangle's current anchored position to (x, y) over the given
    // seconds on the default curve. Each step hands the current point to update, which places the
    // panel there; without update the rectangle's anchored position is set directly. The tween
    // belongs to the element: it ends, silently, when the element is destroyed.
    static TweenHandle TweenMoveRect(Component& element, RectTransform& rect, float x, float y,
                                     float duration, std::function<void(Vector2)> update = {});
    static TweenHandle TweenMoveRect(GameObject& element, RectTransform& rect, float x, float y,
                                     float duration, std::function<void(Vector2)> update = {});

    static void HideObject(GameObject& element);
    static void ShowObject(GameObject& element);
    // Destroys every child of the element (at the end of the frame).
    static void DestroyChildren(GameObject& element);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Zorva
