#pragma once

#include "entities/account/AccountEntity.h"
#include "entities/tours/FoundTourItems.h"
#include "mainview/MainViewManagerScript.h"
#include "tests/account/SignInWorld.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Zorva::Testing {

// The real app from the bootloader on, against the local service in this process, with Maya signed in
// on this device and the demo's engagement apps stored (the tours 101, 102 and 103 released, 104 in
// beta): what the tours, captures and badges do, the devices being the simulators.
class TourTest : public SignInTest {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr const char* Maya = "maya.okafor@mail.example";
    static constexpr int MayaId = 10001;

    void SetUp() override;

    static ApplicationManagerScript& Manager() { return *ApplicationManagerScript::Instance(); }
    static MainViewManagerScript& Controller() { return *MainViewManagerScript::Instance(); }

    // The engagement apps as the service's catalogue gives them: {record id, mini-app id, status}.
    void StoreEngagementApps(const std::vector<std::array<int, 3>>& apps);
    // Refreshes the tour cache and waits for the answers of that many requests.
    void GatherTours(int expected = 3);
    // The mini-app ids of the cached tours, in order.
    std::vector<std::string> CachedTourIds() const;
    // Arms a fault of the service's switchboard for the next call of the operation.
    void Arm(const std::string& operation, const std::string& fault, int calls = 1);
    // Calls an operation of the service directly, as Maya's phone would.
    Json CallService(const std::string& operation, Json body);
    // Downloads the badges and waits for the event.
    std::vector<BadgeEntity> DownloadBadges();

    std::shared_ptr<AccountEntity> maya;
    std::string mayaToken;
};

} // namespace Zorva::Testing
