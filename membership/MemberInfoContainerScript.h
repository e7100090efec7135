#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Zorva {

class Image;
class Text;
struct ProfileEntity;

// The member card: the member's name, level, expiration and number, and their card's barcode. It is
// hidden until a profile of an active member arrives, and then shows it.
class MemberInfoContainerScript : public Component {
public:
    Ref<Text> _memberNameText;
    Ref<Text> _membershipTypeText;
    Ref<Text> _membershipExpirationText;
    Ref<Text> _memberNumberText;
    Ref<Image> _memberNumberBarcodeHolder;
    // The code the barcode picture shows (or is being made for).
    std::string _shownBarcode;

    void OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile, bool isActiveMembership);

protected:
    void Start() override;

private:
    void ShowBarcode(const std::string& barcode);
};

} // namespace Zorva
