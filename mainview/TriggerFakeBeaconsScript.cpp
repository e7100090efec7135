/*
 * Lets a tester pretend that a beacon was detected. Build creates the panel and fills in the
 * references, Start connects the buttons, and a choice passes one fixed beacon to the controller
 * as a simulated detection. The outer panel and the inner selection view are switched separately.
 */
#include "mainview/TriggerFakeBeaconsScript.h"

#include "hardware/BeaconItem.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"

#include <array>

namespace Zorva {

namespace {

using quav::hardware::mobile::BeaconItem;

// The three test beacons: places 1001, 2001 and 3001, three metres away.
const std::array<BeaconItem, 3> TestBeacons{BeaconItem{"1TEST1234", 3, 1, 1001},
                                            BeaconItem{"2TEST1234", 3, 1, 2001},
                                            BeaconItem{"3TEST1234", 3, 1, 3001}};

} // namespace

void TriggerFakeBeaconsScript::Start() {
    if (Button* open = _triggerBeaconSelectionViewButton.Get())
        open->OnClick.Subscribe(this, [this] { ShowSelection(true); });
    if (Button* close = _closeBeaconSelectionViewButton.Get())
        close->OnClick.Subscribe(this, [this] { ShowSelection(false); });
    const std::array<Ref<Button>*, 3> buttons{&_selectBeacon1Button, &_selectBeacon2Button,
                                              &_selectBeacon3Button};
    // The index is captured by value, so each button keeps its own: the first passes 0 + 1 = 1,
    // which SelectBeacon turns back into entry 0, place 1001.
    for (int i = 0; i < 3; ++i) {
        if (Button* button = buttons[i]->Get())
            button->OnClick.Subscribe(this, [this, i] { SelectBeacon(i + 1); });
    }
    // Hides the whole panel once its buttons are connected. ShowSelection affects only the inner
    // view and does not bring the panel back.
    Owner().SetActive(false);
}

void TriggerFakeBeaconsScript::ShowSelection(bool show) {
    if (GameObject* view = _fakeBeaconSelectionView.Get())
        view->SetActive(show);
}

// Numbers count from 1. Anything outside 1 to 3 is ignored and leaves the selection open; a valid
// number closes it even when there is no controller.
void TriggerFakeBeaconsScript::SelectBeacon(int number) {
    if (number < 1 || number > int(TestBeacons.size()))
        return;
    if (auto* controller = MainViewManagerScript::Instance())
        controller->SimulateBeaconDetection({TestBeacons[number - 1]});
    ShowSelection(false);
}

TriggerFakeBeaconsScript& TriggerFakeBeaconsScript::Build(GameObject& parent) {
    auto& panel = Ui::MakeObject(parent, "FakeBeacons", {1, 0}, {-24, 24}, {520, 700});
    panel.Transform().SetPivot({1, 0});
    Ui::MakeColumn(panel, 16);
    // The references are assigned after the component is added, so Start must not run before Build
    // has finished: it skips empty references, and those buttons would stay unconnected.
    auto& script = panel.AddComponent<TriggerFakeBeaconsScript>();
    script._triggerBeaconSelectionViewButton =
        &Widgets::MakeSecondaryButton(panel, "OpenButton", "FakeBeacons Open");
    auto& selection = Widgets::MakeCard(panel, "Selection", {.Spacing = 12});
    script._fakeBeaconSelectionView = &selection;
    script._selectBeacon1Button =
        &Widgets::MakePrimaryButton(selection, "Beacon1Button", "FakeBeacons Beacon1");
    script._selectBeacon2Button =
        &Widgets::MakePrimaryButton(selection, "Beacon2Button", "FakeBeacons Beacon2");
    script._selectBeacon3Button =
        &Widgets::MakePrimaryButton(selection, "Beacon3Button", "FakeBeacons Beacon3");
    script._closeBeaconSelectionViewButton =
        &Widgets::MakeSecondaryButton(selection, "CloseButton", "FakeBeacons Close");
    selection.SetActive(false);
    return script;
}

} // namespace Zorva
