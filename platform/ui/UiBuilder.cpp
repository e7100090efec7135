/*
 * Builds common UI objects by adding components to game objects and setting their transforms.
 * Small helpers make plain objects, images and texts, and the buttons, toggles, icons and input
 * fields are put together from them. A control is built on an object the caller has already made,
 * and the function returns its main component for further setup. Calling a builder twice on one
 * object adds its components twice; only LayoutOf looks for an existing one first.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"

namespace Zorva::Ui {

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder) {
    auto& root = scene.CreateRoot(std::move(name));
    root.Transform().StretchToParent();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Canvas& MakeSafeAreaCanvas(Scene& scene, std::string name, int sortingOrder) {
    Canvas& canvas = MakeCanvas(scene, std::move(name), sortingOrder);
    canvas.Owner().AddComponent<SafeArea>();
    return canvas;
}

GameObject& MakeObject(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& o = parent.CreateChild(std::move(name));
    o.Transform().SetAnchor(anchor, position, size);
    return o;
}

GameObject& MakeFill(GameObject& parent, std::string name, float inset) {
    auto& o = parent.CreateChild(std::move(name));
    // The anchors span the whole parent, so the size is a difference from the parent's: an inset
    // of 8 makes the object 16 smaller each way, which leaves 8 at every edge.
    o.Transform().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
    return o;
}

void SetInsets(GameObject& object, Padding insets) {
    // Uneven insets move the middle as well as shrink the size. Left 40 and Right 120 give an
    // offset of -40 and a width 160 below the parent's, so the left edge lies 40 in and the right
    // edge 120 in.
    object.Transform().Set({0, 0}, {1, 1}, {0.5f, 0.5f},
                           {(insets.Left - insets.Right) / 2, (insets.Bottom - insets.Top) / 2},
                           {-(insets.Left + insets.Right), -(insets.Top + insets.Bottom)});
}

Image& MakeImage(GameObject& object, Color color, float cornerRadius) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Text& MakeText(GameObject& object, std::string text, float size, Color color, TextAlignment alignment,
               FontWeight weight) {
    auto& t = object.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(alignment);
    t.SetWeight(weight);
    return t;
}

Text& MakeText(GameObject& object, std::string text, const TextStyle& style) {
    auto& t = object.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetStyle(style);
    return t;
}

Button& MakeButton(GameObject& object, std::string label, Color background, Color labelColor,
                   float fontSize) {
    // A radius of half the height makes the ends round. The height is read from SizeDelta at this
    // moment, so the object needs its size beforehand, and it must be a real size and not a
    // difference from a stretched parent.
    auto& image = MakeImage(object, background, object.Transform().SizeDelta().y / 2);
    auto& button = object.AddComponent<Button>();
    button.TargetGraphic = &image;
    // The label does not catch the pointer, since Text turns its raycast target off when made;
    // presses land on the background image.
    auto& text = MakeFill(object, "Label", 8);
    MakeText(text, std::move(label), fontSize, labelColor, TextAlignment::MiddleCenter, FontWeight::SemiBold);
    return button;
}

Toggle& MakeToggle(GameObject& object, Color track, Color check, bool isOn) {
    // A grey track with its knob on the left; the "Check" layer, shown while on, is the coloured
    // track with the knob on the right.
    Vector2 size = object.Transform().SizeDelta();
    // A height of 100 gives a knob of 78 and a margin of (100 - 78) / 2 = 11, used above, below
    // and at the knob's end of the track.
    float knob = size.y * 0.78f, margin = (size.y - knob) / 2;
    auto& image = MakeImage(object, track, size.y / 2);
    auto& offKnob = MakeObject(object, "Knob", {0, 0.5f}, {margin, 0}, {knob, knob});
    // Both knobs and the coloured layer are kept out of raycasts, which leaves the grey track as
    // the part that is hit in either state.
    MakeImage(offKnob, Color::White(), knob / 2).SetRaycastTarget(false);
    auto& on = MakeFill(object, "Check");
    auto& onImage = MakeImage(on, check, size.y / 2);
    onImage.SetRaycastTarget(false);
    auto& onKnob = MakeObject(on, "Knob", {1, 0.5f}, {-margin, 0}, {knob, knob});
    MakeImage(onKnob, Color::White(), knob / 2).SetRaycastTarget(false);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.TargetGraphic = &image;
    toggle.CheckGraphic = &onImage;
    // Needed even when isOn is false, and only after CheckGraphic is set: it runs ShowState, which
    // hides the coloured layer of a toggle that is off. No event is raised for this first state.
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

Text& MakeIcon(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, float size,
               char32_t icon, Color color) {
    auto& object = MakeObject(parent, std::move(name), anchor, position, {size, size});
    // The glyph is drawn at 0.8 of its box, so a size of 64 gives a font size of 51.2.
    auto& glyph = MakeText(object, Icons::Utf8(icon), size * 0.8f, color, TextAlignment::MiddleCenter);
    // The character stands for an icon only in the icon font, so the default family has to be
    // replaced.
    glyph.SetFamily(FontFamily::Icons);
    glyph.SetWrap(false);
    return glyph;
}

InputField& MakeInputField(GameObject& object, std::string placeholder, float fontSize) {
    auto& image = MakeImage(object, Color::White(), 24);
    auto& field = object.AddComponent<InputField>();
    field.TargetGraphic = &image;
    // Placeholder and text get the same inset, font size and alignment, so typed words appear just
    // where the hint stood.
    auto& placeholderObject = MakeFill(object, "Placeholder", 32);
    auto& placeholderText = MakeText(placeholderObject, std::move(placeholder), fontSize, Theme::Placeholder);
    placeholderText.SetWrap(false);
    auto& textObject = MakeFill(object, "Text", 32);
    auto& text = MakeText(textObject, "", fontSize, Theme::Ink);
    text.SetWrap(false);
    field.TextComponent = &text;
    field.Placeholder = &placeholderText;
    return field;
}

Button& MakeIconButton(GameObject& object, char32_t icon, Color face, Color iconColor, float iconSize) {
    auto& image = MakeImage(object, face, object.Transform().SizeDelta().y / 2);
    auto& button = object.AddComponent<Button>();
    button.TargetGraphic = &image;
    // iconSize is the size of the icon's box; MakeIcon makes the glyph itself smaller.
    MakeIcon(object, "Icon", {0.5f, 0.5f}, {0, 0}, iconSize, icon, iconColor);
    return button;
}

namespace {

StackLayout& MakeStack(GameObject& object, Axis axis, float spacing, Padding padding, Alignment alignment) {
    // The axis goes in through the constructor, because a StackLayout has no setter for it.
    auto& stack = object.AddComponent<StackLayout>(axis);
    stack.SetSpacing(spacing);
    stack.SetPadding(padding);
    stack.SetChildAlignment(alignment);
    return stack;
}

} // namespace

StackLayout& MakeColumn(GameObject& object, float spacing, Padding padding, Alignment alignment) {
    return MakeStack(object, Axis::Vertical, spacing, padding, alignment);
}

StackLayout& MakeRow(GameObject& object, float spacing, Padding padding, Alignment alignment) {
    return MakeStack(object, Axis::Horizontal, spacing, padding, alignment);
}

LayoutElement& LayoutOf(GameObject& object) {
    // An element already there is reused, so settings made by separate calls gather on one
    // component.
    if (auto* element = object.GetComponent<LayoutElement>())
        return *element;
    return object.AddComponent<LayoutElement>();
}

void KeepOutOfLayout(GameObject& object) {
    // Adds a LayoutElement if the object has none, just to carry this flag.
    LayoutOf(object).SetIgnoreLayout(true);
}

} // namespace Zorva::Ui
