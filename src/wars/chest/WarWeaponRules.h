#pragma once

#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "net/RpcCommand.h"
#include "proto/content/Wars.pb.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {

/// What the war chest can buy, and where the player's clan may place it.
struct WarWeaponRules {
    /// The weapons that a resource pays for, as the chest's screens count them.
    struct Stock {
        /// How many of those still on offer `amount` buys, cheapest first.
        int afford = 0;
        int counted = 0;
        const WarWeaponTemplate* cheapest = nullptr;
    };

    /// With `warActive`, the tiers that the clan has used are no longer on offer.
    static Stock CountAffordable(ResourceTypes resource, std::int64_t amount, bool warActive);
    static Cost PriceOf(const WarWeaponTemplate& weapon);

    static bool HasExceededMaxUsagesOfWeapon(const WarWeaponTemplate* weapon);
    static bool WeaponTypeExistsOnNode(const WarWeaponTemplate& weapon, const TerritoryNode& node);
    static bool NodeNotReachable(const WarWeaponTemplate& weapon, TerritoryNode& node);
    /// The text key of the first rule that forbids it; null when none does.
    static const char* FindObjection(const WarWeaponTemplate& weapon, TerritoryNode& node);

    /// Tells analytics of a confirmed placement, and of the clan's placed weapon of the type that it replaces.
    static void TrackPlacement(const WarWeaponTemplate& weapon, const TerritoryNode& node);
    /// Asks the server. Once `onAnswer` has had the answer, a weapon that was placed is paid for from the chest.
    static void Place(const WarWeaponTemplate& weapon, const TerritoryNode& node,
                      RpcCommand::onSuccessDelegate onAnswer, RpcCommand::onErrorDelegate onError);
};

}  // namespace bramble
