/*
 * Lists what a clan gains as it levels up, and shows its progress to the next level. GetAllPerks
 * merges the perks of the clan levels with the buildings they unlock, and RefreshPerks turns each
 * into a row marked complete, next or locked. Rows are kept while their number still fits, and
 * only their status is set again. FrameStep watches the clan's XP for the header and bar, and a
 * click on a row opens a bubble with its description.
 */
#include "clans/screens/tabs/PerksTab.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ContextMenus.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {
namespace {

constexpr float kBubbleZ = -5;

}  // namespace

BRAMBLE_COMPONENT(PerksTab);

void PerksTab::Describe(ComponentType<PerksTab>& type) {
    type.Field("table", &PerksTab::table);
    type.Field("draggablePanel", &PerksTab::draggablePanel);
    type.Field("headerLabel", &PerksTab::headerLabel);
    type.Field("levelLabel", &PerksTab::levelLabel);
    type.Field("nextLevelLabel", &PerksTab::nextLevelLabel);
    type.Field("xpLabel", &PerksTab::xpLabel);
    type.Field("xpBar", &PerksTab::xpBar);
    type.Handler("SetHeight", &PerksTab::SetHeight);
}

std::vector<ClanBenefit> PerksTab::GetAllPerks() {
    const GameConfig& config = *GameManager::gameConfig();
    std::vector<ClanBenefit> benefits;
    for (ClanLevel& level : config.clanLevels()) {
        const ClanPerkType type = GameConfigHelper::GetPerkType(level);
        if (type != ClanPerkType::NoPerk)
            benefits.push_back(std::make_shared<PerkDesc>(type, level.level, level.perkValue, level.perkSprite));
    }
    for (const auto& [id, building] : config.buildingConfig()) {
        // Buildings that need no clan level are not a gain from one, and those hidden in the shop
        // are left out as well.
        if (building->clanLevelRequired() == 0 || building->hideInShop()) continue;
        benefits.push_back(std::make_shared<UnlockDesc>(*building, building->clanLevelRequired()));
    }
    // RefreshPerks depends on the ascending order to find the next gain. The sort is stable, so
    // perks, which were added first, precede buildings of the same level.
    std::stable_sort(benefits.begin(), benefits.end(),
                     [](const ClanBenefit& a, const ClanBenefit& b) { return a->GetLevel() < b->GetLevel(); });
    return benefits;
}

void PerksTab::Populate(ClanPtr shown) {
    clan = std::move(shown);
    RefreshPerks();
}

void PerksTab::SetHeight(int height) { ExtendListTo(*draggablePanel, height); }

void PerksTab::FrameStep() {
    // PopulateNextLevel records the XP it showed, so the labels are rewritten only after a change.
    // The status of the rows is left to RefreshPerks.
    if (clan && clan->XP != lastXp) PopulateNextLevel();
}

void PerksTab::RefreshPerks() {
    if (!clan) return;
    // A lambda, because the rows must be looked up again after a rebuild. Inactive rows are
    // included, or hidden ones would make the count differ and force a rebuild.
    const auto items = [this] { return table->node().GetAllInChildren<PerkItem>(Search::IncludeInactive); };
    const std::vector<ClanBenefit> benefits = GetAllPerks();
    if (items().size() != benefits.size()) RebuildList(benefits);

    // Only the first locked row counts as next. At clan level 3, gains at levels 2, 4, 4 and 6
    // become complete, next, locked and locked, even though both of level 4 unlock together.
    bool metLocked = false;
    for (PerkItem* item : items()) {
        const bool unlocked = clan->Level >= item->GetLevel();
        item->UpdateStatus(unlocked, !unlocked && !metLocked);
        if (!unlocked) metLocked = true;
    }
    PopulateNextLevel();
}

void PerksTab::RebuildList(const std::vector<ClanBenefit>& benefits) {
    UIUtils::RemoveAllChildren(table);
    for (std::size_t i = 0; i < benefits.size(); ++i) {
        // Every second row, starting with the second, gets the alternate background.
        UIUtils::AddChild<PerkItem>(table, "UI/sidebar/perks/PerkItem")->Populate(benefits[i], i % 2 == 1);
    }
    table->Reposition();
    draggablePanel->ResetPosition();
}

void PerksTab::PopulateNextLevel() {
    lastXp = clan->XP;
    const ClanLevel* next = clan->NextClanLevel();
    // At the highest level there is no next one: the requirement counts as 0 and the XP label and
    // bar are hidden below. Otherwise the XP still to go is the difference, so 350 of 500 leaves
    // 150, and it never drops below 0.
    const int required = next ? next->xpRequired : 0;
    const Replacements values = {{"level", std::to_string(clan->Level)},
                                 {"nextLevel", std::to_string(clan->Level + 1)},
                                 {"xp", std::to_string(clan->XP)},
                                 {"required", std::to_string(required)},
                                 {"xpToGo", std::to_string(std::max(0, required - clan->XP))}};
    UIUtils::SetKey(headerLabel, "ClanLevelHeader", values);
    UIUtils::SetText(levelLabel, std::to_string(clan->Level));
    UIUtils::SetText(nextLevelLabel, std::to_string(clan->Level + 1));
    UIUtils::SetKey(xpLabel, "ClanXpToGo", values);
    if (next) xpBar->SetValue(clan->XP, required);
    UIUtils::SetActiveIfExists(xpLabel, next != nullptr);
    UIUtils::SetActiveIfExists(xpBar, next != nullptr);
}

BRAMBLE_COMPONENT(PerkItem);

void PerkItem::Describe(ComponentType<PerkItem>& type) {
    type.Field("complete", &PerkItem::complete);
    type.Field("next", &PerkItem::next);
    type.Field("locked", &PerkItem::locked);
    type.Field("nameLabel", &PerkItem::nameLabel);
    type.Field("unlockedLabel", &PerkItem::unlockedLabel);
    type.Field("perkLevelSymbol", &PerkItem::perkLevelSymbol);
    type.Field("spritePlaceholder", &PerkItem::spritePlaceholder);
    type.Field("portrait", &PerkItem::portrait);
    type.Field("infoSpawnPoint", &PerkItem::infoSpawnPoint);
    type.Handler("ButtonClicked", &PerkItem::ButtonClicked);
}

void PerkItem::Populate(ClanBenefit benefit, bool alternateBackground) {
    perk = std::move(benefit);
    StripeRow(node(), alternateBackground ? 1 : 0);
    UIUtils::SetText(nameLabel, perk->GetLocalisedName());
    UIUtils::SetKey(unlockedLabel, "ClanPerkUnlocked");
    perkLevelSymbol->SetText(std::to_string(perk->GetLevel()));
    ShowPicture();
}

void PerkItem::ShowPicture() {
    const EntityTemplate* building = perk->GetUnlockedTemplate();
    // A building is shown by its portrait, so its sprite stays empty and the placeholder is
    // hidden. A perk without a sprite shows neither picture.
    const std::string sprite = building ? "" : perk->GetPerkSprite();
    UIUtils::SetActiveIfExists(portrait, building != nullptr);
    UIUtils::SetActiveIfExists(spritePlaceholder, !sprite.empty());
    if (building) {
        portrait->SetTemplate(building);
        portrait->ApplyAlphaClipShader();
    } else if (!sprite.empty()) {
        spritePlaceholder->SetPath(sprite);
    }
}

// Exactly one of the three marks is active; isNext has no effect on an unlocked row.
void PerkItem::UpdateStatus(bool unlocked, bool isNext) {
    complete->SetActive(unlocked);
    next->SetActive(!unlocked && isNext);
    locked->SetActive(!unlocked && !isNext);
}

void PerkItem::ButtonClicked() {
    // A row that has not been populated has no perk, and its click does nothing.
    if (perk) PerkContextInfo::AddToRootUI(infoSpawnPoint->Position(), *perk);
}

BRAMBLE_COMPONENT(PerkContextInfo);

void PerkContextInfo::Describe(ComponentType<PerkContextInfo>& type) {
    type.Field("header", &PerkContextInfo::header);
    type.Field("desc", &PerkContextInfo::desc);
    type.Handler("close", &PerkContextInfo::close);
}

// Returns null if the menu could not be opened. The texts are set right here and the bubble stores
// no reference to the benefit.
PerkContextInfo* PerkContextInfo::AddToRootUI(Vector3 position, const IClanLevelBenefitDesc& benefit) {
    auto* bubble = OpenMenu<PerkContextInfo>("UI/sidebar/perks/PerkContextInfo", position);
    if (!bubble) return nullptr;
    bubble->node().SetLocalZ(kBubbleZ);
    UIUtils::SetText(bubble->header, benefit.GetLocalisedName());
    UIUtils::SetText(bubble->desc, benefit.GetLocalisedDesc());
    return bubble;
}

// Closes by type, for callers that hold no pointer to the bubble, while close dismisses the
// instance it is called on.
void PerkContextInfo::RemoveInstance() { CloseOpenMenu<PerkContextInfo>(); }

void PerkContextInfo::close() { DismissMenu(*this); }

}  // namespace bramble
