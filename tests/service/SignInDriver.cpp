/*
 * Signs an account in over HTTP the way an app would: it asks for the code options, has a code
 * sent, reads that code from the outbox and verifies it. The service's operations all go through
 * Call, which checks the answer and parses it, while the outbox is a plain GET. The token from the
 * options answer has to be carried through sending and verifying. Problems are recorded as
 * non-fatal test failures, so a caller carries on with whatever value came back.
 */
#include "tests/service/SignInDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace Zorva::Testing {

using Json = SignInDriver::Json;

SignInDriver::SignInDriver(TestService& service) : _service(service), _client(service.Client()) {}

SignInDriver::~SignInDriver() = default;

// Gives null when there is no answer and a discarded value when the body is not JSON, without
// throwing. Calling value() on either one does throw.
Json SignInDriver::Call(const std::string& operation, const Json& body) {
    auto result = _client->Post("/api/" + operation + "?code=" + _service.Demo().ServiceKey, body.dump(),
                                "application/json");
    if (!result) {
        ADD_FAILURE() << operation << ": no answer";
        return Json();
    }
    EXPECT_EQ(result->status, 200) << operation;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8") << operation;
    return Json::parse(result->body, nullptr, false);
}

Json SignInDriver::Options(const std::string& email) {
    return Call("RequestValidationCodeOptions", {{"Email", email}});
}

// The address that receives the code goes into Email, and the account's own address into
// SenderEmail.
Json SignInDriver::Send(const std::string& accountEmail, const std::string& token, const std::string& toEmail,
                        const std::string& toPhone) {
    return Call("SendValidationCode", {{"Email", toEmail},
                                       {"AccountToken", token},
                                       {"SenderEmail", accountEmail},
                                       {"PhoneNumber", toPhone}});
}

Json SignInDriver::Verify(const std::string& email, const std::string& token, const std::string& code) {
    return Call("VerifyValidationCode",
                {{"Email", email}, {"AccountToken", token}, {"ValidationCode", code}});
}

Json SignInDriver::LoginByToken(const std::string& email, const std::string& accountToken,
                                const std::string& appToken) {
    return Call("LoginByZorvaToken",
                {{"Email", email}, {"AccountToken", accountToken}, {"AppToken", appToken}});
}

Json SignInDriver::Outbox() {
    auto result = _client->Get("/outbox");
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body, nullptr, false) : Json();
}

// Returns the first match, so it relies on the outbox listing the newest message first. Without a
// match it returns an empty object, on which value() still works.
Json SignInDriver::LatestMessage(const std::string& accountEmail) {
    for (const Json& message : Outbox()) {
        if (message.value("AccountEmail", "") == accountEmail) {
            return message;
        }
    }
    ADD_FAILURE() << "no message for " << accountEmail;
    return Json::object();
}

std::string SignInDriver::SendAndRead(const std::string& email, const std::string& token,
                                      const std::string& toEmail, const std::string& toPhone) {
    const Json sent = Send(email, token, toEmail, toPhone);
    // The default of -1 makes a missing ResponseCode fail instead of passing as 0.
    EXPECT_EQ(sent.value("ResponseCode", -1), 0) << sent.dump();
    // The lookup uses the account's e-mail, not the receiving address, so it also works for codes
    // sent to a phone or another address.
    return LatestMessage(email).value("Code", "");
}

Json SignInDriver::SignIn(const std::string& email) {
    const std::string token = Options(email).value("AccountToken", "");
    const Json answer = Verify(email, token, SendAndRead(email, token, email, ""));
    EXPECT_EQ(answer.value("ResponseCode", -1), 0) << answer.dump();
    return answer;
}

} // namespace Zorva::Testing
