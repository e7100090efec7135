/*
 * Builds the report form in code, wires it to its reporting component and adds the ways to reach
 * it. BuildUserReportingOverlay makes one root canvas with three hidden children, the form, the
 * progress popup and the error popup, then puts the component on the root and hands it references
 * to the parts. RegisterUserReporting builds that canvas in the persistent scene at once and
 * registers an extension that later adds a report button to the starter scene. Button and overlay
 * can live in different scenes, so the button holds the component by a Ref that it checks at each
 * tap.
 */
#include "support/UserReportingOverlay.h"

#include "core/InitialLoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"
#include "support/MuseumUserReportingScript.h"
#include "support/ReportCategoryDropdown.h"

#include <string>

namespace Zorva {

namespace {

// Material icons.
constexpr char32_t IconBugReport = 0xE868;
constexpr char32_t IconErrorOutline = 0xE001;

constexpr Color Dimmed = Color::Black().WithAlpha(0.55f);
constexpr float ThumbnailHeight = 560;
constexpr float FieldRadius = 30;
constexpr float RimWidth = 3;
constexpr float MenuRowHeight = 220;
constexpr size_t SummaryLimit = 200;
constexpr size_t DescriptionLimit = 2000;

// The order sets the option indices; index 0, the first term, is the one chosen when the form is
// built.
constexpr const char* CategoryTerms[] = {
    "UserReporting Category Problem",
    "UserReporting Category Content",
    "UserReporting Category Suggestion",
    "UserReporting Category Other",
};

// A layer over the whole screen that keeps one card in its middle.
GameObject& MakeCentredLayer(GameObject& root, std::string name, Color dim) {
    auto& layer = Widgets::MakeScrim(root, std::move(name), dim);
    // Without stretching, the card keeps the width that MakeCentredCard asks for instead of
    // filling the layer.
    Ui::MakeColumn(layer, 0, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    return layer;
}

GameObject& MakeCentredCard(GameObject& layer, float width, const Widgets::CardStyle& style) {
    auto& card = Widgets::MakeCard(layer, "Card", style);
    Ui::LayoutOf(card).SetPreferredWidth(width);
    return card;
}

// The category drop-down on the card, with its list of options over the whole form.
ReportCategoryDropdown& MakeCategoryDropdown(GameObject& card, GameObject& form) {
    auto& slot = card.CreateChild("CategorySlot");
    Ui::LayoutOf(slot).SetPreferredHeight(Theme::ControlHeight);
    Ui::MakeImage(slot, Theme::Rim, FieldRadius);
    // The rim colour fills the slot and the face lies 3 units inside it, which leaves a border of
    // that width. The face's radius is 30 - 3 = 27, so that its corners run parallel to the rim's.
    auto& object = Ui::MakeFill(slot, "CategoryDropdown", RimWidth);
    auto& faceImage = Ui::MakeImage(object, Theme::FieldFace, FieldRadius - RimWidth);
    auto& face = object.AddComponent<Button>();
    face.TargetGraphic = &faceImage;
    auto& label = Ui::MakeFill(object, "Label");
    Ui::SetInsets(label, {.Left = 36, .Right = 112});
    auto& caption = Ui::MakeText(label, "", Theme::FieldText);
    // Neither the caption nor the arrow takes raycasts, so a tap on them falls through to the face
    // and its button.
    caption.SetRaycastTarget(false);
    Ui::MakeIcon(object, "Arrow", {1, 0.5f}, {-36, 0}, 80, Icons::ExpandMore, Theme::Muted)
        .SetRaycastTarget(false);

    // The list hangs under the form and not under the card, so that its layer can cover the whole
    // form and the card's column does not lay it out as one more row.
    auto& list = MakeCentredLayer(form, "CategoryList", Color::Black().WithAlpha(0.35f));
    auto& listCard = MakeCentredCard(list, Theme::CardWidth - 80, {.Spacing = 12});
    Widgets::MakeSectionTitle(listCard, "Title", "UserReporting CategoryTitle");
    auto& dropdown = object.AddComponent<ReportCategoryDropdown>();
    const Widgets::ButtonStyle optionStyle{Theme::SoftFace,
                                           Theme::ButtonLabel.WithInk(Theme::Night).WithSize(42),
                                           Theme::ControlHeight, Theme::ControlRadius};
    // Term and button are appended together because the drop-down uses a button's position as the
    // index of its term: tapping "Option2" chooses CategoryTerms[2].
    for (size_t i = 0; i < std::size(CategoryTerms); ++i) {
        auto& option =
            Widgets::MakePrimaryButton(listCard, "Option" + std::to_string(i), CategoryTerms[i], optionStyle);
        dropdown.OptionTerms.emplace_back(CategoryTerms[i]);
        dropdown.OptionButtons.emplace_back(option);
    }
    list.SetActive(false);
    dropdown.Face = &face;
    dropdown.CaptionText = &caption;
    dropdown.OptionList = &list;
    // Comes after the terms and the caption are wired, because ShowValue draws nothing while
    // either is missing.
    dropdown.SetValueWithoutNotify(0);
    return dropdown;
}

// Two buttons side by side, sharing the width.
void MakeHalf(Button& button) {
    // With a preferred width of 0 and equal flexible shares, the length of a label has no say:
    // each button gets half of what the row has left after its spacing.
    auto& size = Ui::LayoutOf(button.Owner());
    size.SetPreferredWidth(0);
    size.SetFlexibleWidth(1);
}

} // namespace

MuseumUserReportingScript& BuildUserReportingOverlay(Scene& scene) {
    auto& root = Ui::MakeCanvas(scene, "UserReporting", UserReportingSortingOrder).Owner();

    // The form: one card over the dimmed screen.
    auto& form = MakeCentredLayer(root, "UserReportForm", Dimmed);
    auto& card = MakeCentredCard(form, Theme::CardWidth, {.Spacing = 24});
    Widgets::MakeSectionTitle(card, "Title", "UserReporting Title");
    auto& hint = Widgets::MakeTermText(card, "Hint", "UserReporting Hint", Theme::Hint);
    Ui::LayoutOf(hint.Owner()).SetMinHeight(96);
    auto& frame = card.CreateChild("ThumbnailFrame");
    Ui::LayoutOf(frame).SetPreferredHeight(ThumbnailHeight);
    Ui::MakeImage(frame, Theme::SoftFace, 28);
    auto& thumbnail = Ui::MakeImage(Ui::MakeFill(frame, "ThumbnailViewer", 16), Color::White());
    // The frame's height is fixed whatever the shape of the screen, so the screenshot is fitted
    // inside it and not stretched.
    thumbnail.SetPreserveAspect(true);
    thumbnail.SetRaycastTarget(false);
    auto& category = MakeCategoryDropdown(card, form);
    auto& summary = Widgets::MakeTextField(card, "SummarySlot", "SummaryInput",
                                           "UserReporting SummaryPlaceholder", InputContentType::Standard);
    summary.CharacterLimit = SummaryLimit;
    auto& description =
        Widgets::MakeTextField(card, "DescriptionSlot", "DescriptionInput",
                               "UserReporting DescriptionPlaceholder", InputContentType::Standard);
    description.CharacterLimit = DescriptionLimit;
    auto& buttons = card.CreateChild("Buttons");
    Ui::LayoutOf(buttons).SetPreferredHeight(Theme::ControlHeight);
    Ui::MakeRow(buttons, 24);
    auto& cancel = Widgets::MakeSecondaryButton(buttons, "CancelButton", "UserReporting Cancel");
    auto& submit = Widgets::MakePrimaryButton(buttons, "SubmitButton", "UserReporting Submit");
    MakeHalf(cancel);
    MakeHalf(submit);
    // The option list goes over the card.
    if (GameObject* list = form.Find("CategoryList"))
        list->SetAsLastSibling();
    // Built hidden, like the two popups below, so the overlay shows nothing until a report is
    // under way.
    form.SetActive(false);

    // While the report travels: its progress as a percentage.
    auto& submitting = MakeCentredLayer(root, "SubmittingPopup", Dimmed);
    auto& submittingCard = MakeCentredCard(
        submitting, 720, {.Inside = {48, 48, 56, 48}, .Spacing = 24, .Align = Alignment::UpperCenter});
    Ui::MakeIcon(submittingCard, "Icon", {0.5f, 0.5f}, {0, 0}, 130, Icons::Hourglass, Theme::Night)
        .SetRaycastTarget(false);
    Widgets::MakeTermText(submittingCard, "Label", "UserReporting Submitting",
                          Theme::SectionTitle.WithSize(44).WithAlign(Alignment::MiddleCenter));
    auto& progress = Widgets::MakeLabel(submittingCard, "ProgressText", "",
                                        Theme::ScreenTitle.WithSize(64).WithAlign(Alignment::MiddleCenter));
    // Holds the line's place while the text is still empty, so that the card need not grow when
    // the first percentage arrives.
    Ui::LayoutOf(progress.Owner()).SetMinHeight(90);
    submitting.SetActive(false);

    // A failed upload: a card in the middle that lets taps around it through.
    auto& error = Ui::MakeObject(root, "ErrorPopup", {0.5f, 0.5f}, {0, 0}, {Theme::CardWidth, 420});
    Ui::MakeColumn(error, 0, {}, Alignment::MiddleCenter);
    auto& errorCard = Widgets::MakeCard(
        error, "Card",
        {.Face = Theme::Night, .Inside = {56, 56, 56, 56}, .Spacing = 24, .Align = Alignment::UpperCenter});
    Ui::MakeIcon(errorCard, "Icon", {0.5f, 0.5f}, {0, 0}, 120, IconErrorOutline, Theme::Accent)
        .SetRaycastTarget(false);
    Widgets::MakeTermText(
        errorCard, "Message", "UserReporting Error",
        Theme::Body.WithSize(44).WithInk(Color::White()).WithAlign(Alignment::MiddleCenter));
    error.SetActive(false);

    // The component sits on the root and not on the form, so switching the form off does not
    // switch off the component that has to bring it back.
    auto& reporting = root.AddComponent<MuseumUserReportingScript>();
    reporting.CategoryDropdown = &category;
    reporting.SummaryInput = &summary;
    reporting.DescriptionInput = &description;
    reporting.ThumbnailViewer = &thumbnail;
    reporting.ProgressText = &progress;
    reporting.UserReportForm = &form;
    reporting.SubmittingPopup = &submitting;
    reporting.ErrorPopup = &error;
    // This and the platform replace the component's own defaults, which are no hotkey and the
    // Default platform. UserReportButton stays unset here; AddUserReportButton fills it in.
    reporting.IsHotkeyEnabled = true;
    reporting.UserReportingPlatform = UserReportingPlatformType::Async;
    cancel.OnClick.Subscribe(&reporting, [&reporting] { reporting.CancelUserReport(); });
    submit.OnClick.Subscribe(&reporting, [&reporting] { reporting.SubmitUserReport(); });
    return reporting;
}

Button& AddUserReportButton(GameObject& parent, MuseumUserReportingScript& reporting) {
    auto& button = Widgets::MakeMenuRow(parent, "UserReportButton", IconBugReport, "UserReporting Button",
                                        "UserReporting ButtonCaption");
    // A Ref and not a plain reference: the row and the component can be in different scenes, so
    // each tap looks the component up and does nothing when it is gone.
    Ref<MuseumUserReportingScript> target(reporting);
    button.OnClick.Subscribe(&button, [target] {
        if (MuseumUserReportingScript* script = target.Get())
            script->CreateUserReport();
    });
    // The component remembers one button, so a row added later takes the place of the earlier one
    // here. The earlier row's own handler is not affected.
    reporting.UserReportButton = &button;
    return button;
}

void RegisterUserReporting(Runtime& runtime) {
    SceneManager& scenes = runtime.Scenes();
    // The overlay is built right away, while the extension below works on the scene it is handed
    // and looks the component up again at that point.
    Ref<MuseumUserReportingScript> reporting(BuildUserReportingOverlay(scenes.PersistentScene()));
    scenes.Extend(InitialLoading::StarterScene, [reporting](Scene& scene) {
        MuseumUserReportingScript* script = reporting.Get();
        // Both lookups go by object name. When the tab, its "Content" or the component is missing,
        // the scene simply gets no row.
        GameObject* tab = scene.Find("ProfileTabView");
        GameObject* profile = tab ? tab->Find("Content") : nullptr;
        if (!script || !profile)
            return;
        // At the foot of the tab, whatever the tab's own screens put above it.
        GameObject& row = AddUserReportButton(*profile, *script).Owner();
        // Taken out of the tab's layout first, so that the placement on the next line holds:
        // bottom centre, 48 units up, CardWidth wide and 220 high.
        Ui::KeepOutOfLayout(row);
        row.Transform().SetAnchor({0.5f, 0}, {0, 48}, {Theme::CardWidth, MenuRowHeight});
    });
}

} // namespace Zorva
