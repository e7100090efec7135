/*
 * Lays out the column of a tab and the fact rows in it, whose value texts start empty for the
 * caller to fill.
 */
#include "membership/TabPieces.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva::TabPieces {

namespace {

constexpr float Margin = 40;
constexpr float Gap = 28;
constexpr float FactHeight = 58;
constexpr float LabelWidth = 340;

} // namespace

void FillPlace(GameObject& column) {
    // Anchored from corner to corner with no offsets, the column follows its parent's size.
    column.Transform().Set({0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    Ui::MakeColumn(column, Gap, {Margin, Margin, 8, Margin});
}

Text& MakeFactRow(GameObject& parent, const std::string& name, const std::string& labelTerm) {
    auto& row = parent.CreateChild(name + "Row");
    Ui::MakeRow(row, 16);
    Ui::LayoutOf(row).SetMinHeight(FactHeight);
    auto& label = Widgets::MakeTermText(row, name + "Label", labelTerm, Theme::Caption);
    // The label's width is fixed and the value takes the rest, so the values line up from row to
    // row however long their labels are.
    Ui::LayoutOf(label.Owner()).SetPreferredWidth(LabelWidth);
    auto& value =
        Widgets::MakeLabel(row, name, "", Theme::Body.WithWrap(false).WithAlign(Alignment::MiddleLeft));
    Ui::LayoutOf(value.Owner()).SetFlexibleWidth(1);
    return value;
}

} // namespace Zorva::TabPieces
