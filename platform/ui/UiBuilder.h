#pragma once

#include "platform/engine/Math.h"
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
Image& MakeImage(GameObject& object, Color color, float cornerRadius = 0);
Text& MakeText(GameObject& object, std::string text, float size, Color color = Color::Black(),
               TextAlignment alignment = TextAlignment::MiddleLeft, FontWeight weight = FontWeight::Regular);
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

} // namespace Ui
} // namespace Zorva
