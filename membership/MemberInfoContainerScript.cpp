/*
 * Fills the member card from profile updates. Start subscribes and hides the card; an update for
 * an active member shows it and writes the name, type, expiration and number, then passes the
 * barcode to ShowBarcode, which has it encoded and sets the picture in a callback. Missing profile
 * parts become empty text, or "None" for a blank type.
 */
#include "membership/MemberInfoContainerScript.h"

#include "core/Terms.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/MemberNameLines.h"
#include "membership/ProfileUser.h"
#include "platform/base/TextBlanks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IBarcodeEncoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zorva {

void MemberInfoContainerScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool active) {
                OnProfileUpdated(profile, active);
            });
    // The subscription made above still has to reach the hidden card, as OnProfileUpdated is what
    // shows it.
    Owner().SetActive(false);
}

void MemberInfoContainerScript::OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile,
                                                 bool isActiveMembership) {
    // A later profile of someone else leaves the card as it is; the guest card takes over the screen.
    if (!isActiveMembership)
        return;
    Owner().SetActive(true);
    const ProfileUser user = ProfileUser::Find(profile.get());
    // Borrowed from the profile, and null when there is no profile or no membership; the fields
    // below test it.
    const MembershipEntity* membership = profile ? profile->Membership.get() : nullptr;
    if (Text* name = _memberNameText.Get())
        name->SetText(user.Contact ? MemberNameLines::BreakAtFirstBlank(user.Contact->FullName()) : "");
    if (Text* type = _membershipTypeText.Get()) {
        std::string level = MainViewManagerScript::FormatMemberType(membership);
        type->SetText(IsBlank(level) ? "None" : level);
    }
    if (Text* expiration = _membershipExpirationText.Get()) {
        // The format has no leading zeros: 5 March 2030 becomes 3/5/2030.
        expiration->SetText(membership
                                ? ReplacePlaceholder(TranslateOrEmpty("MainView MemberCard ExpirationDate"),
                                                     "{ExpirationDate}",
                                                     membership->ExpirationDate.ToString("M/d/yyyy"))
                                : "");
    }
    if (Text* number = _memberNumberText.Get())
        number->SetText(membership ? membership->MemberNumber.Text() : "");
    ShowBarcode(user.Member ? user.Member->Barcode.Text() : "");
}

void MemberInfoContainerScript::ShowBarcode(const std::string& barcode) {
    Image* holder = _memberNumberBarcodeHolder.Get();
    if (!holder)
        return;
    // A refresh with the same code keeps the picture, so the card does not shrink and grow again.
    if (barcode == _shownBarcode && (holder->GetSprite() || barcode.empty()))
        return;
    // Also reached with an unchanged code that has no picture yet, so a refresh tries the encoding
    // again.
    _shownBarcode = barcode;
    // The old picture goes at once: it may be of another member.
    holder->SetSprite(nullptr);
    if (barcode.empty())
        return;
    // The picture arrives through a callback, so the image is held as a Ref and checked there; a
    // null picture leaves the holder empty.
    GetRuntime().Services().Get<IBarcodeEncoder>().Encode(
        {.Text = barcode, .Symbology = BarcodeSymbology::Code128},
        [image = Ref<Image>(holder)](PicturePtr picture) {
            if (Image* shown = image.Get(); shown && picture)
                shown->SetSprite(std::move(picture));
        },
        LifeTokenOf());
}

} // namespace Zorva
