#pragma once

#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;
class Image;
class Text;
struct AccountEntity;

// One issue of the publication: its cover and title; a tap opens it in the online viewer, signed in
// with the member's token and number. It can be tapped only while the app is online.
class PelnorButtonScript : public Component {
public:
    std::string _myPdfUrl;
    std::string _myOnlineViewerUrl;
    Ref<Button> _myButton;
    // The issue's title and its cover picture.
    Ref<Text> _myTitle;
    Ref<Image> _myCover;

    static constexpr float CoverFadeSeconds = 1.0f;

    void SetPelnorButtonOptions(const PelnorFeedDataEntity& issue);
    void MyButtonClicked();
    void OnNetworkStatusChanged(bool isConnected, int networkStatus);

    // The viewer's address with the source, the account's token and its member number appended, the
    // values escaped. Without an account (or a token) only the source is appended.
    static std::string ViewerUrl(const std::string& viewerUrl, const AccountEntity* account);

protected:
    void Start() override;
};

} // namespace Zorva
