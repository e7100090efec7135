#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/tween/TweenHandle.h"

#include <string>
#include <vector>

namespace Zorva {

class Button;
class GameObject;
class Text;

// The app drawer: a panel at the bottom of the home menu that slides up to show the mini-app icons,
// either the default set or the hidden one, over a background that closes it when tapped.
class AppDrawerScript : public Component, public Singleton<AppDrawerScript> {
public:
    // The icons shown now, each once.
    std::vector<Ref<GameObject>> AppsList;
    // How far the drawer rises when it opens (layout units).
    float _activatedHeight = 0;
    Ref<Button> _closeDrawerBackgroundButton;
    Ref<GameObject> _defaultAppsHolder;
    Ref<GameObject> _secretAppsHolder;
    bool _miniAppsHidden = true;
    // The arrow of the drawer's button, pointing the way the drawer goes next; the drawer's note.
    Ref<Text> _handleArrow;
    Ref<Text> _note;

    static constexpr float ShowSeconds = 0.5f;
    static constexpr float ShowDelaySeconds = 0.1f;
    static constexpr float HideSeconds = 0.5f;
    static constexpr float NoteSeconds = 3.0f;

    void ToggleMiniAppPanel();
    // Opens the drawer (its arguments are not used: it always rises by _activatedHeight).
    void ShowMiniAppsPanel(float height = 0, float time = 0);
    void HideMiniAppsPanel();
    // One step of the drawer's movement.
    void MoveMiniAppPanel(float x, float y);
    void ShowDefaultAppDrawer();
    void ShowSecretAppDrawer();
    void AddAppToList(GameObject& app);
    void RemoveAppFromList(GameObject& app);

    // Says for a while, under the icons, that a mini-app (the term of its name) is coming soon.
    void ShowComingSoon(const std::string& appTerm);
    bool IsOpen() const { return !_miniAppsHidden; }

protected:
    void Awake() override;
    void Start() override;

private:
    void PointHandle(bool open);

    TweenHandle _movement;
    uint64_t _noteTimer = 0;
};

} // namespace Zorva
