/*
 * Runs the birthday reward screen. At the start it either asks for the date of birth or, if one is
 * stored and marked as validated, goes straight to the result; a valid entry leads to the same
 * result. From there separate steps show the days remaining and turn the Earth. They all work from
 * the one birth date kept here, which has to be set before the result is shown, and animator
 * triggers move the screen from section to section.
 */
#include "membership/BirthdayManager.h"

#include "core/Terms.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/BirthdayDate.h"
#include "membership/ProfileUser.h"
#include "platform/base/Log.h"
#include "platform/base/TextBlanks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IBarcodeEncoder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

namespace {

void Show(const Ref<Text>& text, const std::string& value) {
    if (Text* shown = text.Get())
        shown->SetText(value);
}

// A term with its placeholders filled in; empty when the term has no text.
std::string Filled(const char* term, std::initializer_list<std::pair<const char*, std::string>> values) {
    std::string text = TranslateOrEmpty(term);
    for (const auto& [placeholder, value] : values)
        text = ReplacePlaceholder(text, placeholder, value);
    return text;
}

// A field that isn't assigned reads as empty, which the check then refuses as not a number.
std::string FieldText(const Ref<InputField>& field) {
    const InputField* shown = field.Get();
    return shown ? shown->GetText() : std::string();
}

} // namespace

// The entry panel is hidden before anything is looked up, so each early return leaves the screen
// in a defined state.
void BirthdayManager::Start() {
    if (Button* submit = _submitButton.Get())
        submit->OnClick.Subscribe(this, [this] { OnSubmitClicked(); });
    Show(_validationMessage, "");
    if (GameObject* panel = _dateEntryPanel.Get())
        panel->SetActive(false);

    auto* controller = MainViewManagerScript::Instance();
    const std::shared_ptr<ProfileEntity> profile = controller ? controller->GetProfile() : nullptr;
    const ProfileUser user = ProfileUser::Find(profile.get());
    // The contact is copied, so it stays valid after the profile is released at the end of this
    // method.
    if (user.Member && user.Contact)
        _registeredUser = *user.Contact;
    // Comes before the contact check, so the discount code appears even when there is nobody to
    // greet.
    ShowDiscountCode();
    if (!_registeredUser) {
        // Nobody to greet: the entry stays closed, as nothing could be saved.
        Log::Warning("The birthday reward finds no member contact in the stored profile");
        return;
    }
    // The stored birthday alone isn't enough: without the mark the user is asked to enter the date
    // again.
    const bool validated = controller && controller->GetPreference<bool>("UserBirthdayValidated", false);
    if (!_registeredUser->Birthday || !validated) {
        ShowDateEntry();
        return;
    }
    // Has to be set first, as ShowValidatedSection dereferences it.
    _birthDate = _registeredUser->Birthday;
    ShowValidatedSection();
}

void BirthdayManager::ShowDiscountCode() {
    Image* image = _discountCodeImage.Get();
    auto* controller = MainViewManagerScript::Instance();
    if (!image || !controller)
        return;
    const std::string code = controller->GetPreference<std::string>("BirthdayDiscountCode", "");
    if (code.empty())
        return;
    // The picture may arrive after this method has returned, so the callback holds a Ref to the
    // image and the request is tied to this component's life. A null picture leaves the image as
    // it was.
    GetRuntime().Services().Get<IBarcodeEncoder>().Encode(
        {.Text = code},
        [image = Ref<Image>(image)](PicturePtr picture) {
            if (Image* shown = image.Get(); shown && picture)
                shown->SetSprite(std::move(picture));
        },
        LifeTokenOf());
}

// Needs a registered contact, whose first name goes into the prompt; Start calls it only after
// checking for one.
void BirthdayManager::ShowDateEntry() {
    if (GameObject* panel = _dateEntryPanel.Get())
        panel->SetActive(true);
    Show(_promptText,
         Filled("BirthdayReward Scene WhenBorn", {{"{fname}", _registeredUser->FirstName.Text()}}));
}

void BirthdayManager::OnSubmitClicked() {
    // Clears the message of an earlier attempt, so that it doesn't stay beside an entry that now
    // passes.
    Show(_validationMessage, "");
    const BirthdayDate::Entry entry = BirthdayDate::Check(FieldText(_monthField), FieldText(_dayField),
                                                          FieldText(_yearField), DateTime::Now());
    if (!entry.Date) {
        Show(_validationMessage, entry.Message);
        // The panel stays open with the typed values, ready for another try.
        return;
    }
    _birthDate = entry.Date;
    auto* controller = MainViewManagerScript::Instance();
    if (controller && _registeredUser) {
        // Set before the service answers: the save is not confirmed.
        controller->SetPreference("UserBirthdayValidated", true);
        controller->UpdateContactBirthday(_registeredUser->ContactId, *_birthDate);
    }
    // Shown at once, without waiting for the contact update to be answered.
    ShowValidatedSection();
}

int BirthdayManager::DaysUntilBirthday() const {
    return _birthDate ? BirthdayDate::DaysUntilBirthday(*_birthDate, DateTime::Today()) : 0;
}

// Needs the birth date; both callers set it just before. It closes the entry panel and writes the
// orbit count, with a different wording when no days are left.
void BirthdayManager::ShowValidatedSection() {
    SetTrigger(ValidatedTrigger);
    if (GameObject* panel = _dateEntryPanel.Get())
        panel->SetActive(false);
    const std::string orbits =
        BirthdayDate::FormatOrbitCount(BirthdayDate::OrbitCount(*_birthDate, DateTime::Now()));
    const char* term = DaysUntilBirthday() == 0 ? "BirthdayReward Scene OrbitCalculation HappyBirthday"
                                                : "BirthdayReward Scene OrbitCalculation";
    Show(_yearsOrbitsText, Filled(term, {{"{orbitTimes}", orbits}}));
}

void BirthdayManager::OnShowDaysRemainingSection() {
    const int days = DaysUntilBirthday();
    // On the birthday only the trigger changes, so the greeting written by ShowValidatedSection
    // stays in place.
    if (days <= 0) {
        SetTrigger(TodayIsBirthdayTrigger);
        return;
    }
    const std::string d = std::to_string(days);
    const std::string firstName =
        _registeredUser ? TrimBlanks(_registeredUser->FirstName.Text()) : std::string();
    // Replaces the orbit count in the same text object.
    Show(_yearsOrbitsText, Filled("BirthdayReward Scene BirthdayDaysRemaining", {{"{days}", d}}));
    Show(_birthdayCheckBackSoonText,
         Filled("BirthdayReward Scene Birthday Message", {{"{fname}", firstName}, {"{days}", d}}));
    Show(_sunOrbitsText, Filled("BirthdayReward Scene SunOrbits", {{"{days}", d}}));
    // Fired once the texts are in place, so the section doesn't open with old ones.
    SetTrigger(DaysUntilTrigger);
}

// The fewer days remain, the further the Earth turns: from near 0 just after a birthday to a full
// -360 degrees on the day. The tween is owned by this component.
void BirthdayManager::OnShowEarthRotation() {
    GameObject* earth = _earthOrbitImage.Get();
    if (!earth)
        return;
    Tweens::Of(GetRuntime())
        .Rotate(*earth, BirthdayDate::EarthAngle(DaysUntilBirthday()), EarthTurnSeconds)
        .SetDelay(EarthTurnDelay)
        .SetOwner(*this);
}

// Without an animator the texts and panels still change; only the animation is left out.
void BirthdayManager::SetTrigger(const char* trigger) {
    if (Animator* animator = _animator.Get())
        animator->SetTrigger(trigger);
}

} // namespace Zorva
