// Which rows an entity has, in the order they are shown.
#include "app/GameManager.h"
#include "behaviours/death/ExplosiveDyingEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "config/TroopTemplate.h"
#include "economy/ResourceTypesUtil.h"
#include "hud/info/InfoDisplayUtil.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {
namespace {

using Util = InfoDisplayUtil;
using Tag = EntityTemplateTags;

// Names within the atlas. Add puts "Bramble Atlas V00." in front, so damageIcon becomes "Bramble
// Atlas V00.Icon_UpgradeDamage".
constexpr char healthIcon[] = "Icon_UpgradeHealth";
constexpr char damageIcon[] = "Icon_UpgradeDamage";
constexpr char splashIcon[] = "_IconSplash";
constexpr char productionIcon[] = "Icon_upgradeProduction";
constexpr char troopSpaceIcon[] = "Icon_UpgradeTroopSpacel";
constexpr char spellSpaceIcon[] = "Icon_UpgradeScrollSpacel";

/// The reference lasts until the next row is added.
template <class Number>
EntityInfoItem& Add(EntityInfoList& rows, std::string name, Number value, const char* icon = nullptr) {
    EntityInfoItem& row = rows.emplace_back(EntityInfoItem::Create(std::move(name), static_cast<float>(value)));
    return icon ? row.SetIcon(std::string("Bramble Atlas V00.") + icon) : row;
}

EntityInfoItem& AddPercentage(EntityInfoList& rows, std::string name, float percent) {
    return Add(rows, std::move(name), percent).SetValueLocal("Info_Value_Percent");
}

void AddText(EntityInfoList& rows, std::string name, const std::string& valueKey) {
    rows.push_back(EntityInfoItem::CreateString(std::move(name), Lang::GetString(valueKey)));
}

// NaN is unequal to everything, zero included, so without the second test a NaN would pass for a
// real value and get a row.
bool IsMeaningful(float value) { return value != 0 && !std::isnan(value); }

GameConfig& Config() { return *GameManager::gameConfig(); }

// The numbers come from the parameters, while the template settles what kind of entity this is. A
// template that isn't a TroopTemplate gets the defence perks.
void AddHealthAndDamage(EntityInfoList& rows, const EntityParameters& stats, const EntityTemplate& entity) {
    const auto* troop = dynamic_cast<const TroopTemplate*>(&entity);
    if (stats.HP() != 0 && !entity.HasTag(Tag::showTransportedTroopName) && !(troop && troop->isSpell())) {
        // ForcedDiff makes GetDiffs report health even when it is unchanged, unless the caller
        // asks for strict equality. At priority -10 it comes after the damage row's 1 when the
        // differences are sorted.
        Add(rows, "Info_Health", stats.HP(), healthIcon)
            .ForcedDiff()
            .SetPriority(-10)
            .SetClanPerk(troop ? ClanPerkType::AttackArmour : ClanPerkType::DefenceArmour);
    }
    if (Util::ShouldShowDPS(&entity) && stats.GetDPS() > 0) {
        // GetDiffs matches rows by name, so a level that first brings splash damage gives an
        // "areaDamage" row with no lower counterpart, rather than a change to "Info_DPS".
        Add(rows, stats.splashDamageTiles() > 0 ? "areaDamage" : "Info_DPS", stats.GetDPS(), damageIcon)
            .SetPriority(1)
            .SetClanPerk(troop ? ClanPerkType::AttackDamageMultiplier : ClanPerkType::DefenceDamageMultiplier);
        if (entity.splashDamageTiles() != 0) Add(rows, "Info_SplashRadius", stats.splashDamageTiles(), splashIcon);
    }
    if (entity.attackRangeTiles() >= 1.5f) Add(rows, "Info_Range", stats.attackRangeTiles(), damageIcon);
}

// The carrier's tags choose which details of the cargo appear, and its type completes some of the
// row names, so those differ between kinds of carrier. The figures are the carried parameters'
// own, not multiplied here by the quantity carried.
void AddTransportedTroop(EntityInfoList& rows, const EntityParameters& carried, const EntityTemplate& carrier) {
    Add(rows, "Info_Troops_DPS", carried.GetDPS(), damageIcon);
    Add(rows, "Info_Troops_Health", carried.HP(), healthIcon);
    if (carrier.HasTag(Tag::showTransportedTroopExtraElementalInfo)) Util::AddExtraElementalDamageInfo(rows, carried);

    const auto* troop = dynamic_cast<const TroopEntityParameters*>(&carried);
    if (!troop) return;
    if (carrier.HasTag(Tag::showTransportedTroopPassiveBuffInfo) && !troop->passiveBuffId().empty()) {
        Add(rows, "Info_PassiveBuff_Cooldown_" + carrier.type, troop->passiveBuffCooldown()).SetAsTimeValue();
        Add(rows, "Info_PassiveBuff_Duration_" + carrier.type, troop->passiveBuffTime()).SetAsTimeValue();
    }
    if (carrier.HasTag(Tag::showTransportedTroopExplosiveDeathInfo) && !troop->explosiveDeathProperties().empty()) {
        const auto blast =
            ExplosiveDeathSettings::CreateFromCommaColonSeperatedString(troop->explosiveDeathProperties());
        Add(rows, "Info_Explosive_Death_Damage_" + carrier.type, blast.damage);
        if (!blast.buff.empty())
            Add(rows, "Info_Explosive_Death_buffTime_" + carrier.type, blast.buffTime).SetAsTimeValue();
    }
}

// At most one of the two branches can apply, since one predicate demands a cargo that is a spell
// or fake spell and the other demands the opposite.
void AddCargo(EntityInfoList& rows, const EntityParameters& stats, const EntityTemplate& entity) {
    if (Util::ShouldShowTransportedTroopInfo(&entity, &stats)) {
        // The predicate has already found the cargo's template, so the same lookup behind this
        // dereference finds it too. The temporary parameters live until the end of the statement.
        AddTransportedTroop(rows, *Util::GetTransportedTroopProperties(&stats), entity);
    } else if (Util::ShouldShowTransportedSpellInfo(&entity, &stats)) {
        AddText(rows, "Info_Enchantment_Contained", Config().getTroopTemplate(stats.TransportedTroopId())->nameKey());
    }
}

void AddSecondaryAttack(EntityInfoList& rows, const EntityParameters& stats, const EntityTemplate& entity) {
    if (stats.secondaryDamage() == 0) return;
    const char* name = entity.secondarySplashTiles() > 0 ? "Info_ExtraAreaDamage" : "Info_ExtraDamage";
    Add(rows, name, stats.secondaryDamage(), damageIcon);
    if (stats.secondarySplashTiles() > 0) Add(rows, "Info_ExtraSplashRadius", stats.secondarySplashTiles(), splashIcon);
    if (stats.secondaryChance() < 1) AddPercentage(rows, "Info_ExtraDamageChance", stats.secondaryChance() * 100);
}

// As a percentage of the first level's.
float BuffFrequency(const EntityVariationTemplateWrapper& variation) {
    const auto* first =
        variation.level() > 1 ? Config().FindTroopVariationByTypeAndLevel(variation.type(), 1) : nullptr;
    const float firstCooldown = first ? Util::CalculateImaginaryBuffCooldown(*first) : 0;
    // Covers level 1, which has no earlier level to look up, and a first level with no gap between
    // buffs, which would otherwise mean dividing by zero.
    if (firstCooldown == 0) return 100;
    // The share of the gap saved since level 1 is added to 100. With a first gap of 8 and a gap of
    // 6 now, (8 - 6) / 8 + 1 = 1.25, which gives 125; a gap of 10 would give 75. Fractions of a
    // percent are rounded down.
    return std::floor(((firstCooldown - Util::CalculateImaginaryBuffCooldown(variation)) / firstCooldown + 1) * 100);
}

// The priorities put the buff frequency (14) ahead of the chance (12) and the duration (10) when
// differences are sorted, whatever order the rows have here.
void AddBuffs(EntityInfoList& rows, const EntityParameters& stats) {
    const float chance = stats.buffApplyChance();
    if (!stats.buffAppliedOnAttack().empty() && chance > std::numeric_limits<float>::denorm_min()) {
        if (chance != 1) AddPercentage(rows, "Info_BuffChance", chance * 100).SetPriority(12);
        if (stats.buffApplyTime() != 0)
            Add(rows, "Info_BuffTime", stats.buffApplyTime()).SetPriority(10).SetAsTimeValue();
    }
    if (stats.variation && !stats.variation->allyBuffType().empty()) {
        AddPercentage(rows, "Info_BuffFrequency", BuffFrequency(*stats.variation)).SetPriority(14);
    }
}

// The order of the calls is the order of the rows on display. Rows that don't apply are left out,
// apart from the level and ricochet rows, which are added every time.
void GenerateBaseInfo(EntityInfoList& rows, const EntityParameters& stats, const EntityTemplate& entity) {
    // Two levels of one entity differ here by definition, so the row is kept out of the
    // comparisons.
    Add(rows, "Info_Level", entity.level()).DisableDiff();
    if (entity.HasTag(Tag::showTransportedTroopName) && !stats.TransportedTroopId().empty()) {
        const TroopTemplate* carried = Config().getTroopTemplate(stats.TransportedTroopId());
        if (carried) Add(rows, "TransportedTroop_Qty_" + carried->type, stats.TransportedTroopQuantity());
    }
    AddHealthAndDamage(rows, stats, entity);
    AddCargo(rows, stats, entity);
    if (stats.variation) AddText(rows, "Info_Variation", stats.variation->name());
    Util::AddExtraElementalDamageInfo(rows, stats);
    if (entity.HasTag(Tag::showDamageResistanceInfo)) {
        for (const StringAndFloat& resistance : stats.GetDamageResistances()) {
            AddPercentage(rows, "Info_DamageResistance_" + resistance.type, resistance.value * 100);
        }
    }
    AddSecondaryAttack(rows, stats, entity);
    AddBuffs(rows, stats);
    // Follows the same condition as the damage per second row, so the types whose damage is shown
    // in another form get neither. A shorter interval is the improvement, hence the reversed
    // sense.
    if (Util::ShouldShowSecondsPerAttack(&entity) && stats.secondsPerAttack() != 0) {
        Add(rows, "Info_SecondsPerAttack", stats.secondsPerAttack()).SetLowerIsBetter();
    }
    // Added with 1 even without the tag, so that a variation gaining it compares as 1 against 2
    // instead of as a row with no lower value.
    Add(rows, "Info_FakeRicochetInfo", stats.variation && stats.variation->HasTag(Tag::showRicochetInfo) ? 2 : 1);
}

// The boost flag reaches the bonus troop, storage and production getters, so lists made with and
// without it can differ in these rows. The conversion row ignores it.
void AddOutput(EntityInfoList& rows, const BuildingTemplate& building, bool boost) {
    if (const int amount = Util::CalculateConversionPerCharge(building))
        Add(rows, "Info_Conversion", amount, productionIcon);
    if (const std::string& troopId = building.GetBonusTroopId(boost); !troopId.empty()) {
        Add(rows, "Info_Bonus_Troop_Count", building.GetBonusTroopCount(boost));
        if (const TroopTemplate* troop = Config().getTroopTemplate(troopId))
            Add(rows, "Info_Bonus_Troop_Level", troop->level());
    }
    if (const float storage = building.GetResourceStorageDisplay(boost); storage != 0) {
        Add(rows, "Info_Storage", storage, "Icon_upgradeStorage").ForcedDiff();
    }
    if (const float perHour = building.GetProductionPerHour(boost); perHour != 0) {
        // The reference is used before another Add, which could move the rows. Resources other
        // than the two below leave the row without a clan perk.
        EntityInfoItem& row = Add(rows, "Info_Production", perHour, productionIcon);
        const auto resource = ResourceTypesUtil::TryParse(building.productionResource());
        if (resource == ResourceTypes::Solid) row.SetClanPerk(ClanPerkType::SolidCollectionRateMultiplier);
        if (resource == ResourceTypes::Liquid) row.SetClanPerk(ClanPerkType::LiquidCollectionRateMultiplier);
    }
}

// A capacity of zero gets no row. A queue length of 1 is treated as having no queue, so that row
// starts at 2.
void AddCapacities(EntityInfoList& rows, const BuildingTemplate& building) {
    if (const int room = building.donatedTroopCapacity())
        Add(rows, "Info_DonationCapacity", room, "Icon_UpgradeTroopDonated");
    if (const int room = building.campSpaceGiven()) Add(rows, "Info_TroopSpace", room, troopSpaceIcon);
    if (const int room = building.spellSpaceGiven()) Add(rows, "Info_SpellSpace", room, spellSpaceIcon);
    if (building.queueLength() > 1) Add(rows, "Info_QueueLength", building.queueLength(), "Icon_UpgradeQueuel");
    if (building.carpenterSlots() > 0)
        Add(rows, "Info_CarpenterCount", building.carpenterSlots(), "Icon_UpgradeCarpenters");
    if (const std::string& smith = building.smithType(); !smith.empty()) {
        const char* icon = smith == "temple" ? spellSpaceIcon : smith == "smith" ? troopSpaceIcon : nullptr;
        Add(rows, "Info_UpgradeTroopOrSpell", Util::GetTotalTroopUpgradeCounts(building), icon);
    }
}

void GenerateBuildingInfo(EntityInfoList& rows, const BuildingTemplate& building, bool boost) {
    AddOutput(rows, building, boost);
    AddCapacities(rows, building);
    // The troops come from the buff the building applies when attacking. The count is the number
    // of ids in the buff's list, so an id listed twice counts twice, and its damage is added twice
    // as well.
    if (const auto spawns = Util::GetBuffApplyiedTroopSpawns(building); !spawns.empty()) {
        Add(rows, "Info_TroopSpawnCount", spawns.size(), troopSpaceIcon);
        Add(rows, "Info_TroopSpawnDpH", Util::GetTotalDpHOfTroops(spawns), damageIcon);
    }
    if (const Cost refill = building.refillTrapCost(); refill.amount > 0) {
        Add(rows, "Info_refillCost", refill.amount).SetResourceIcon(refill.resource);
    }
    if (building.HasTag(Tag::kamiTree)) Add(rows, "Info_SkillPoints", building.maxSkillPoints(), "Icon_SkillPoint");
    if (building.bonusWarPoints() > 0) Add(rows, "Info_BonusWarPoints", building.bonusWarPoints(), "Icon_WarPoint");
    if (building.skillXpMultiplier() > 1) {
        // The multiplier is shown as its gain: 1.25 gives 25 and the text "+25%". The text is set
        // by hand, and the number stays in the row's value.
        const float percent = (building.skillXpMultiplier() - 1) * 100;
        Add(rows, "Info_SkillXpMultiplier", percent).ValueString = "+" + NumberFormat::General(percent) + "%";
    }
}

void AddTroopBasics(EntityInfoList& rows, const TroopEntityParameters& stats, const TroopTemplate& troop) {
    if (Util::ShouldShowWallDamageInfo(&troop)) {
        // Repetitions come on top of the first hit. With 10 damage per hit, a target multiplier of
        // 4 and 2 repetitions this is 10 * 4 * (1 + 2) = 120.
        const float perHit = stats.damagePerHit() * static_cast<float>(troop.prefTargetDmgMult());
        Add(rows, "Info_WallDamage", perHit * static_cast<float>(1 + troop.spellEffectRepetitions()), damageIcon);
    }
    if (Util::ShouldShowDamagePerAttack(&troop)) {
        Add(rows, "Info_DamagePerAttack", stats.damagePerHit(), damageIcon)
            .SetClanPerk(ClanPerkType::AttackDamageMultiplier);
    }
    const Cost price = troop.purchaseCost();
    if (price.amount > 0) Add(rows, "Info_Cost", price.amount).SetResourceIcon(price.resource).SetValidForHero(false);
    if (!troop.targetPref().empty() && troop.targetPref() != "Any") {
        AddText(rows, "Info_FavouriteTarget", "Info_Target_Pref_" + troop.targetPref());
    }
    if (!stats.damageType().empty()) AddText(rows, "Info_DamageType", "Info_DamageType_" + stats.damageType());
    if (const int seconds = troop.trainingTimeSec())
        Add(rows, "Info_TrainTime", seconds).SetAsTimeValue().SetValidForHero(false);
    if (IsMeaningful(stats.moveTilePerSec())) Add(rows, "Info_Speed", stats.moveTilePerSec());
    if (const int space = troop.spaceUsed()) Add(rows, "Info_SpaceUsed", space).SetValidForHero(false);
}

void AddAllyBuff(EntityInfoList& rows, const TroopEntityParameters& stats) {
    const BuffTemplate* buff = stats.allyBuffType().empty() ? nullptr : Config().GetBuffTemplate(stats.allyBuffType());
    if (!buff) return;
    if (const float healing = stats.HealthOnApply(static_cast<float>(buff->healthOnApply)); healing > 0) {
        Add(rows, "Info_Healing", healing, healthIcon);
        Add(rows, "Info_HealingRange", stats.allyBuffRange());
    }
    if (!buff->newTargetPref.empty() && stats.allyBuffCap() > 0) Add(rows, "TroopsCommanded", stats.allyBuffCap());
}

void AddResurrection(EntityInfoList& rows, const TroopEntityParameters& stats, const TroopTemplate& troop) {
    if (stats.resurrectTroopCap() > 0) Add(rows, "Info_ResurrectTroopCap", stats.resurrectTroopCap()).SetPriority(20);
    if (stats.resurrectTroopTileRange() > 0) Add(rows, "Info_ResurrectTroopRange", stats.resurrectTroopTileRange());
    // The tag may sit on the troop or on the variation in use. Without a troop to raise, the
    // parameters are null and both rows are left out.
    const bool wanted = troop.HasTag(Tag::showResurrectedTroopInfo) ||
                        (stats.variation && stats.variation->HasTag(Tag::showResurrectedTroopInfo));
    if (const auto raised = wanted ? Util::GetResurrectedTroopProperties(&stats) : nullptr) {
        Add(rows, "Info_Resurrected_Troops_DPS", raised->GetDPS(), damageIcon);
        Add(rows, "Info_Resurrected_Troops_Health", raised->HP(), healthIcon);
    }
}

void GenerateTroopInfo(EntityInfoList& rows, const TroopEntityParameters& stats) {
    const TroopTemplate& troop = *stats.troopTemplate();
    AddTroopBasics(rows, stats, troop);
    AddAllyBuff(rows, stats);
    if (!troop.spellEffect().empty()) {
        if (stats.spellEffectDuration() != 0)
            Add(rows, "Info_EffectDuration", stats.spellEffectDuration()).SetAsTimeSecondsValue();
        // The wall damage type is excluded because its repetitions are already multiplied into the
        // wall damage row.
        if (troop.spellEffectRepetitions() != 0 && Util::ShouldShowSpellEffectRepetitions(&troop)) {
            Add(rows, "Info_EffectCount", troop.spellEffectRepetitions());
        }
    }
    if (troop.negatedDamage() > 0) Add(rows, "Info_NegatedDamage", troop.negatedDamage());
    AddResurrection(rows, stats, troop);
    if (stats.numberOfProjectiles() > 0) Add(rows, "Info_NumberOfProjectiles", stats.numberOfProjectiles());
}

}  // namespace

EntityInfoList InfoDisplayUtil::GenerateInfo(const EntityTemplate* entityTemplate) {
    if (!entityTemplate) return {};
    return GenerateInfo(EntityParameters::Create(entityTemplate, Owner_Defence).get());
}

// Base rows come first, then those of the particular kind. Buildings are recognised by their
// template, troops by their parameters. The boost flag is handed to the building rows alone; the
// other rows depend on what the parameters themselves hold, which is why GetBoostDiff also calls
// SetBoost.
EntityInfoList InfoDisplayUtil::GenerateInfo(const EntityParameters* parameters, bool boost) {
    EntityInfoList rows;
    const EntityTemplate* entity = parameters ? parameters->Template() : nullptr;
    if (!entity) return rows;
    GenerateBaseInfo(rows, *parameters, *entity);
    if (const auto* building = dynamic_cast<const BuildingTemplate*>(entity))
        GenerateBuildingInfo(rows, *building, boost);
    if (const auto* troop = dynamic_cast<const TroopEntityParameters*>(parameters)) GenerateTroopInfo(rows, *troop);
    return rows;
}

// Serves both an entity's own damage and, through AddTransportedTroop, that of its cargo. Damage
// and splash are tested separately, so a zero or NaN in one doesn't hide the other.
void InfoDisplayUtil::AddExtraElementalDamageInfo(EntityInfoList& rows, const EntityParameters& parameters) {
    for (const auto& [type, damage, splash] : parameters.ExtraElementalDamage()) {
        if (IsMeaningful(damage)) Add(rows, "Info_ExtraElementalDamage_" + type, damage, damageIcon);
        if (IsMeaningful(splash)) Add(rows, "Info_ExtraElementalSplash_" + type, splash, splashIcon);
    }
}

}  // namespace bramble
