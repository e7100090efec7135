#pragma once

namespace Zorva {

// The mini-apps the app knows by number.
enum class MiniAppId {
    Discounts = 50,
    Badges = 100,
    ElfTour = 101,
    StatesTour = 102,
    HugManTour = 103,
    BehindTheScenesTour = 104,
    RarorAzeDirur = 201,
    BirthdayReward = 301,
    // The member publication: an id of its own, so that it loads and closes as a mini-app.
    Pelnor = 300,
};

// The int payload of the activation events.
enum class ActiveDeactivateEnum { Deactivate = 0, Activate = 1 };

// The overlay's tabs.
enum class TabsEnum {
    MyCard = 0,
    InAppMessages = 1,
    Profile = 2,
    Calls = 3,
    LocationDiscountNotifications = 4,
    LocationDiscountNotificationsAutoClose = 5,
};

} // namespace Zorva
