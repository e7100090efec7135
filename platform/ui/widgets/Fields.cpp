/*
 * Builds a rimmed text entry from two nested objects: a slot painted in the rim colour, and inside
 * it the input field with its own face, inset by the rim's width. The slot carries the height its
 * container reads, while the caller gets back the inner field.
 */
#include "platform/ui/widgets/Fields.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva::Widgets {

namespace {

constexpr float RimWidth = 3;
constexpr float FieldRadius = 30;

} // namespace

InputField& MakeTextField(GameObject& parent, std::string slotName, std::string fieldName,
                          std::string placeholderTerm, InputContentType type, float height) {
    auto& slot = parent.CreateChild(std::move(slotName));
    Ui::LayoutOf(slot).SetPreferredHeight(height);
    Ui::MakeImage(slot, Theme::Rim, FieldRadius);
    auto& object = Ui::MakeFill(slot, std::move(fieldName), RimWidth);
    auto& field = Ui::MakeInputField(object, "", Theme::FieldText.Size);
    if (auto* face = object.GetComponent<Image>()) {
        face->SetColor(Theme::FieldFace);
        // The inner corner is rounder by the rim less, 30 - 3 = 27, so the rim stays equally wide
        // around the corners.
        face->SetCornerRadius(FieldRadius - RimWidth);
    }
    field.ContentType = type;
    if (GameObject* placeholder = object.Find("Placeholder")) {
        if (auto* text = placeholder->GetComponent<Text>())
            Ui::LocalizeText(*text, std::move(placeholderTerm));
    }
    return field;
}

} // namespace Zorva::Widgets
