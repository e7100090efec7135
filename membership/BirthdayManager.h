#pragma once

#include "entities/account/ContactEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/time/DateTime.h"

#include <optional>

namespace Zorva {

class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Text;

// The birthday reward: it greets the member, asks once for their date of birth and saves it to their
// contact on the service, then counts the Earth's orbits since then and the days to the next
// birthday (the Earth travelling round the Sun to it), or wishes a happy birthday on the day, beside
// a discount code to scan.
class BirthdayManager : public Component {
public:
    static constexpr const char* ValidatedTrigger = "BirthdayValidated";
    static constexpr const char* TodayIsBirthdayTrigger = "TodayIsBirthday";
    static constexpr const char* DaysUntilTrigger = "ShowDaysUntilBirthday";
    static constexpr float EarthTurnDelay = 0.4f;
    static constexpr float EarthTurnSeconds = 4;

    Ref<GameObject> _dateEntryPanel;
    Ref<Text> _promptText;
    Ref<InputField> _monthField;
    Ref<InputField> _dayField;
    Ref<InputField> _yearField;
    Ref<Text> _validationMessage;
    Ref<Button> _submitButton;
    Ref<Text> _yearsOrbitsText;
    Ref<Text> _birthdayCheckBackSoonText;
    Ref<Text> _sunOrbitsText;
    Ref<Image> _discountCodeImage;
    Ref<Animator> _animator;
    Ref<GameObject> _earthOrbitImage;

    void OnSubmitClicked();
    // Called by the scene's animations.
    void OnShowDaysRemainingSection();
    void OnShowEarthRotation();
    void OnShowDaysUntilBirthdayAnimationComplete() {}

    const std::optional<DateTime>& BirthDate() const { return _birthDate; }

protected:
    void Start() override;

private:
    void ShowDiscountCode();
    void ShowDateEntry();
    void ShowValidatedSection();
    void SetTrigger(const char* trigger);
    int DaysUntilBirthday() const;

    std::optional<DateTime> _birthDate;
    // Null when the stored profile does not hold the member and their contact.
    std::optional<ContactEntity> _registeredUser;
};

} // namespace Zorva
