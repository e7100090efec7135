/*
 * Assembles the app's controls from Ui helpers and returns the component that drives each one. The
 * lists and the paged view are bare objects with flexible height and one component. The switch and
 * the dropdown are built part by part; the switch also has its parts, colours and label taps wired
 * up here.
 */
#include "platform/ui/widgets/Controls.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva::Widgets {

namespace {

constexpr Vector2 TrackSize{150, 84};
constexpr float KnobSize = 68;
constexpr float FieldRadius = 30;

// Makes the child that the three list builders share: its flexible height lets it take up what the
// fixed-height children of a column leave over.
GameObject& Flexible(GameObject& parent, std::string name) {
    auto& object = parent.CreateChild(std::move(name));
    Ui::LayoutOf(object).SetFlexibleHeight(1);
    return object;
}

} // namespace

RecyclingScrollList& MakeScrollList(GameObject& parent, std::string name) {
    return Flexible(parent, std::move(name)).AddComponent<RecyclingScrollList>();
}

PagedView& MakePagedView(GameObject& parent, std::string name) {
    return Flexible(parent, std::move(name)).AddComponent<PagedView>();
}

StringListView& MakeStringList(GameObject& parent, std::string name) {
    return Flexible(parent, std::move(name)).AddComponent<StringListView>();
}

Switch& MakeSwitch(GameObject& parent, std::string name, std::string offTerm, std::string onTerm) {
    auto& row = parent.CreateChild(std::move(name));
    // The track's 84 plus 20 gives a row of 104.
    Ui::LayoutOf(row).SetPreferredHeight(TrackSize.y + 20);
    // Without stretching, the track keeps its own size instead of growing to the row's height.
    Ui::MakeRow(row, 28, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    const TextStyle label =
        Theme::Body.WithSize(44).WithWeight(FontWeight::SemiBold).WithAlign(Alignment::MiddleCenter);
    auto& off = MakeTermText(row, "OffLabel", std::move(offTerm), label);
    auto& track = Ui::MakeObject(row, "Toggle", {0.5f, 0.5f}, {0, 0}, TrackSize);
    Ui::LayoutOf(track).SetPreferredSize(TrackSize);
    // Half the height as radius, 42 here, turns the track's ends into half circles.
    auto& face = Ui::MakeImage(track, Theme::Rim, TrackSize.y / 2);
    auto& knob = Ui::MakeObject(track, "Knob", {0, 0.5f}, {0, 0}, {KnobSize, KnobSize});
    Ui::MakeImage(knob, Color::White(), KnobSize / 2).SetRaycastTarget(false);
    auto& on = MakeTermText(row, "OnLabel", std::move(onTerm), label);
    // The Switch sits on the "Toggle" track, not on the row that bears the given name, so the
    // returned component's owner is a child of that row.
    auto& toggle = track.AddComponent<Switch>();
    toggle.TargetGraphic = &face;
    toggle.Track = &face;
    toggle.Knob = &knob;
    toggle.OffLabel = &off;
    toggle.OnLabel = &on;
    toggle.OffColor = Theme::Rim;
    toggle.OnColor = Theme::Accent;
    toggle.ActiveInk = Theme::Ink;
    toggle.InactiveInk = Theme::Placeholder;
    // The labels turn it to their side.
    Switch* s = &toggle;
    // Each label sets a fixed state and doesn't flip the current one, so a tap on the side already
    // chosen leaves the switch there.
    off.Owner().AddComponent<Button>().OnClick.Subscribe(s, [s] { s->SetIsOn(false); });
    on.Owner().AddComponent<Button>().OnClick.Subscribe(s, [s] { s->SetIsOn(true); });
    // The label buttons are hit through their text, so the text has to accept raycasts for the
    // taps to arrive.
    off.SetRaycastTarget(true);
    on.SetRaycastTarget(true);
    return toggle;
}

Dropdown& MakeDropdown(GameObject& parent, std::string name) {
    auto& object = parent.CreateChild(std::move(name));
    Ui::LayoutOf(object).SetPreferredHeight(Theme::ControlHeight);
    auto& face = Ui::MakeImage(object, Theme::FieldFace, FieldRadius);
    auto& button = object.AddComponent<Button>();
    button.TargetGraphic = &face;
    auto& caption = Ui::MakeFill(object, "Caption");
    // The 120 on the right is the arrow's room: its 96 wide box plus the 24 it stands in from the
    // edge. A long choice therefore stops short of the arrow.
    Ui::SetInsets(caption, {36, 120, 0, 0});
    Ui::MakeText(caption, "", Theme::FieldText).SetWrap(false);
    Ui::MakeIcon(object, "Arrow", {1, 0.5f}, {-24, 0}, 96, Icons::ArrowDropDown, Theme::Night)
        .Owner()
        .Transform()
        .SetPivot({1, 0.5f});
    return object.AddComponent<Dropdown>();
}

} // namespace Zorva::Widgets
