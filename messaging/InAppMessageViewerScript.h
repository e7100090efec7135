#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;
class GameObject;
class RecyclingScrollList;
class ScrollListRow;
class Text;
struct InAppMessageEntity;

// One message, open over the inbox: its title, date and subtitle, its picture, its text (HTML made
// plain) in a scrolling box, and a button to the page it links to.
class InAppMessageViewerScript : public Component {
public:
    Ref<Text> _myMessageTitle;
    Ref<Text> _myMessageSubtitle;
    Ref<Text> _myMessageDate;
    Ref<RecyclingScrollList> _myMessageTextScrollview;
    Ref<GameObject> _myMessageImageHolder;
    Ref<Button> _myButton;
    Ref<Text> _myButtonLabel;
    Ref<Button> _myBkgCloseMessageButton;
    Ref<Button> _myCloseMessageButton;
    std::string _myButtonLink;

    // The template of the text's one row in the scrolling box.
    static constexpr const char* TextRowTemplate = "MessageText";
    static constexpr float PictureFadeSeconds = 1.0f;

    void SetupMessageDetails(const InAppMessageEntity& message);
    void ActivateMe();
    void DeactivateMe();
    // 1 opens the viewer; anything else closes it.
    void OnActivateDeactivateMe(int request);
    // A document (".pdf") is not opened; any other address opens in the browser.
    void ShowLinkedContent(const std::string& url);
    void OpenBrowser(const std::string& url);

    // The plain text the box shows.
    const std::string& MessageText() const { return _myMessageText; }

protected:
    void Start() override;

private:
    ScrollListRow* TextRow(RecyclingScrollList& list, int index);

    std::string _myMessageText;
};

// Builds the inside of the text's row of the scrolling box.
void BuildInAppMessageTextRow(GameObject& row);

} // namespace Zorva
