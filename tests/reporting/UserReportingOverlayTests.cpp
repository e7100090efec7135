// The form as the app builds it: kept across scenes above everything, the report button it puts on
// the home menu's profile tab, and its category drop-down.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/MuseumUserReportingScript.h"
#include "support/ReportCategoryDropdown.h"
#include "support/UserReportingOverlay.h"
#include "tests/reporting/ReportingWorld.h"

#include <gtest/gtest.h>

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// Tests the form as registered for the whole app, in a persistent scene that outlives the screens
// loaded under it. Two small scenes stand for the app's screens, and only one has the place where
// the report button is put. Loading them in turn shows what stays, the form with its component,
// and what comes and goes, the button and the component's reference to it. The drop-down is tested
// on the same form, through presses and through direct calls.
struct Overlay : ReportingWorld {
    void SetUp() override {
        ReportingWorld::SetUp();
        // Stand-ins for the main scene, with the profile tab's empty content, and another screen.
        runtime.Scenes().Register("ZorvaMainScene", [](Scene& scene) {
            // These names form the path that ReportButton looks up, so they have to change
            // together.
            auto& overlay = Ui::MakeCanvas(scene, "Overlay", 100).Owner();
            overlay.CreateChild("ProfileTabView").CreateChild("Content");
        });
        runtime.Scenes().Register("Elsewhere", [](Scene& scene) { Ui::MakeCanvas(scene, "Other"); });
        // Builds the persistent form during this call: the first test finds its root without
        // stepping a frame.
        RegisterUserReporting(runtime);
    }

    void Load(const char* scene) {
        runtime.Scenes().LoadScene(scene);
        // Leaves several frames for the load and for the work that follows it, such as adding the
        // button to the profile tab.
        Frames(6);
        ASSERT_TRUE(runtime.Scenes().IsLoaded(scene));
    }
    MuseumUserReportingScript& Script() {
        return *runtime.Scenes()
                    .PersistentScene()
                    .Find("UserReporting")
                    ->GetComponent<MuseumUserReportingScript>();
    }
    Button* ReportButton() {
        // Looks the button up afresh on each call, because a reload makes a new one. Null means
        // that the scene or the button is not there.
        GameObject* object = runtime.Scenes().Find("Overlay/ProfileTabView/Content/UserReportButton");
        return object ? object->GetComponent<Button>() : nullptr;
    }
};

TEST_F(Overlay, TheFormIsKeptAcrossScenesAboveEverything) {
    GameObject* root = runtime.Scenes().PersistentScene().Find("UserReporting");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->GetSortingOrder(), UserReportingSortingOrder);
    Load("Elsewhere");
    Hotkey();
    EXPECT_EQ(Script().State(), UserReportingState::ShowingForm);
    Frames();
    EXPECT_TRUE(runtime.Scenes().Find("UserReportForm")->ActiveInHierarchy());
    Load("ZorvaMainScene"); // a new screen under the form leaves it open
    EXPECT_TRUE(runtime.Scenes().Find("UserReportForm")->ActiveInHierarchy());
}

TEST_F(Overlay, TheProfileTabGetsAReportButtonUsableWhileNoReportIsOpen) {
    Load("ZorvaMainScene");
    Button* button = ReportButton();
    ASSERT_NE(button, nullptr);
    // The component must hold the same button that stands in the scene, as it switches that one
    // off while a report is open.
    EXPECT_EQ(Script().UserReportButton.Get(), button);
    EXPECT_TRUE(button->IsInteractable());
    button->Press();
    Frames(2);
    EXPECT_EQ(fakes.Reports.Creations, 1);
    EXPECT_EQ(Script().State(), UserReportingState::ShowingForm);
    EXPECT_FALSE(button->IsInteractable());
    Script().CancelUserReport();
    Frames();
    EXPECT_TRUE(button->IsInteractable());

    // The button goes with its scene and comes again with it.
    Load("Elsewhere");
    // The reference turns false when the button is destroyed with its scene, so the component is
    // not left holding the old one.
    EXPECT_FALSE(Script().UserReportButton);
    Frames(2);
    Load("ZorvaMainScene");
    ASSERT_NE(ReportButton(), nullptr);
    EXPECT_EQ(Script().UserReportButton.Get(), ReportButton());
}

TEST_F(Overlay, TheCategoryListOpensChoosesAndFollowsTheLanguage) {
    Hotkey();
    Frames();
    auto& dropdown = *runtime.Scenes().Find("CategoryDropdown")->GetComponent<ReportCategoryDropdown>();
    GameObject& list = *runtime.Scenes().Find("CategoryList");
    EXPECT_EQ(dropdown.SelectedText(), "Something does not work");
    EXPECT_FALSE(list.ActiveInHierarchy());
    dropdown.Face->Press();
    EXPECT_TRUE(list.ActiveInHierarchy());
    int changes = 0;
    dropdown.OnValueChanged.Subscribe([&](int) { ++changes; });
    // Option names count from 0, as the values do, so Option1 gives value 1.
    runtime.Scenes().Find("Option1")->GetComponent<Button>()->Press();
    EXPECT_FALSE(list.ActiveInHierarchy());
    EXPECT_EQ(dropdown.GetValue(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dropdown.SelectedText(), "Wrong or missing information");
    // Choosing the value already set raises no event, so the count stays at 1.
    dropdown.SetValue(1);
    EXPECT_EQ(changes, 1);
    // There are four options, 0 to 3, so 99 ends at 3, the last.
    dropdown.SetValue(99); // kept within the options
    EXPECT_EQ(dropdown.GetValue(), 3);

    ASSERT_TRUE(texts.SetLanguage("Spanish"));
    Frames();
    // The choice is still option 3; only its text has changed with the language.
    EXPECT_EQ(dropdown.SelectedText(), "Otra cosa");
    EXPECT_EQ(
        runtime.Scenes().Find("UserReporting/UserReportForm/Card/Title")->GetComponent<Text>()->GetText(),
        "Informar de un problema");

    // A form that closes takes its open list with it.
    dropdown.Show();
    Script().CancelUserReport();
    Frames();
    // Asks for the list's own flag. Under a closed form ActiveInHierarchy would be false in any
    // case, and a list left open would show again with the next report.
    EXPECT_FALSE(list.ActiveSelf());
}

} // namespace
