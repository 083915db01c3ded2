#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "world/TileEntityComponent.h"

namespace bramble {

class BuildingTemplate;
class ConversionBuildingComponent;
class EntityVariationTemplateWrapper;
class TileMap;
enum class UpgradeType : int32_t;

/// The state of one building on the server clock: construction, upgrades, removal, expiry and the village boost,
/// and the variations its owner has unlocked. Timers only finish in the player's own village.
class StructureTileEntityComponent : public TileEntityComponent {
public:
    StructureTileEntityComponent();

    void Init() override;
    void Update(float timeDelta) override;
    void PopulateFromTransferObject(const BuildingTO& record) override;
    void PopulateToTransferObject(BuildingTO& record) override;

    const BuildingTemplate* Template() const;

    void StartBuilding();
    /// Starts an upgrade of kind `type`. The village boost ends now only when `upgradeType` is a level upgrade.
    void SetUpgradeFields(UpgradeType type, const std::string& targetRefId, int seconds, UpgradeType upgradeType);
    void StartRemoveObstacle(int seconds);
    void SetExpireTimeInMillisFromNow(int64_t milliseconds);
    void DoBoostBuilding();

    bool FinishUpgradeIfPossible();
    /// Gives the entity that now stands for the building: an upgrade replaces this component's entity.
    TileEntity* FinishBuildOrUpgrade();
    void FinishUpgradeVarient();
    void DestroyBuilding();

    /// True during the first construction too.
    bool IsUpgrading() const;
    bool IsUpgradingLevel() const;
    bool IsRemovingObstacle() const;
    bool IsSwitchingMode() const;
    bool HasDestroyTime() const;
    const BuildingTemplate* UpgradeTargetTemplate() const;
    const EntityVariationTemplateWrapper* GetUpgradeTargetVarient() const;
    bool IsUpgradable() const;
    bool ShouldShowUpgradeButton() const { return IsUpgradable(); }
    bool IsModeSwitchable() const;
    TimeSpan GetTimeRemainingToUpgrade() const;
    TimeSpan GetTimeRemainingToDestroy() const;
    TimeSpan GetActiveBoostRemaining() const;
    int GetCostToSkipUpgrade() const;
    bool HasActiveCanvasBoost() const;
    DateTime GetBoostEndTime() const { return boostFinishTime; }
    bool HasActiveBattleBoost() const { return battleBoostActive; }
    bool HasConversionComponent() const;
    std::string GetDescriptionText() const;
    bool CanShowVisitingInfo() const;
    void FireStateChangeEvent();

    const EntityVariationTemplateWrapper* GetOwnedVariationByType(const std::string& type) const;
    bool IsVariationOwned(const EntityVariationTemplateWrapper* variation) const;
    std::vector<std::string> FindEligibleVariationTypes() const;
    bool ShouldShowVariantButton() const;
    bool CanAutoUnlockVariation(const EntityVariationTemplateWrapper* variation) const;
    const EntityVariationTemplateWrapper* FindNextVariationLevelToUnlock(const std::string& type) const;
    /// A variation that is not owned is only previewed: the server never hears of it.
    void SwitchToVariant(const EntityVariationTemplateWrapper* variation);
    void EnsureVariationIsOwned();

    bool isBeingConstructed = false;
    /// The three time points hold the minimum time while their timer is not running.
    DateTime buildFinishTime = DateTime::MinValue();
    DateTime buildingDestroyTime = DateTime::MinValue();
    DateTime boostFinishTime = DateTime::MinValue();
    UpgradeType UpgradeTargetType;
    /// A building template id, or a variation id for a variation upgrade.
    std::string UpgradeTargetRefId;
    bool userOwned = false;
    std::string prizeFromCollection;
    std::optional<Cost> obstacleReward;
    std::vector<const EntityVariationTemplateWrapper*> Variations;
    bool battleBoostActive = false;
    Event<> onAnyStateChange;

private:
    bool IsWaitingForConversion() const;
    void FinishFirstConstruction();
    TileEntity* FinishUpgrade();
    TileEntity* ReplaceWith(const BuildingTemplate& next);
    void LoadVariations(const BuildingTO& record);

    // An entity never changes its template, so these answers hold for its whole life.
    mutable Trigit upgradable = Trigit::Unknown;
    mutable Trigit isModeSwitchable = Trigit::Unknown;
    mutable ConversionBuildingComponent* conversionComponent = nullptr;
};

}  // namespace bramble
