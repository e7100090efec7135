/*
 * Assembles the inbox inside the messages panel of the main scene: a toolbar, the message list
 * with its empty note, and the viewer over both. RegisterInAppMessagingTab hands the builder to
 * the scene manager, and the builder creates the objects first and then gives the scripts their
 * references. The scripts find some parts by object, child or template name, so those names and
 * the places of the components must stay in step with the scripts.
 */
#include "messaging/InAppMessagingTab.h"

#include "mainview/OverlayStyle.h"
#include "messaging/InAppMessageListHolderScript.h"
#include "messaging/InAppMessageShortViewPreFabScript.h"
#include "messaging/InAppMessageViewerScript.h"
#include "messaging/InAppMessagingTabViewScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

using namespace OverlayStyle;

constexpr const char* MessagesPanel = "MessagesTabView";
// Matches the height BuildInAppMessageRow gives its rows, so the list's estimate agrees with the
// real size.
constexpr float RowHeight = 196;
constexpr float PictureHeight = 440;

// Above the list: how to refresh it, and the undo button.
Button& BuildToolbar(GameObject& content) {
    auto& bar = content.CreateChild("InboxToolbar");
    Ui::LayoutOf(bar).SetPreferredHeight(108);
    // Without stretching, the undo button keeps its own height of 96 in the bar of 108.
    Ui::MakeRow(bar, 20, {}, Alignment::MiddleLeft).SetStretchChildren(false);
    auto& hint = Widgets::MakeTermText(bar, "PullHint", "InAppMessages PullHint", Theme::Hint);
    // The hint takes all spare width, which pushes the undo button to the right end.
    Ui::LayoutOf(hint.Owner()).SetFlexibleWidth(1);
    auto& undoObject = bar.CreateChild("UndoButton");
    Ui::LayoutOf(undoObject).SetPreferredSize({250, 96});
    auto& face = Ui::MakeImage(undoObject, Theme::SoftFace, 48);
    auto& undo = undoObject.AddComponent<Button>();
    undo.TargetGraphic = &face;
    // Icon and label sit in a row of their own that fills the button, so they are centred together
    // as a pair.
    auto& row = Ui::MakeFill(undoObject, "Row");
    Ui::MakeRow(row, 10, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    auto& icon = Ui::MakeIcon(row, "Icon", {0.5f, 0.5f}, {0, 0}, 52, Icons::Undo, Night);
    Ui::LayoutOf(icon.Owner()).SetPreferredSize({52, 52});
    Widgets::MakeTermText(row, "Label", "InAppMessages Undo",
                          Theme::ButtonLabel.WithSize(38).WithInk(Night).WithAlign(Alignment::MiddleLeft))
        .SetWrap(false);
    return undo;
}

// The open message, over the list: a dimmed background that closes it, and a card.
InAppMessageViewerScript& BuildViewer(GameObject& content) {
    auto& viewer = Ui::MakeFill(content, "MessageViewer");
    // The viewer has to cover the whole content, so the content's column must not give it a slot
    // below the list.
    Ui::KeepOutOfLayout(viewer);
    auto& background = Widgets::MakeScrim(viewer, "MessageViewerBackground", Theme::Paper.WithAlpha(0.92f));
    auto& backgroundButton = background.AddComponent<Button>();
    backgroundButton.TargetGraphic = background.GetComponent<Image>();
    // A white tint leaves the colour as it is, so the background does not flash when tapped to
    // close.
    backgroundButton.PressedTint = Color::White();

    auto& card = Widgets::MakeCard(viewer, "MessageCard", {.Inside = {48, 48, 40, 40}, .Spacing = 18});
    Ui::SetInsets(card, {8, 8, 0, 40});
    auto& head = card.CreateChild("Head");
    Ui::LayoutOf(head).SetPreferredHeight(112);
    auto& date = Widgets::MakeLabel(head, "MessageDate", "", Theme::Caption);
    // The head has no layout of its own: the date is anchored to its left edge and the close
    // button to its right.
    date.Owner().Transform().SetAnchor({0, 0.5f}, {0, 0}, {600, 60});
    auto& closeObject = Ui::MakeObject(head, "MessageCloseButton", {1, 0.5f}, {0, 0}, {104, 104});
    auto& close = Ui::MakeIconButton(closeObject, Icons::Close, Night, Color::White(), 64);
    auto& title = Widgets::MakeLabel(card, "MessageTitle", "", Theme::ScreenTitle.WithSize(56));
    title.SetWrap(true);
    auto& subtitle =
        Widgets::MakeLabel(card, "MessageSubtitle", "", Theme::SectionTitle.WithSize(40).WithInk(Muted));

    auto& pictureHolder = card.CreateChild("MessageImage");
    Ui::LayoutOf(pictureHolder).SetPreferredHeight(PictureHeight);
    // The picture is a child of the holder because the viewer switches the holder on and off and
    // looks for the Image among its children.
    auto& picture = Ui::MakeImage(Ui::MakeFill(pictureHolder, "Picture"), Color::White(), 28);
    // The holder's height is fixed, so pictures of other proportions are fitted inside it rather
    // than distorted.
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    // Stays hidden until SetupMessageDetails has a loaded picture to show.
    pictureHolder.SetActive(false);

    // The link under the picture, so a long text never pushes it off the card.
    Button& link = Widgets::MakePrimaryButton(card, "MessageLinkButton", "InAppMessages OpenLink");
    // Hidden at first; SetupMessageDetails shows it for a message that has a link.
    link.Owner().SetActive(false);

    RecyclingScrollList& text = Widgets::MakeScrollList(card, "MessageTextScroll");
    // TextRow asks the list for its row by this same constant, and finds the child "Text" that the
    // builder makes.
    text.AddTemplate(InAppMessageViewerScript::TextRowTemplate, BuildInAppMessageTextRow);
    // Only an estimate: the viewer has the real height measured for each text.
    text.EstimatedRowHeight = 400;

    auto& script = viewer.AddComponent<InAppMessageViewerScript>();
    // The references must be in place before the script's Start, which skips close buttons it does
    // not have.
    script._myMessageTitle = &title;
    script._myMessageSubtitle = &subtitle;
    script._myMessageDate = &date;
    script._myMessageTextScrollview = &text;
    script._myMessageImageHolder = &pictureHolder;
    script._myButton = &link;
    // If the button has no child of this name, the reference stays null and the viewer leaves the
    // label alone.
    if (GameObject* label = link.Owner().Find("Label"))
        script._myButtonLabel = label->GetComponent<Text>();
    script._myBkgCloseMessageButton = &backgroundButton;
    script._myCloseMessageButton = &close;
    return script;
}

} // namespace

void BuildInAppMessagingTab(Scene& mainScene) {
    GameObject* panel = mainScene.Find(MessagesPanel);
    GameObject* content = panel ? panel->Find("Content") : nullptr;
    // Covers both a scene without the panel and a panel without "Content"; nothing has been built
    // yet, so the scene is left as it was.
    if (!content) {
        Log::Warning("The main scene has no messages panel: no inbox");
        return;
    }
    Ui::MakeColumn(*content, 16, {.Left = 40, .Right = 40, .Bottom = 24});
    Button& undo = BuildToolbar(*content);

    RecyclingScrollList& list = Widgets::MakeScrollList(*content, "InboxList");
    list.SetSpacing(4);
    list.EstimatedRowHeight = RowHeight;
    // The name must equal the holder's _myInAppMessageShortViewPreFab, by which OnGetItemByIndex
    // asks for new rows.
    list.AddTemplate("Message", BuildInAppMessageRow);
    // Belongs on the same object as the holder, whose Pull() looks there and would otherwise add
    // one itself.
    list.Owner().AddComponent<PullToRefresh>();
    auto& holder = list.Owner().AddComponent<InAppMessageListHolderScript>();

    // While the inbox is empty, a word in the middle (the list under it still pulls).
    auto& empty = Ui::MakeFill(list.Owner(), "EmptyInbox");
    // The note lies over the list's area and must not be laid out as one of its items.
    Ui::KeepOutOfLayout(empty);
    Ui::MakeColumn(empty, 24, {.Top = 260}, Alignment::UpperCenter).SetStretchChildren(false);
    auto& emptyIcon = Ui::MakeIcon(empty, "Icon", {0.5f, 0.5f}, {0, 0}, 150, Icons::Inbox, Theme::Rim);
    Ui::LayoutOf(emptyIcon.Owner()).SetPreferredSize({150, 150});
    Widgets::MakeTermText(empty, "Text", "InAppMessages Empty",
                          Theme::Body.WithInk(Muted).WithAlign(Alignment::MiddleCenter));
    // Hidden until the first UpdateInAppMessageList, so the inbox is not called empty before its
    // messages are known.
    empty.SetActive(false);
    holder._myEmptyInboxNote = &empty;

    // Built after the toolbar and the list, so that it comes later among the content's children
    // and lies over them.
    InAppMessageViewerScript& viewer = BuildViewer(*content);

    auto& tab = content->AddComponent<InAppMessagingTabViewScript>();
    // The tab gets the list and the viewer as objects, not as scripts, so it has to reach their
    // scripts through them.
    tab._myMessageShortViewHolder = &list.Owner();
    tab._myMessageViewer = &viewer.Owner();
    tab._myUnDeleteMessageButton = &undo;
}

void RegisterInAppMessagingTab(SceneManager& scenes) {
    // Nothing is built at this call; the scene name must match exactly for the builder to be run.
    scenes.Extend("ZorvaMainScene", BuildInAppMessagingTab);
}

} // namespace Zorva
