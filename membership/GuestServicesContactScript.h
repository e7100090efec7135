#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Zorva {

// A button of the calls tab that reaches guest services. When it first becomes active it reads its
// destination from a setting (its fallback when the setting is not stored); a tap closes the calls tab
// and hands the destination to the phone or the mail program.
class GuestServicesContactScript : public Component {
public:
    void OnContactClicked();
    const std::string& Destination() const { return _destination; }

protected:
    explicit GuestServicesContactScript(const char* setting) : _setting(setting) {}
    void Start() override;

    // The destination configured on the button.
    virtual const std::string& Fallback() const = 0;
    // The destination as the action takes it.
    virtual std::string Prepare(const std::string& destination) const { return destination; }
    virtual void Contact(const std::string& destination) = 0;

private:
    const char* _setting;
    std::string _destination;
};

// Phones guest services: "tel://" and the digits of the number.
class GuestServicesPhoneScript : public GuestServicesContactScript {
public:
    std::string _myDefaultPhoneNumber;

protected:
    using GuestServicesContactScript::GuestServicesContactScript;
    const std::string& Fallback() const override { return _myDefaultPhoneNumber; }
    std::string Prepare(const std::string& number) const override;
    void Contact(const std::string& digits) override;
};

// Mails guest services, with the subject and body of the app's contact mail.
class GuestServicesEmailScript : public GuestServicesContactScript {
public:
    std::string _myDefaultEmail;

protected:
    using GuestServicesContactScript::GuestServicesContactScript;
    const std::string& Fallback() const override { return _myDefaultEmail; }
    void Contact(const std::string& address) override;
};

} // namespace Zorva
