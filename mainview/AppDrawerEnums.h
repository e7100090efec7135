#pragma once

namespace Zorva {

// Who sees a drawer icon.
enum class AppActivateTriggerEnum {
    Always = 0,
    HasActiveMembership = 1,
    // Shown to everyone and never tappable.
    DoesNotHaveActiveMembershipShowApp = 2,
    DoesNotHaveActiveMembershipHideApp = 3,
    Never = 4,
};

// What network a drawer icon's mini-app needs.
enum class AppOnlineRequirementTriggerEnum {
    DoesNotMatter = 0,
    RequiresAnyOnline = 1,
    RequiresOnlineWireless = 2,
    RequiresOnlineCarrier = 3,
    RequiresOffline = 4,
};

// Whether a shown drawer icon can be tapped, and why not.
enum class AppActiveStateEnum {
    Interactable = 0,
    NoninteractableOnlineRequired = 1,
    NoninteractableOnlineCarrierRequired = 2,
    NoninteractableOnlineWirelessRequired = 3,
    NoninteractableOfflineRequired = 4,
    NoninteractableNotLoaded = 5, // never given
    NoninteractableRequiresMembership = 6,
};

// The access type of an icon; no rule reads it.
enum class AppAccessTypeEnum {
    NonMembersOnly = 0,
    NonMembersAlso = 1,
    OnlyMembers = 2,
    OnlyGivingClub = 3,
    OnlyDonors = 4,
    Everyone = 5,
};

// Who sees an object that carries the membership-based visibility component.
enum class MembershipTypeForShowingEnum { ActiveMember = 0, GuestOnly = 1, BothMemberOrGuest = 2 };

} // namespace Zorva
