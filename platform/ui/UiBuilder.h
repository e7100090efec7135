#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

class Scene;
class GameObject;
class Canvas;
class Image;
class Button;
class Toggle;
class InputField;
class LayoutElement;
class StackLayout;

// Small helpers that scene builders use to make the usual elements.
namespace Ui {

// A full-screen canvas root.
Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// A canvas root that keeps to the part of the screen the overlay leaves free (a SafeArea): the
// canvases of every mini-app scene.
Canvas& MakeSafeAreaCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// An object under parent with a rectangle at anchor (also its pivot), position and size.
GameObject& MakeObject(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
// An object that fills its parent, minus an inset on every side.
GameObject& MakeFill(GameObject& parent, std::string name, float inset = 0);
// Makes the object fill its parent less these insets.
void SetInsets(GameObject& object, Padding insets);
Image& MakeImage(GameObject& object, Color color, float cornerRadius = 0);
Text& MakeText(GameObject& object, std::string text, float size, Color color = Color::Black(),
               TextAlignment alignment = TextAlignment::MiddleLeft, FontWeight weight = FontWeight::Regular);
Text& MakeText(GameObject& object, std::string text, const TextStyle& style);
// A rounded button with a centred label child named "Label".
Button& MakeButton(GameObject& object, std::string label, Color background, Color labelColor,
                   float fontSize = 44);
// A switch: a track with a check child ("Check") shown while on.
Toggle& MakeToggle(GameObject& object, Color track, Color check, bool isOn = false);
// A square object under parent showing one icon of the Material icons font.
Text& MakeIcon(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, float size,
               char32_t icon, Color color);
// A text box with "Text" and "Placeholder" children.
InputField& MakeInputField(GameObject& object, std::string placeholder, float fontSize = 44);
// A round button showing one icon (a child "Icon") in the middle.
Button& MakeIconButton(GameObject& object, char32_t icon, Color face, Color iconColor, float iconSize);

// Containers: the object places its children in a column going down or a row going right.
StackLayout& MakeColumn(GameObject& object, float spacing = 0, Padding padding = {},
                        Alignment alignment = Alignment::UpperLeft);
StackLayout& MakeRow(GameObject& object, float spacing = 0, Padding padding = {},
                     Alignment alignment = Alignment::MiddleLeft);
// The LayoutElement of the object (what it asks of its container), added when it has none.
LayoutElement& LayoutOf(GameObject& object);
// Leaves the object where it is, out of its container's layout (a background, an overlay).
void KeepOutOfLayout(GameObject& object);

} // namespace Ui
} // namespace Zorva
