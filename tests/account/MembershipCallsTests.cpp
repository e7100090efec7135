// The membership operations of the main view controller against the local service, signed in as
// the demo member: the card details sent after sign-in, the membership level's content with its
// cache, and a contact update, each also through a failing service.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/membership/MyMembershipContentEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/time/DateTime.h"
#include "tests/account/SignInWorld.h"
#include "tests/service/TestService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";

struct MembershipCalls : SignInTest {
    // Each test starts signed in with nothing running. The last wait matters: the card details go
    // out after sign-in, and a test reads their body without making a call of its own. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        StartService();
        Boot();
        ASSERT_TRUE(WaitForSignInScreen());
        ASSERT_TRUE(SignInByEmail(Maya));
        ASSERT_TRUE(WaitUntilIdle());
    }
    MainViewManagerScript& Controller() { return *MainViewManagerScript::Instance(); }
    // Makes the service answer the named operation with a 500. The fault is spent by one call: the
    // birthday test fails once and then succeeds without clearing anything.
    void Fail(const std::string& operation) {
        auto result = service->Client()->Post(
            "/admin/faults", nlohmann::json{{"Operation", operation}, {"Fault", "500"}}.dump(),
            "application/json");
        ASSERT_TRUE(result && result->status == 200);
    }
    // Turns a call with a handler into one that returns its answer: start must return true, then
    // the world runs until the handler has been called. The separate flag is needed because a null
    // answer is a valid outcome, the one a failed call gives.
    template <typename T>
    std::shared_ptr<T> Call(const std::function<bool(MainViewManagerScript::AnswerHandler<T>)>& start) {
        bool done = false;
        std::shared_ptr<T> answer;
        EXPECT_TRUE(start([&](std::shared_ptr<T> a) {
            answer = std::move(a);
            done = true;
        }));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return answer;
    }
};

TEST_F(MembershipCalls, TheCardDetailsNameTheRegistrationByItsIdAsText) {
    const auto account = ApplicationManagerScript::Instance()->GetPreference<std::shared_ptr<AccountEntity>>(
        "Account", nullptr);
    ASSERT_TRUE(account && account->FindZorvaApp());
    const AppEntity& registration = *account->FindZorvaApp();
    const std::vector<std::string> bodies = SentBodies("UpdateZorvaDetails");
    ASSERT_FALSE(bodies.empty());
    const nlohmann::json sent = nlohmann::json::parse(bodies.front());
    EXPECT_EQ(sent.at("Email"), Maya);
    // The stored registration has a numeric Id, but the service is sent its decimal text.
    EXPECT_EQ(sent.at("AppId"), std::to_string(registration.Id));
    EXPECT_EQ(sent.at("AppDetails").at("Token"), registration.Token.Text());
    // The settings travel as JSON inside a string, so they are compared as text and not as an
    // object.
    EXPECT_EQ(sent.at("AppDetails").at("AppSettings"), "{\"InstalledModules\":\"\"}");
    EXPECT_EQ(sent.at("AppDetails").at("DeviceUUID"), "NoDeviceUuid");
    EXPECT_EQ(StoredText("Email"), Maya);
}

TEST_F(MembershipCalls, TheLevelsContentIsKeptAndServedFromTheCacheWhenTheCallFails) {
    using Content = std::vector<MyMembershipContentEntity>;
    auto content = Call<Content>([&](auto handler) { return Controller().GetMembershipData(handler); });
    ASSERT_TRUE(content);
    ASSERT_EQ(content->size(), 1u);
    EXPECT_EQ(content->front().MembershipLevelType.Text(), "Family Plus");
    const std::vector<std::string> bodies = SentBodies("GatherMyMembershipInfo");
    // Exactly one request, so signing in did not already ask for this content.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(bodies.front()),
              (nlohmann::json{
                  {"Email", Maya}, {"MembershipLevelType", "Family Plus"}, {"MembershipLevelTypeId", 3}}));
    const std::string cached = StoredText("AboutMyMembershipInfo");
    EXPECT_NE(cached.find("Family Plus membership"), std::string::npos);

    // A failing service hands null and leaves the cache; offline the cache answers.
    Fail("GatherMyMembershipInfo");
    EXPECT_FALSE(Call<Content>([&](auto handler) { return Controller().GetMembershipData(handler); }));
    EXPECT_EQ(StoredText("AboutMyMembershipInfo"), cached);
    // The flag is static and would outlive this test, so it is set back before the next assertion
    // that could end the test early.
    ApplicationManagerScript::NetworkIsOnline = false;
    content = Call<Content>([&](auto handler) { return Controller().GetMembershipData(handler); });
    ApplicationManagerScript::NetworkIsOnline = true;
    ASSERT_TRUE(content);
    EXPECT_EQ(content->front().MembershipLevelTitle.Text(), "Family Plus membership");
    // The first call and the failed one; the offline call was answered without a request.
    EXPECT_EQ(SentBodies("GatherMyMembershipInfo").size(), 2u);
}

TEST_F(MembershipCalls, ABirthdayReachesTheServiceOrFailsQuietly) {
    Fail("UpdateMuseumContact");
    EXPECT_FALSE(Call<std::string>([&](auto handler) {
        return Controller().UpdateContactBirthday(20001, DateTime(1984, 3, 13), handler);
    }));
    auto answer = Call<std::string>([&](auto handler) {
        return Controller().UpdateContactBirthday(20001, DateTime(1984, 3, 13), handler);
    });
    ASSERT_TRUE(answer);
    const std::vector<std::string> bodies = SentBodies("UpdateMuseumContact");
    // The failed attempt is recorded too, so back() is the body of the call that succeeded.
    ASSERT_EQ(bodies.size(), 2u);
    const nlohmann::json sent = nlohmann::json::parse(bodies.back());
    EXPECT_TRUE(sent.at("AppId").is_string());
    EXPECT_EQ(sent.at("MuseumContact").at("ContactId"), 20001);
    // The name is sent as an explicit null: at() would throw if the key were left out.
    EXPECT_EQ(sent.at("MuseumContact").at("FirstName"), nullptr);
    // Only the ten characters of the date are compared, whatever time part follows them.
    EXPECT_EQ(sent.at("MuseumContact").at("Birthday").get<std::string>().substr(0, 10), "1984-03-13");

    // The next sign-in refresh brings it back.
    Restart();
    ASSERT_TRUE(WaitForHome());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_NE(StoredText("Contacts").find("\"Birthday\":\"1984-03-13"), std::string::npos)
        << StoredText("Contacts");
}

} // namespace
