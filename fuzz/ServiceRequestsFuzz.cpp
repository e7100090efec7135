// The operations of zorva-service, called as its server calls them but without HTTP. An input's first
// byte picks an entry of the table below ('0' the first) and the rest is the request body. A rest that
// starts with "/" or "?" has a request target on its first line, whose query's "code" is the presented
// access code; otherwise the input presents the code its operation takes.
//
// What must hold: every answer is 200 or a 4xx, and no exception leaves a handler; a 200 answer is a
// record the app reads, with a response code it knows (and no store failure); a body that is not a JSON
// object, or one whose members the operation reads are not all strings (or null), gets 400, and any
// other body of a sign-in step or of the scan check gets 200; no answer or log line carries a key, an access
// code, the sign-in's token or a validation code (in any letter case); a query the app writes with its own
// percent-encoding reads back as it was.
//
// The stores are a SQLite database in a temporary folder seeded with the demo seed, on a clock that
// stands still. A sign-in, its pending code and a registration are planted with known secrets so
// inputs reach past the look-ups; the database starts again every ResetEvery inputs.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "core/ApplicationManagerScript.h"
#include "core/UrlEncoding.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "entities/badges/BadgeEntity.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/BarcodeBySkuServiceEntity.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "entities/tours/TourData.h"
#include "platform/json/Json.h"
#include "service/AccessCode.h"
#include "service/AccountStore.h"
#include "service/BadgeStore.h"
#include "service/FaultAdminPage.h"
#include "service/FaultSwitchboard.h"
#include "service/InAppMessageBoard.h"
#include "service/OperationTable.h"
#include "service/QueryString.h"
#include "service/RequestFields.h"
#include "service/RequestLog.h"
#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/ServedOperations.h"
#include "service/ServiceClock.h"
#include "service/ServiceOptions.h"
#include "service/ServiceStore.h"
#include "service/SignInRules.h"
#include "service/TicketStore.h"
#include "service/TourCatalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace Zorva;
using Zorva::Fuzz::Printable;
namespace Svc = Zorva::Service;

namespace {

constexpr int ResetEvery = 1000;
// 2025-06-02T10:00:00Z
constexpr long long Now = 1748858400;
constexpr const char* BaseUrl = "https://127.0.0.1:8443";

// Planted for the demo institution's first account, so inputs can name them.
constexpr const char* SignInToken = "FuzzSignInToken-0123456789abcdefghijklmnopq";
constexpr const char* PendingCode = "135791";
constexpr const char* AccountToken = "FuzzAccountToken-0123456789abcdefghijklmno";
constexpr const char* AppToken = "FuzzAppToken-0123456789abcdefghijklmnopqrst";

enum class Reads {
    Settings,
    ValidationOptions,
    Login,
    FaultList,
    Tickets,
    TicketScanned,
    TicketsIssued,
    Barcodes,
    Tour,
    Badges,
    Text,
    EngagementApps,
    InAppMessages,
    PelnorFeed
};

struct Target {
    // An operation of the table; empty: the fault switchboard's page.
    std::string_view Operation;
    // What its caller reads from a 200 answer.
    Reads Answer;
    // The members of the body read as strings (the sign-in steps).
    std::vector<std::string_view> StringMembers;
    // Whether it may change the planted sign-in or its code.
    bool ChangesSignIns = false;
    // The response codes its answers may carry; empty: those of the sign-in answers.
    std::vector<int> Codes = {};
};

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"InitialZorvaData", Reads::Settings, {}},
        {"RequestValidationCodeOptions", Reads::ValidationOptions, {"Email"}, true},
        {"SendValidationCode", Reads::Login, {"Email", "AccountToken", "SenderEmail", "PhoneNumber"}, true},
        {"VerifyValidationCode", Reads::Login, {"Email", "AccountToken", "ValidationCode"}, true},
        {"LoginByZorvaToken", Reads::Login, {"Email", "AccountToken", "AppToken"}},
        {"", Reads::FaultList, {}},
        // The ticket operations (30 and up are the service's own ticket codes).
        {"GetMyAccountTickets", Reads::Tickets, {}, false, {0, 4, 5}},
        {"CheckIfTicketHasBeenScanned", Reads::TicketScanned, {"Email", "VisualId"}, false, {0, 4, 30}},
        {"IssueAccountTickets", Reads::TicketsIssued, {}, false, {0, 4, 5, 31, 32, 33}},
        {"GetBarcodeBySku", Reads::Barcodes, {}, false, {0, 4, 5}},
        // Tours and badges: a tour object, a list of badges, a JSON text.
        {"GetTourData", Reads::Tour, {}},
        {"GetAccountBadges", Reads::Badges, {}},
        {"AddAccountBadge", Reads::Text, {}},
        {"RemoveAccountBadges", Reads::Text, {}},
        {"AddEngagementEvents", Reads::Text, {}},
        {"GetEngagementApps", Reads::EngagementApps, {}},
        {"GetInAppMessages", Reads::InAppMessages, {}},
        {"PelnorFeed", Reads::PelnorFeed, {}},
    };
    return targets;
}

// The account store commits with a sync to disk: in memory (/dev/shm) that costs nothing, on a disk it
// is most of an input's time.
std::filesystem::path TemporaryRoot() {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    if (std::filesystem::is_directory(memory, ec) && access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

class Harness {
public:
    Harness()
        : _log([this](const std::string& line) { _lines.push_back(line); }),
          _clock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(Now)); }) {
        std::string error;
        ZORVA_FUZZ_CHECK(Svc::SeedData::Load(Svc::ServiceOptions::DefaultSeedFile(), _seed, error), error);
        ZORVA_FUZZ_CHECK(!_seed.Institutions.empty() && !_seed.Institutions.front().Accounts.empty(),
                         "the seed has no account");
        std::string pattern = (TemporaryRoot() / "zorva-fuzz-service-XXXXXX").string();
        ZORVA_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        _folder = pattern;
        for (const Svc::SeedInstitution& institution : _seed.Institutions) {
            _secrets.push_back(institution.Record.ServiceKey);
            _secrets.push_back(institution.Record.InitialAccessCode);
        }
        _secrets.push_back(SignInToken);
        _secrets.push_back(PendingCode);
    }

    ~Harness() {
        _operations = {};
        _messages.reset();
        _badges.reset();
        _tickets.reset();
        _accounts.reset();
        _store.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    const Svc::Institution& Demo() const { return _seed.Institutions.front().Record; }
    const Svc::OperationTable& Operations() const { return _operations; }
    Svc::FaultSwitchboard& Faults() { return _faults; }
    const Svc::ServiceStore& Store() const { return *_store; }
    const Svc::AccountStore& Accounts() const { return *_accounts; }
    const Svc::TicketStore& Tickets() const { return *_tickets; }
    const std::vector<std::string>& LogLines() const { return _lines; }
    // Keys, access codes, the planted sign-in token and code, as they are stored.
    const std::vector<std::string>& Secrets() const { return _secrets; }

    // Before each input: a fresh database every ResetEvery inputs, the planted sign-in and its code as
    // planted, no log lines and no armed fault.
    void Prepare() {
        if (_inputs++ % ResetEvery == 0) {
            Open();
            _signInChanged = true;
        }
        _lines.clear();
        _faults.Clear();
        if (!_signInChanged)
            return;
        _signInChanged = false;
        const std::string hash = Svc::SecretToken::Hash(SignInToken);
        const int accountId = _seed.Institutions.front().Accounts.front().Id;
        // Newer sign-ins of the account push it out.
        if (!_accounts->FindSignIn(Demo().Id, hash, Now))
            ZORVA_FUZZ_CHECK(
                _accounts->StartSignIn(accountId, hash, Now, Now + Svc::SignInRules::SignInLifetimeSeconds),
                "cannot plant the sign-in");
        ZORVA_FUZZ_CHECK(_accounts->SetPendingCode(hash, Svc::SecretToken::HashCode(hash, PendingCode), Now,
                                                   Now + Svc::SignInRules::CodeLifetimeSeconds),
                         "cannot plant the code");
    }
    // After an operation that may have changed the planted sign-in or its code.
    void SignInChanged() { _signInChanged = true; }

private:
    void Open() {
        _operations = Svc::OperationTable::Standard();
        _messages.reset();
        _badges.reset();
        _tickets.reset();
        _accounts.reset();
        _store.reset();
        const std::filesystem::path file = _folder / "zorva-service.db";
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        std::string error;
        _store = Svc::ServiceStore::Open(file, error);
        ZORVA_FUZZ_CHECK(_store, error);
        _accounts = Svc::AccountStore::Open(file, error);
        ZORVA_FUZZ_CHECK(_accounts, error);
        _tickets = Svc::TicketStore::Open(file, error);
        ZORVA_FUZZ_CHECK(_tickets, error);
        _badges = Svc::BadgeStore::Open(file, error);
        ZORVA_FUZZ_CHECK(_badges, error);
        if (!_tours) {
            _tours = Svc::TourCatalogue::Load(Svc::TourCatalogue::FileFor({}), error);
            ZORVA_FUZZ_CHECK(_tours, error);
        }
        ZORVA_FUZZ_CHECK(_store->ApplySeed(_seed, error) && _accounts->ApplySeed(_seed, error) &&
                             _tickets->ApplySeed(_seed, error),
                         error);
        // As the server serves them.
        _messages = std::make_unique<Svc::InAppMessageBoard>(*_accounts, _clock);
        _messages->SeedInstitution(Demo().Id);
        Svc::ServeOperations(_operations, *_store, *_accounts, *_tickets, *_badges, *_tours, _clock, _log,
                             *_messages);
        const int accountId = _seed.Institutions.front().Accounts.front().Id;
        ZORVA_FUZZ_CHECK(_accounts->AddRegistration(accountId, Svc::SecretToken::Hash(AccountToken),
                                                    Svc::SecretToken::Hash(AppToken), Now),
                         "cannot plant the registration");
    }

    std::filesystem::path _folder;
    Svc::SeedData _seed;
    std::vector<std::string> _secrets;
    std::vector<std::string> _lines;
    Svc::RequestLog _log;
    Svc::ServiceClock _clock;
    std::unique_ptr<Svc::ServiceStore> _store;
    std::unique_ptr<Svc::AccountStore> _accounts;
    std::unique_ptr<Svc::TicketStore> _tickets;
    std::unique_ptr<Svc::BadgeStore> _badges;
    std::unique_ptr<Svc::TourCatalogue> _tours;
    std::unique_ptr<Svc::InAppMessageBoard> _messages;
    Svc::OperationTable _operations;
    Svc::FaultSwitchboard _faults;
    long long _inputs = 0;
    bool _signInChanged = true;
};

Harness* TheHarness = nullptr;

// In any letter case.
void CheckNoSecret(const std::string& where, const std::string& text,
                   const std::vector<std::string>& secrets) {
    const std::string lower = Svc::RequestFields::Lower(text);
    for (const std::string& secret : secrets)
        ZORVA_FUZZ_CHECK(secret.empty() || lower.find(Svc::RequestFields::Lower(secret)) == std::string::npos,
                         where + " carries a secret: " + Printable(text));
}

// The response codes the target's answers may carry: by default those of the app's sign-in answers; 20 (a
// store failure) is not expected here.
bool IsKnownResponseCode(const Target& target, int code) {
    if (target.Codes.empty())
        return code >= 0 && code <= 8;
    return std::find(target.Codes.begin(), target.Codes.end(), code) != target.Codes.end();
}

template <typename T>
void CheckAppReads(const Target& target, const std::string& body, std::string_view what) {
    std::shared_ptr<T> answer;
    JsonError error;
    ZORVA_FUZZ_CHECK(FromJson(body, answer, &error) && answer, "the app cannot read the " +
                                                                   std::string(what) + " (" + error.Message +
                                                                   "): " + Printable(body));
    if constexpr (requires { answer->ResponseCode; })
        ZORVA_FUZZ_CHECK(IsKnownResponseCode(target, answer->ResponseCode),
                         "response code " + std::to_string(answer->ResponseCode) + ": " + Printable(body));
}

// The issue answer's record has no members: its code is read from the text.
void CheckIssueCode(const Target& target, const JsonValue& answer) {
    const JsonValue* code = answer.Find("ResponseCode");
    ZORVA_FUZZ_CHECK(code && code->IsInt() && IsKnownResponseCode(target, static_cast<int>(code->AsInt())),
                     "issue answer without a known response code: " + answer.ToString());
}

template <typename T>
void CheckAppReadsList(const std::string& body, std::string_view what) {
    std::vector<T> answer;
    JsonError error;
    ZORVA_FUZZ_CHECK(FromJson(body, answer, &error), "the app cannot read the " + std::string(what) + " (" +
                                                         error.Message + "): " + Printable(body));
}

// A query written back with the app's percent-encoding reads as the same parameters.
void CheckQuery(std::string_view target) {
    const auto query = Svc::QueryString::Parse(target);
    std::string written = "/api/Operation";
    char separator = '?';
    for (const auto& [name, value] : query) {
        written += separator + PercentEncode(name) + "=" + PercentEncode(value);
        separator = '&';
    }
    ZORVA_FUZZ_CHECK(Svc::QueryString::Parse(written) == query,
                     "the query reads differently once written: " + Printable(target) + " / " +
                         Printable(written));
    ZORVA_FUZZ_CHECK(Svc::QueryString::Decode(target).size() <= target.size(),
                     "decoding grew " + Printable(target));
}

// Admission as the server checks the presented code before it calls an operation.
bool Admit(const Svc::Operation& operation, Svc::OperationRequest& request) {
    const Harness& h = *TheHarness;
    switch (operation.Access) {
    case Svc::OperationAccess::InitialAccessCode: {
        // The demo seed has one institution.
        const bool admitted = h.Store().IsAnyInitialAccessCode(request.AccessCode);
        ZORVA_FUZZ_CHECK(
            admitted == (!request.AccessCode.empty() && request.AccessCode == h.Demo().InitialAccessCode),
            "initial access code admission: " + Printable(request.AccessCode));
        return admitted;
    }
    case Svc::OperationAccess::ServiceKey:
        request.Caller = h.Store().FindByServiceKey(request.AccessCode);
        ZORVA_FUZZ_CHECK(request.Caller.has_value() ==
                             Svc::AccessCode::Matches(request.AccessCode, h.Demo().ServiceKey),
                         "service key admission: " + Printable(request.AccessCode));
        ZORVA_FUZZ_CHECK(Svc::AccessCode::Matches(request.AccessCode, h.Demo().ServiceKey) ==
                             (!request.AccessCode.empty() && request.AccessCode == h.Demo().ServiceKey),
                         "service key comparison: " + Printable(request.AccessCode));
        return request.Caller.has_value();
    case Svc::OperationAccess::Open:
        return true;
    }
    return false;
}

void CheckFaultPage(const std::string& body) {
    Harness& h = *TheHarness;
    std::string line;
    const Svc::OperationResult result = Svc::FaultAdminPage::Arm(h.Faults(), h.Operations(), body, line);
    ZORVA_FUZZ_CHECK(result.Status == 200 || result.Status == 400,
                     "fault page answered " + std::to_string(result.Status) + " to " + Printable(body));
    // Read as the page reads it.
    const nlohmann::ordered_json request = nlohmann::ordered_json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object())
        ZORVA_FUZZ_CHECK(result.Status == 400,
                         "fault page took a body that is not an object: " + Printable(body));
    if (result.Status == 400) {
        ZORVA_FUZZ_CHECK(line.empty() && h.Faults().Armed().empty(), "a refused request changed faults");
        ZORVA_FUZZ_CHECK(result.ContentType.rfind("text/plain", 0) == 0 && !result.Body.empty() &&
                             result.Body.back() == '\n',
                         "refusal without a reason: " + Printable(result.Body));
        return;
    }
    const JsonParseResult list = JsonValue::Parse(result.Body);
    ZORVA_FUZZ_CHECK(list && list.Value.IsArray(), "fault list is not an array: " + Printable(result.Body));
    ZORVA_FUZZ_CHECK(!line.empty(), "a change of faults was not logged: " + Printable(body));
    const std::string operation = request.at("Operation").get<std::string>();
    const auto fault = request.find("Fault");
    const bool disarmed = fault != request.end() && *fault == "none";
    const auto armed = h.Faults().Armed();
    ZORVA_FUZZ_CHECK(disarmed ? armed.empty() : armed.size() == 1 && armed.front().first == operation,
                     "armed " + std::to_string(armed.size()) + " faults for " + Printable(body));
}

void CheckOperation(const Target& target, std::optional<std::string_view> requestTarget,
                    const std::string& body) {
    Harness& h = *TheHarness;
    const Svc::Operation* operation = h.Operations().Find(target.Operation);
    ZORVA_FUZZ_CHECK(operation && operation->Handler, std::string(target.Operation) + " is not served");
    Svc::OperationRequest request;
    request.Body = body;
    request.BaseUrl = BaseUrl;
    if (requestTarget) {
        CheckQuery(*requestTarget);
        request.Query = Svc::QueryString::Parse(*requestTarget);
        if (auto code = request.Query.find("code"); code != request.Query.end()) {
            request.AccessCode = code->second;
            request.Query.erase(code);
        }
    } else {
        request.AccessCode = operation->Access == Svc::OperationAccess::InitialAccessCode
                                 ? h.Demo().InitialAccessCode
                                 : h.Demo().ServiceKey;
    }
    if (!Admit(*operation, request))
        return;

    Svc::OperationResult result;
    if (target.ChangesSignIns)
        h.SignInChanged();
    try {
        result = operation->Handler(request);
    } catch (const std::exception& e) {
        Zorva::Fuzz::Failure(__FILE__, __LINE__, "no exception",
                             std::string(target.Operation) + " threw " + e.what() + " on " + Printable(body));
    } catch (...) {
        Zorva::Fuzz::Failure(__FILE__, __LINE__, "no exception",
                             std::string(target.Operation) + " threw on " + Printable(body));
    }
    const std::string answered = std::string(target.Operation) + " answered " +
                                 std::to_string(result.Status) + " to " + Printable(body);
    ZORVA_FUZZ_CHECK(result.Status == 200 || (result.Status >= 400 && result.Status < 500), answered);

    std::vector<std::string> secrets = h.Secrets();
    if (target.Operation == "SendValidationCode") {
        const auto sent = h.Accounts().Outbox(1);
        if (!sent.empty())
            secrets.push_back(sent.front().Code);
    }
    CheckNoSecret(std::string(target.Operation) + "'s answer", result.Body, secrets);
    for (const std::string& line : h.LogLines())
        CheckNoSecret("a log line", line, secrets);

    // The service's own reader decides what is a JSON object. A read (GET) has no body to refuse.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    const bool isObject = !json.is_discarded() && json.is_object();
    if (!isObject && operation->Method == Svc::OperationMethod::Post)
        ZORVA_FUZZ_CHECK(result.Status == 400, answered);
    if (isObject && !target.StringMembers.empty()) {
        bool allStrings = true;
        for (std::string_view name : target.StringMembers) {
            auto member = json.find(name);
            allStrings &= member == json.end() || member->is_null() || member->is_string();
        }
        ZORVA_FUZZ_CHECK(result.Status == (allStrings ? 200 : 400), answered);
    }
    if (isObject && target.Answer == Reads::Settings) {
        auto id = json.find("AppClientId");
        if (id == json.end() || !id->is_number_integer())
            ZORVA_FUZZ_CHECK(result.Status == 400, answered);
        else if (*id == h.Demo().Id && request.AccessCode == h.Demo().InitialAccessCode)
            ZORVA_FUZZ_CHECK(result.Status == 200, answered);
    }
    if (result.Status != 200) {
        ZORVA_FUZZ_CHECK(result.Body.empty(), answered + " with a body: " + Printable(result.Body));
        return;
    }
    const JsonParseResult answer = JsonValue::Parse(result.Body);
    ZORVA_FUZZ_CHECK(answer, answered + " not with JSON: " + Printable(result.Body));
    const bool answersList = target.Answer == Reads::Badges || target.Answer == Reads::EngagementApps ||
                             target.Answer == Reads::InAppMessages || target.Answer == Reads::PelnorFeed;
    const bool shaped = answersList                    ? answer.Value.IsArray()
                        : target.Answer == Reads::Text ? answer.Value.IsString()
                                                       : answer.Value.IsObject();
    ZORVA_FUZZ_CHECK(shaped, answered + " not in the answer's form: " + Printable(result.Body));
    switch (target.Answer) {
    case Reads::EngagementApps:
        CheckAppReadsList<EngagementApp>(result.Body, "engagement apps");
        break;
    case Reads::InAppMessages:
        CheckAppReadsList<InAppMessageEntity>(result.Body, "in-app messages");
        break;
    case Reads::PelnorFeed:
        CheckAppReadsList<PelnorFeedDataEntity>(result.Body, "publication feed");
        break;
    case Reads::Settings:
        CheckAppReads<ApplicationManagerScript::SettingsDictionary>(target, result.Body, "settings");
        break;
    case Reads::ValidationOptions:
        CheckAppReads<AccountValidationOptionsResponseEntity>(target, result.Body, "validation options");
        break;
    case Reads::Login:
        CheckAppReads<AccountLoginResponseEntity>(target, result.Body, "login answer");
        break;
    case Reads::Tickets:
        CheckAppReads<AccountTicketsResponseEntity>(target, result.Body, "tickets");
        break;
    case Reads::TicketScanned:
        CheckAppReads<HasTicketBeenScannedEntity>(target, result.Body, "scan check");
        break;
    case Reads::TicketsIssued:
        CheckAppReads<AccountIssueTicketResponseEntity>(target, result.Body, "issue answer");
        CheckIssueCode(target, answer.Value);
        break;
    case Reads::Barcodes:
        CheckAppReads<BarcodeBySkuServiceEntity>(target, result.Body, "barcodes");
        break;
    case Reads::Tour:
        CheckAppReads<TourData>(target, result.Body, "tour");
        break;
    case Reads::Badges:
        CheckAppReads<std::vector<BadgeEntity>>(target, result.Body, "badges");
        break;
    case Reads::Text:
    case Reads::FaultList:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Harness harness;
    TheHarness = &harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FuzzInput input(data, size);
    const Target& target = Targets()[static_cast<uint8_t>(input.Byte() - '0') % Targets().size()];
    std::string_view rest = input.Rest();
    std::optional<std::string_view> requestTarget;
    if (!rest.empty() && (rest.front() == '/' || rest.front() == '?')) {
        const size_t newline = rest.find('\n');
        requestTarget = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    }
    TheHarness->Prepare();
    const std::string body(rest);
    if (target.Operation.empty())
        CheckFaultPage(body);
    else
        CheckOperation(target, requestTarget, body);
    return 0;
}
