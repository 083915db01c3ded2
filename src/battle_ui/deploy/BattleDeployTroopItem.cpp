/*
 * Shows one slot of the bar: what it holds, how many are left, and a fixed result once the battle
 * is over. The Set methods record the kind in spendType and pass through Fill, and FrameStep then
 * asks CountLeft for the figure that belongs to that kind. A non-empty id is what makes a slot
 * count and answer taps. SetBattleManager has to come before Start and before filling, since the
 * debug figures and the gift background depend on the battle. Freeze ends the live updates for
 * good.
 */
#include "battle_ui/deploy/BattleDeployTroopItem.h"

#include "app/GameManager.h"
#include "army/perks/PerkApplicator.h"
#include "battle/BattleManager.h"
#include "config/GameConfig.h"
#include "config/Rarity.h"
#include "config/TroopTemplate.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "triggers/screens/ButtonPathSymbol.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char donatedPortrait[] = "BrambleUICharactersArt.Donated_S";
constexpr char campPortrait[] = "BrambleUICharactersArt.Camp_S";
// A Varrow count from here up is shown as unlimited: 999 is written out, while 1000 leaves the
// label blank.
constexpr int unlimitedFrom = 1000;

const GameConfig& Content() { return *GameManager::gameConfig(); }

// NodeOf lets widgets of different types share one list, and those that a layout lacks are
// skipped.
void Hide(std::initializer_list<NodeOf> nodes) {
    for (const NodeOf& hidden : nodes) UIUtils::SetActiveIfExists(hidden, false);
}

}  // namespace

BRAMBLE_COMPONENT(BattleDeployTroopItem);

// The strings are separate from the member names, so renaming a member leaves its entry as it was,
// and changing a string changes the name it is registered under.
void BattleDeployTroopItem::Describe(ComponentType<BattleDeployTroopItem>& type) {
    using Item = BattleDeployTroopItem;
    type.Field("healthBar", &Item::healthBar);
    type.Field("headSprite", &Item::headSprite);
    type.Field("countPrefixLabel", &Item::countPrefixLabel);
    type.Field("nameLabel", &Item::nameLabel);
    type.Field("countLabel", &Item::countLabel);
    type.Field("aliveCountLabel", &Item::aliveCountLabel);
    type.Field("deadCountLabel", &Item::deadCountLabel);
    type.Field("activeGO", &Item::activeGO);
    type.Field("normalBackgroundGO", &Item::normalBackgroundGO);
    type.Field("giftBackgroundGO", &Item::giftBackgroundGO);
    type.Field("campBackgroundGO", &Item::campBackgroundGO);
    type.Field("rarityBorder", &Item::rarityBorder);
    type.Field("weaponIcon1", &Item::weaponIcon1);
    type.Field("weaponIcon2", &Item::weaponIcon2);
    type.Field("perkActiveSprite", &Item::perkActiveSprite);
    type.Handler("OnClick", &Item::OnClick);
}

void BattleDeployTroopItem::WhenCreated() { SetEmptyTemplate(); }

void BattleDeployTroopItem::Start() {
    const UserProfile* player = GameManager::profile();
    // Decided once. A battle set after Start does not turn on the alive and dead figures, which
    // are for debug users with an advanced profile outside the campaign.
    showTroopSpends = battleManager && !battleManager->IsPVE() && GameManager::instance().IsDebugUser() && player &&
                      player->IsAdvancedUser();
}

void BattleDeployTroopItem::SetBattleManager(BattleManager* battle) { battleManager = battle; }

// ---- Filling ----

// Slots are filled again when a script takes the army away, so nothing of the last troop may stay.
void BattleDeployTroopItem::SetEmptyTemplate() {
    // OnClicked is kept, so the slot can be filled again without being wired again; OnClick
    // ignores it while the id is empty.
    id.clear();
    heroId.clear();
    template_ = nullptr;
    campTroops.reset();
    spendType = SpendTroopType::Regular;
    // Undoes the tint that ShowCampRarity may have left.
    if (normalBackgroundGO) normalBackgroundGO->color = Color::White();
    if (auto* highlight = node().Get<ButtonPathSymbol>()) highlight->RemoveSelfNow();
    Hide({headSprite, nameLabel, countLabel, countPrefixLabel, aliveCountLabel, deadCountLabel, weaponIcon1,
          weaponIcon2, campBackgroundGO, rarityBorder, perkActiveSprite, activeGO});
    // Comes after spendType is reset, or a slot that held a free troop would keep its gift
    // background.
    UpdateBackground();
}

// The part common to every kind of content. Callers set spendType first, because UpdateBackground
// reads it. Nothing is cleared here, so a slot that changes from one kind to another needs
// SetEmptyTemplate in between, or its old template, hero or camp stays.
void BattleDeployTroopItem::Fill(std::string slotId, const std::string& name, const std::string& portrait) {
    id = std::move(slotId);
    UIUtils::SetLabel(nameLabel, name);
    UIUtils::SetActiveIfExists(countLabel, true);
    UIUtils::SetActiveIfExists(headSprite, !portrait.empty());
    if (headSprite && !portrait.empty()) headSprite->ChangeSpriteUsingPath(portrait);
    UpdateBackground();
}

void BattleDeployTroopItem::SetTemplate(const TroopTemplate* troop, SpendTroopType spentAs) {
    if (!troop) return SetEmptyTemplate();
    template_ = troop;
    spendType = spentAs;
    Fill(troop->id, troop->GetLocalName(), troop->uiImageSmall());
    // The name stands in for a missing portrait, and is otherwise hidden. This has to follow Fill,
    // which sets the label.
    UIUtils::SetActiveIfExists(nameLabel, troop->uiImageSmall().empty());
    UIUtils::SetActiveIfExists(countPrefixLabel, true);
    UIUtils::SetHighlightPath(node(), "deploy:" + troop->type);
    const UserProfile* player = GameManager::profile();
    UIUtils::SetActiveIfExists(perkActiveSprite,
                               player && player->PerkApplicator().CountPerksWhichApplyToTroopTemplate(*troop) > 0);
}

void BattleDeployTroopItem::SetHero(const HeroTemplate& hero) {
    // The slot's id becomes that of the hero's troop template, while heroId is what the battle
    // uses to tell whether the hero was spent. If the template is unknown, SetTemplate empties the
    // slot and no heroId is stored.
    SetTemplate(Content().getTroopTemplate(hero.troopTemplateId), SpendTroopType::Hero);
    if (!template_) return;
    heroId = hero.id;
    // Heroes show their name even with a portrait, which overrides the choice made in SetTemplate.
    UIUtils::SetActiveIfExists(nameLabel, true);
}

void BattleDeployTroopItem::SetDonatedTroops() {
    // There is no template, so the prefix label stays hidden, and the bar recognises the slot by
    // its fixed id.
    spendType = SpendTroopType::Donated;
    Fill(donatedID, Lang::GetString("DonatedTroops"), donatedPortrait);
}

void BattleDeployTroopItem::SetBonusTroops(std::optional<CampTroops> camp) {
    spendType = SpendTroopType::Bonus;
    campTroops = std::move(camp);
    // The camp's troop may be missing from the config. The slot then keeps the general name and
    // the camp portrait, but can still show its rarity.
    const TroopTemplate* troop = campTroops ? campTroops->GetTroopTemplate(Content()) : nullptr;
    Fill(bonusID, troop ? troop->GetLocalName() : Lang::GetString("BonusTroops"), campPortrait);
    if (!campTroops || !Content().FeatureEnabled(FeatureFlags::CampUIChanges)) return;
    ShowCampRarity(*campTroops);
    if (troop) ShowCampTroop(*troop);
}

void BattleDeployTroopItem::ShowCampRarity(const CampTroops& camp) {
    const RarityDetails* rarity = RarityEnum::GetDetails(camp.rarity);
    // False whenever there are no rarity details, which is what lets the two lines below read the
    // tint without another check.
    const bool tinted = rarity && Content().FeatureEnabled(FeatureFlags::CampSplitting);
    UIUtils::SetActiveIfExists(rarityBorder, tinted);
    if (tinted && normalBackgroundGO) normalBackgroundGO->color = rarity->tintColour;
    if (tinted && rarityBorder) rarityBorder->color = rarity->tintColour;
}

void BattleDeployTroopItem::ShowCampTroop(const TroopTemplate& troop) {
    const std::array weaponIcons{weaponIcon1, weaponIcon2};
    // At most two icons fit: of three, the first two are shown, and with one the second widget
    // keeps its state from before.
    for (std::size_t i = 0; i < std::min(weaponIcons.size(), troop.icons().size()); ++i) {
        UIUtils::SetActiveIfExists(weaponIcons[i], true);
        UIUtils::SetImage(weaponIcons[i], troop.icons()[i]);
    }
    if (headSprite && !troop.uiImageSmall().empty()) headSprite->ChangeSpriteUsingPath(troop.uiImageSmall());
    UIUtils::SetActiveIfExists(campBackgroundGO, false);
}

// Where every troop is a gift, none is marked as one.
void BattleDeployTroopItem::UpdateBackground() {
    // Exactly one of the two backgrounds is on. A free troop gets the gift one, except in a
    // campaign node whose disallowOwnTroops is 1. Without a battle there is no node, so a free
    // troop counts as a gift.
    const NodeTemplate* campaignNode = battleManager ? battleManager->GetNodeTemplate() : nullptr;
    const bool gift = spendType == SpendTroopType::Free && !(campaignNode && campaignNode->disallowOwnTroops == 1);
    UIUtils::SetActiveIfExists(giftBackgroundGO, gift);
    UIUtils::SetActiveIfExists(normalBackgroundGO, !gift);
}

void BattleDeployTroopItem::Mark(bool selected) {
    UIUtils::SetActiveIfExists(activeGO, selected);
    UpdateBackground();
}

void BattleDeployTroopItem::OnClick() {
    if (OnClicked && !id.empty()) OnClicked(*this);
}

// ---- Counting ----

bool BattleDeployTroopItem::SpentBonusTroops() const {
    // A camp is looked up by its own id. The shared slot compares totals instead: if 1 was spent
    // and 1 of those was solo, it is still unspent; with 3 spent and 1 solo, it is gone.
    if (!battleManager) return false;
    if (campTroops) return battleManager->HasSpentBonusCamp(campTroops->campId);
    return !GameManager::instance().IsCampSplittingActive() &&
           battleManager->spentBonusAttackingTroops > battleManager->spentSoloBonusAttackingTroops;
}

// Requires a battle, which FrameStep checks first. Heroes, donated troops and the shared bonus
// slot go as one drop and so count 1 or 0, while an unspent camp shows the size of its troop.
std::optional<int> BattleDeployTroopItem::CountLeft() const {
    switch (spendType) {
        case SpendTroopType::Free: return battleManager->GetFreeTroopTypeAvailable(id);
        case SpendTroopType::Hero: return battleManager->HasSpentHero(heroId) ? 0 : 1;
        case SpendTroopType::Donated: return battleManager->spentDonatedAttackingTroops ? 0 : 1;
        case SpendTroopType::Bonus: return SpentBonusTroops() ? 0 : campTroops ? campTroops->troopCount : 1;
        case SpendTroopType::Varrow: {
            const int left = battleManager->GetVarrowTroopTypeAvailable(id);
            return left < unlimitedFrom ? std::optional(left) : std::nullopt;
        }
        default: return battleManager->GetTroopTypeAvailable(id);
    }
}

void BattleDeployTroopItem::FrameStep() {
    if (!autoUpdateCount || id.empty() || !battleManager) return;
    const std::optional<int> left = CountLeft();
    // A camp's slot has no prefix label, as its count is that of one drop.
    const char* prefix = campTroops && !SpentBonusTroops() ? "x" : "";
    // A camp of 5 reads "x5" before its drop and "0" after it.
    UIUtils::SetText(countLabel, left ? prefix + std::to_string(*left) : "");
    // This tests whether there is a count, not its value: at 0 the prefix stays, and only an
    // unlimited troop hides it.
    UIUtils::SetActiveIfExists(countPrefixLabel, template_ && left);
    if (showTroopSpends && spendType == SpendTroopType::Regular) ShowTroopSpends();
}

void BattleDeployTroopItem::ShowTroopSpends() {
    const int deployed = battleManager->outcome->GetTroopsSpentById(id);
    const int dead = battleManager->outcome->GetAttackerTroopDeathCount(id);
    // With 5 deployed and 2 dead the labels read 3 and 2. The clamp keeps the alive figure from
    // going below 0 if deaths exceed the deployed count.
    UIUtils::SetLabel(aliveCountLabel, deployed > 0 ? std::to_string(std::max(deployed - dead, 0)) : "");
    UIUtils::SetLabel(deadCountLabel, dead > 0 ? std::to_string(dead) : "");
}

// ---- After the battle ----

void BattleDeployTroopItem::Freeze(std::string countText) {
    // Without this, FrameStep would overwrite the final text on the next frame. Nothing in the
    // class turns it back on, so a frozen slot is not reused for a battle.
    autoUpdateCount = false;
    OnClicked = nullptr;
    if (auto* button = node().Get<ButtonWidget>()) button->SetEnabled(false);
    UIUtils::SetText(countLabel, std::move(countText));
}

void BattleDeployTroopItem::SetOutcomeMode(int count, bool showCount) {
    Freeze(showCount ? std::to_string(count) : "");
}

void BattleDeployTroopItem::SetPostBattleHeroTemplate(const HeroTemplate& hero, int healthPoints) {
    // The hero is filled in before the freeze, because filling shows the count prefix again and
    // SetPostBattleHp hides it. A hero without a template gets a maximum of 0, and so an empty
    // bar.
    SetHero(hero);
    SetPostBattleHp(healthPoints, template_ ? template_->HP() : 0);
}

void BattleDeployTroopItem::SetPostBattleHp(int health, int maximum) {
    UIUtils::SetActiveIfExists(countPrefixLabel, false);
    Freeze("");
    // The casts avoid integer division: 30 of 120 gives 0.25, not 0.
    if (healthBar) healthBar->SetValue(maximum > 0 ? static_cast<float>(health) / static_cast<float>(maximum) : 0);
}

}  // namespace bramble
