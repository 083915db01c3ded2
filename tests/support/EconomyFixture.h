/*
 * Gives economy tests a player with known funds and replaces the economy's presenter with one that
 * records. Game code calls the presenter as usual, but refusals, offers and prizes are stored for
 * the test to inspect, and the test answers by pressing a recorded button or running a stored
 * callback. Helpers that read the profile, map or config need a started game.
 */
#pragma once

#include "behaviours/building/StructureTileEntityComponent.h"
#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "tests/support/GameFixture.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {

/// Remembers what the economy asked to be shown.
struct RecordingEconomyPresenter : EconomyPresenter {
    // The callbacks are kept beside the reason because pressing a button later needs both.
    struct Refusal {
        ReasonPtr reason;
        RequirementCallbacks callbacks;
    };

    void ShowRequirementDialog(ReasonPtr reason, bool, RequirementCallbacks callbacks) override {
        refusals.push_back({std::move(reason), std::move(callbacks)});
    }
    void ShowCarpenters(RequirementCallbacks callbacks) override { carpenters = std::move(callbacks); }
    void ShowJoinAlliancePrompt(std::function<void()> onClosed) override { closeAlliancePrompt = std::move(onClosed); }
    void ShowBuyResourcePanel(Cost buying, Cost paying, PurchaseAnalyticContext, const std::string&) override {
        offers.emplace_back(buying, paying);
    }
    void OpenShop(ShopLocationPtr location) override { shopLink = std::move(location); }
    void HighlightEntity(TileEntity* entity) override { highlighted = entity; }
    void QueueGachaPrize(const GachaTemplate&, const GachaRewardTemplate& prize) override {
        prizes.push_back(prize.id);
    }

    /// Presses an action button of the dialog on top.
    void Press(int index = 0) {
        // Copied and removed before the press, because the button's action may raise another
        // refusal, which would be added to this same list. With none recorded, the index wraps
        // round and `at` throws.
        const Refusal refusal = refusals.at(refusals.size() - 1);
        refusals.pop_back();
        RequirementFlow::PressButton(refusal.reason, index, refusal.callbacks, {});
    }

    std::vector<Refusal> refusals;
    // Empty until the panel is asked for; a later request replaces the earlier one, whereas
    // refusals, offers and prizes pile up.
    std::optional<RequirementCallbacks> carpenters;
    std::function<void()> closeAlliancePrompt;
    std::vector<std::pair<Cost, Cost>> offers;
    ShopLocationPtr shopLink;
    TileEntity* highlighted = nullptr;
    std::vector<std::string> prizes;
};

/// A player with one builder, 900 of each stored resource and 100 premium.
class EconomyFixture : public GameFixture {
public:
    using enum ResourceTypes;
    using Audit = AuditChangeType;
    using Audits = std::vector<AuditChangeType>;

    void StartWithFunds() {
        Start();
        // Supplies the one builder. The amounts below stay under the castle's limit of 1000, which
        // leaves room for 100 more of each stored resource.
        Place("BLD_carpenter_1", {2, 2});
        SetHeld(Solid, 900);
        SetHeld(Liquid, 900);
        SetHeld(Premium, 100);
    }

    static int Held(ResourceTypes kind) { return profile().GetResource(kind); }
    // Adds the difference, which may be negative: going from 900 to 200 adds -700.
    static void SetHeld(ResourceTypes kind, int amount) { profile().AddResource(kind, amount - Held(kind)); }
    static const BuildingTemplate& Building(const std::string& id) { return *config().getBuildingTemplate(id); }
    static const TroopTemplate& Troop(const std::string& id) { return *config().getTroopTemplate(id); }
    static TileEntity& At(TilePosition tile) {
        return *Ref(TileMap::GetBuilding(map().GetTileContainerAtPosition(Owner_Defence, tile)));
    }
    static TileEntity& Castle() { return *profile().GetCommandCenter(); }

    TroopProductionComponent& PlaceHall(TilePosition tile, const std::string& id = "BLD_barracks_1") {
        // The cast throws if the building's production component is of another kind, so a wrong id
        // fails here.
        return dynamic_cast<TroopProductionComponent&>(*Place(id, tile).GetProductionComponent());
    }

    /// The key prefix of the refusal, or "ok".
    static std::string Verdict(const RequirementResult& result) {
        // The reason is read only on failure, so a success need not carry one.
        return result.success ? "ok" : result.reason->GetLangPrefix();
    }

    // Installed while the fixture is constructed, so requests made during Start are recorded as
    // well.
    RecordingEconomyPresenter& panels = InstallPresenter<EconomyPresenter, RecordingEconomyPresenter>();
};

}  // namespace bramble
