/*
 * Wraps a building record for the rest of the game: direct reads of its fields, values derived
 * from them, and the creation of the placed entity. A template is constructed with its content,
 * bound with CopyFrom(), and only then read, since the accessors follow `bto` and the inherited
 * `to` without a check. createEntity() reads the same accessors to decide which components to add.
 * Derived values are cached in mutable members, so const methods can change the object on their
 * first call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/EntityTemplate.h"
#include "config/Rarity.h"
#include "proto/content/Buildings.pb.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

/// One level and mode of a building, and the factory of its entities.
class BuildingTemplate : public EntityTemplate {
public:
    // These must match the content's text letter for letter, because category() is compared with
    // them as a plain string when the entity type is chosen.
    static constexpr char Category_WALL[] = "Wall";
    static constexpr char Category_DEFENCE[] = "Defence";
    static constexpr char Category_RESOURCE[] = "Resource";
    static constexpr char Category_DECOR[] = "Decoration";
    static constexpr char Category_OBSTACLE[] = "Obstacle";
    static constexpr char Category_TROOP_GEN[] = "TroopGen";
    static constexpr char Category_FAKE_DECOR[] = "FakeDecoration";

    explicit BuildingTemplate(const GameConfig& content) : EntityTemplate(content) {}

    /// Binds the wrapper. A record without its `entityTo` leaves it without an id.
    void CopyFrom(BuildingTemplateTo& record);

    // Null until CopyFrom(). It points at a record owned elsewhere, and the template neither
    // copies nor frees it.
    BuildingTemplateTo* bto = nullptr;

    // The string accessors return references into the record, so a caller that needs the text
    // beyond a change to the record must copy it.
    const std::string& category() const { return bto->category; }
    const std::string& shopCategory() const { return bto->shopCategory; }
    const std::string& storageResource() const { return bto->storageResource; }
    const std::string& productionResource() const { return bto->productionResource; }
    const std::string& resourceToModeSwitchTo() const { return bto->resourceToModeSwitchTo; }
    const std::string& bonusTroopId() const { return bto->bonusTroopId; }
    const std::string& smithType() const { return bto->smithType; }
    const std::string& actionText() const { return bto->actionText; }
    const std::string& sellResource() const { return bto->sellResource; }
    const std::string& uiImage() const { return bto->uiImage; }
    const std::string& conversionId() const { return bto->conversionId; }
    const std::string& gachaId() const { return bto->gachaId; }
    const std::string& projectileId() const { return bto->projectileId; }
    const std::string& infoDisplay() const { return bto->infoDisplay; }

    int resourceStorage() const { return bto->resourceStorage; }
    int buildSec() const { return bto->buildSec; }
    int buyLevelReq() const { return bto->buyLevelReq; }
    int troopBuildLevel() const { return bto->troopBuildLevel; }
    int queueLength() const { return bto->queueLength; }
    int upgradeTroopLevel() const { return bto->upgradeTroopLevel; }
    int donatedTroopCapacity() const { return bto->donatedTroopCapacity; }
    int costToModeSwitchTo() const { return bto->costToModeSwitchTo; }
    int timeToModeSwitchTo() const { return bto->timeToModeSwitchTo; }
    int modeIndex() const { return bto->modeIndex; }
    int switchModeTarget() const { return bto->switchModeTarget; }
    int carpenterSlots() const { return bto->carpenterSlots; }
    int bonusTroopCount() const { return bto->bonusTroopCount; }
    int cooldownDurationSeconds() const { return bto->cooldownDurationSeconds; }
    // Some yes-or-no fields are stored as integers, and callers differ in how they test them:
    // AddWeapons() takes destroyOnProximity() above 0, while GetLocalNameWithLevel() wants
    // hideInShop() to be exactly 1.
    int doesntNeedCarpenter() const { return bto->doesntNeedCarpenter; }
    int trapRecharges() const { return bto->trapRecharges; }
    int spellSpaceGiven() const { return bto->spellSpaceGiven; }
    int showCollectTime() const { return bto->showCollectTime; }
    int clanLevelRequired() const { return bto->clanLevelRequired; }
    int invisibleInBattle() const { return bto->invisibleInBattle; }
    int destroyOnProximity() const { return bto->destroyOnProximity; }
    int notMoveable() const { return bto->notMoveable; }
    int skipBuildConfirm() const { return bto->skipBuildConfirm; }
    int sellPrice() const { return bto->sellPrice; }
    int maxSkillPoints() const { return bto->maxSkillPoints; }
    int bonusWarPoints() const { return bto->bonusWarPoints; }
    int campSpaceGiven() const { return bto->campSpaceGiven; }
    int BoostTimeSecs() const { return bto->boostTimeSeconds; }

    float resourceProductionPerSec() const { return bto->resourceProductionPerSec; }
    float walkableEdgeSize() const { return bto->walkableEdgeSize; }
    float reconstructionTime() const { return bto->reconstructionTime; }
    float portraitZoom() const { return bto->portraitZoom; }
    float skillXpMultiplier() const { return bto->skillXpMultiplier; }
    float radialRange() const { return bto->radialRange; }

    int64_t expireTimeMilliseconds() const { return bto->expireTimeMilliseconds; }

    // These four keep their first value, whatever a content diff does later.
    Cost BoostCost() const;
    // Has no setter, unlike the other three, so its value comes from the record as it stands at
    // the first call.
    Cost modeSwitchCost() const;
    Cost sellCost() const;
    Cost refillTrapCost() const;
    // Fills the cache directly, which also stops the record from being read later: Cached()
    // computes only while the cache is empty. A call after the first read still replaces the
    // value.
    void SetBoostCost(Cost cost) { cachedBoostCost = cost; }
    void SetSellCost(Cost cost) { cachedSellCost = cost; }
    void SetRefillTrapCost(Cost cost) { cachedRefillTrapCost = cost; }

    const BuildingBoostTemplate* BoostTemplate() const override;
    // Looks at the record and not at a cost stored with SetBoostCost(). It does not check
    // boostEffect either, so BoostTemplate() can be null although this is true.
    bool CanBoost() const { return bto->boostCostAmount >= 1 && bto->boostTimeSeconds > 0; }
    // Reads the record's price and resource, so a cost stored with SetSellCost() does not change
    // the answer.
    bool CanBeSold() const { return sellPrice() != 0 && !sellResource().empty(); }
    // An expiry of 0 or less stands for none.
    bool HasExpiryTime() const { return expireTimeMilliseconds() > 0; }
    // Parsed on first use and then kept, so a later change to the record's text does not show.
    RarityType rarity() const;

    bool IsTroopCamp() const;
    // The reference points into the boost template or into this record, depending on where the id
    // was found.
    const std::string& GetBonusTroopId(bool boosted) const;
    int GetBonusTroopCount(bool boosted) const;
    // The boost is applied as a factor on the template's own figures. Perks and variations are not
    // included; a placed entity's effective values are in its EntityParameters.
    float GetResourceStorageDisplay(bool boosted) const;
    float GetProductionPerHour(bool boosted) const;

    // Null at the highest level, which is what ends the walk in FindTopLevelTemplate().
    const BuildingTemplate* FindNextLevelTemplate() const;
    const BuildingTemplate* FindTopLevelTemplate() const;

    std::string GetActionTextString() const;
    std::string GetLocalNameWithLevel() const override;
    float GetScaleForThisEntityType() const override;
    // Falls back to the building default when neither the variation nor the template yields an
    // existing asset, so the path is never empty.
    std::string GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation = nullptr) const override;

    /// Builds the entity with the components that the record asks for. A placeholder gets its structure only.
    TileEntityPtr createEntity(OwnerType owner, const EntityVariationTemplateWrapper* variation = nullptr,
                               bool placeholder = false) const;

private:
    // An empty optional means not asked for yet. Nothing here clears these caches when the record
    // changes, so a new cached value should be one that may keep its first result.
    mutable std::optional<Cost> cachedBoostCost;
    mutable std::optional<Cost> cachedModeSwitchCost;
    mutable std::optional<Cost> cachedSellCost;
    mutable std::optional<Cost> cachedRefillTrapCost;
    // Null stands both for not looked up yet and for not found, so a failed look-up is repeated.
    mutable const BuildingBoostTemplate* boost = nullptr;
    mutable std::optional<RarityType> parsedRarity;
};

}  // namespace bramble
