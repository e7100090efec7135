/*
 * Turns the object trees of the scenes into one indented JSON text. Each root is walked depth
 * first, and what an object reports depends on the components it has. The ordered JSON type keeps
 * members in the order they are set here, which makes two dumps easy to compare.
 */
#include "app/UiDump.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace Zorva {

namespace {

using Json = nlohmann::ordered_json;

Json ColorJson(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Calls itself for the children. Inactive objects are written too, so a reader has to look at
// "active" before taking an object as shown.
Json ObjectJson(const GameObject& o) {
    Json j;
    j["name"] = o.Name();
    j["path"] = o.Path();
    j["active"] = o.ActiveInHierarchy();
    Rect r = o.Transform().WorldRect();
    j["rect"] = Json::array({r.x, r.y, r.width, r.height});
    Json components = Json::array();
    for (auto& c : o.Components())
        components.push_back(c->TypeName());
    j["components"] = components;
    if (auto* text = o.GetComponent<Text>()) {
        j["text"] = text->GetText();
        j["color"] = ColorJson(text->GetColor());
        j["fontSize"] = text->GetFontSize();
    }
    if (auto* image = o.GetComponent<Image>()) {
        j["color"] = ColorJson(image->GetColor());
        // An image without a sprite gets no "picture" member; otherwise it is the sprite's width
        // and height.
        if (image->GetSprite())
            j["picture"] = Json::array({image->GetSprite()->Width(), image->GetSprite()->Height()});
    }
    if (auto* s = o.GetComponent<Selectable>())
        j["interactable"] = s->IsInteractableInHierarchy();
    if (auto* t = o.GetComponent<Toggle>())
        j["isOn"] = t->IsOn();
    if (auto* f = o.GetComponent<InputField>()) {
        // For password and PIN fields a fixed word stands in for the value, so "value" gives away
        // neither the content nor its length.
        bool secret = f->ContentType == InputContentType::Password || f->ContentType == InputContentType::Pin;
        j["value"] = secret ? std::string("(hidden)") : f->GetText();
        j["focused"] = f->IsFocused();
    }
    Json children = Json::array();
    for (auto& child : o.Children())
        children.push_back(ObjectJson(*child));
    // Objects without children get no "children" member, so readers have to allow for its absence.
    if (!children.empty())
        j["children"] = children;
    return j;
}

} // namespace

std::string DumpUiTree(Runtime& runtime) {
    Json scenes = Json::array();
    auto add = [&](Scene& s) {
        Json scene;
        scene["scene"] = s.Name();
        Json roots = Json::array();
        for (auto& root : s.Roots())
            roots.push_back(ObjectJson(*root));
        scene["objects"] = roots;
        scenes.push_back(scene);
    };
    for (Scene* s : runtime.Scenes().LoadedScenes())
        add(*s);
    // The persistent scene is fetched by its own call and comes last in the list.
    add(runtime.Scenes().PersistentScene());
    Json doc;
    Scene* active = runtime.Scenes().GetActiveScene();
    // With no active scene the member is still there, as an empty string.
    doc["activeScene"] = active ? active->Name() : "";
    doc["time"] = runtime.Time();
    doc["frame"] = runtime.FrameCount();
    doc["scenes"] = scenes;
    return doc.dump(2);
}

} // namespace Zorva
