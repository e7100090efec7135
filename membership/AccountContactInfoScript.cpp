/*
 * Shows the signed-in person's contact and membership details and keeps them current. Two sources
 * lead to the same drawing method: a profile event from the main controller brings a profile
 * along, while a language change has one put together from the stored preferences. The drawing
 * method first settles whether there is an account with a contact, then whether there is a
 * membership, and hides the membership lines if either is missing.
 */
#include "membership/AccountContactInfoScript.h"

#include "core/Terms.h"
#include "entities/account/EnumNames.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/ProfileUser.h"
#include "platform/base/Log.h"
#include "platform/base/TextBlanks.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Text.h"

namespace Zorva {

namespace {

// A term's text with one placeholder filled in; empty when the term has no text.
std::string Filled(const char* term, const char* placeholder, const std::string& value) {
    return ReplacePlaceholder(TranslateOrEmpty(term), placeholder, value);
}

// A text that isn't assigned is skipped, so a layout may leave out some of the lines.
void Set(const Ref<Text>& text, const std::string& value) {
    if (Text* shown = text.Get())
        shown->SetText(value);
}

} // namespace

// Only subscribes and draws nothing, so the texts keep their initial content until the first
// event.
void AccountContactInfoScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool active) {
                UpdateProfileInfo(profile, active);
            });
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] { UpdateProfileInfo(StoredProfile(), false); });
}

// Gives the stored records the shape of a delivered profile, so that UpdateProfileInfo needs no
// second path. Without a controller it returns null.
std::shared_ptr<ProfileEntity> AccountContactInfoScript::StoredProfile() const {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return nullptr;
    auto profile = std::make_shared<ProfileEntity>();
    // The list gets its one entry even if no account is stored; that entry is then null.
    profile->Accounts.push_back(
        controller->GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr));
    profile->Membership = controller->GetPreference<std::shared_ptr<MembershipEntity>>("Membership", nullptr);
    // The contacts are copied out of the stored list, so the new profile doesn't share it; with
    // nothing stored the list stays empty.
    if (auto contacts =
            controller->GetPreference<std::shared_ptr<std::vector<ContactEntity>>>("Contacts", nullptr))
        profile->Contacts = *contacts;
    return profile;
}

void AccountContactInfoScript::UpdateProfileInfo(const std::shared_ptr<ProfileEntity>& profile, bool) {
    const ProfileUser user = ProfileUser::Find(profile.get());
    if (!user.Account || !user.Contact) {
        Log::Info("Profile is incomplete. Unable to continue...");
        // The name line carries the notice, and the other lines are cleared so that nothing of an
        // earlier profile remains.
        Set(_accountName, IncompleteProfileText);
        Set(_accountEmail, "");
        ShowMembershipTexts(false);
        return;
    }
    Set(_accountName, user.Contact->FullNameWithPrefixSuffix());
    Set(_accountEmail, user.Contact->Email.Text());
    const MembershipEntity* membership = profile->Membership.get();
    if (!membership) {
        ShowMembershipTexts(false);
        return;
    }
    std::string level = MainViewManagerScript::FormatMemberType(membership);
    // The date is written month first whatever the language: 5 March 2031 becomes 3/5/2031.
    Set(_membershipExpiration, Filled("MainView Profile AccountInfo MembershipExpiration", "{ExpirationDate}",
                                      membership->ExpirationDate.ToString("M/d/yyyy")));
    Set(_membershipNumber, Filled("MainView Profile AccountInfo MembershipNumber", "{MemberNumber}",
                                  membership->MemberNumber.Text()));
    // A blank level would leave a label with nothing behind it, so the word "None" stands in.
    Set(_membershipType, Filled("MainView Profile AccountInfo MembershipType", "{MembershipType}",
                                IsBlank(level) ? "None" : level));
    Set(_membershipStatus, Filled("MainView Profile AccountInfo MembershipStatus", "{MembershipStatus}",
                                  MembershipStatusName(membership->MembershipStatus)));
    ShowMembershipTexts(true);
}

// Clears the texts only when hiding. When showing it must leave them alone, because
// UpdateProfileInfo has filled them just before.
void AccountContactInfoScript::ShowMembershipTexts(bool shown) {
    for (const Ref<Text>* text :
         {&_membershipType, &_membershipNumber, &_membershipExpiration, &_membershipStatus}) {
        if (Text* line = text->Get()) {
            if (!shown)
                line->SetText("");
            line->Owner().SetActive(shown);
        }
    }
}

} // namespace Zorva
