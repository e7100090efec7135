#pragma once

#include "tests/service/TestService.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Zorva::Testing {

// Drives the sign-in operations of a running service as the app does.
class SignInDriver {
public:
    using Json = nlohmann::ordered_json;

    explicit SignInDriver(TestService& service);
    ~SignInDriver();

    // The answer of an operation called with the demo service key; fails the test unless it is 200 JSON.
    Json Call(const std::string& operation, const Json& body);

    Json Options(const std::string& email);
    Json Send(const std::string& accountEmail, const std::string& token, const std::string& toEmail,
              const std::string& toPhone);
    Json Verify(const std::string& email, const std::string& token, const std::string& code);
    Json LoginByToken(const std::string& email, const std::string& accountToken, const std::string& appToken);
    Json Outbox();
    // The newest outbox message of an account.
    Json LatestMessage(const std::string& accountEmail);
    std::string SendAndRead(const std::string& email, const std::string& token, const std::string& toEmail,
                            const std::string& toPhone);
    // Options, a code by e-mail and its verification: the signed-in answer.
    Json SignIn(const std::string& email);

private:
    TestService& _service;
    std::unique_ptr<httplib::SSLClient> _client;
};

} // namespace Zorva::Testing
