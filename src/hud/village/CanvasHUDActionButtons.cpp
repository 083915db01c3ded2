/*
 * Decides which action buttons the village overlay offers for the current selection and what a tap
 * or double tap on them does. The builders look at the selected entity's template, components and
 * state, then either fill an ActionSpec for CreateActionButton or give null. Several read the
 * selection without a null check, so a selection must exist before they run. Besides their result
 * they leave state behind: the main action sets doubleClickCallback, and the camp button sets
 * isShowingCampCooldownButton. A group of buildings takes a separate route, which registers its
 * buttons itself.
 */
#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/perks/UserSkillPoints.h"
#include "army/troops/TroopCampComponent.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/defence/GuildHallTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "hud/village/CanvasHUD.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/screens/GatherableComponent.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/GameWorld.h"
#include "world/IsoUtils.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

using Tag = EntityTemplateTags;

// These assets replace the default viewAssetName of ActionSpec. kUnavailableButton serves both a
// boost that is already running and a conversion that could not finish in time.
constexpr char kBoostButton[] = "UI/Symbols/HUDButtonBoost";
constexpr char kUnavailableButton[] = "UI/Symbols/HUDButtonBoostDisabled";
constexpr char kConvertButton[] = "UI/Symbols/HUDButtonConvertSymbol";
constexpr int kCollectionsCastleLevel = 4;

std::string Text(const std::string& key) { return Lang::GetString(key); }

Cost Berries(int amount) { return {amount, ResourceTypes::Premium}; }

// A first construction and a later upgrade are separate states; boosting and converting are
// refused during either.
bool IsBeingWorkedOn(const StructureTileEntityComponent& structure) {
    return structure.isBeingConstructed || structure.IsUpgrading();
}

// Passes null through, so a call to CreateActionButton can be wrapped directly. Both labels are
// written even when a note is empty.
CurrencyButtonSymbol* WithNotes(CurrencyButtonSymbol* button, const std::string& top, const std::string& bottom = {}) {
    if (!button) return nullptr;
    UIUtils::SetText(button->SecondaryLabelTop, top);
    UIUtils::SetText(button->SecondaryLabelBottom, bottom);
    return button;
}

bool CanSelectMore() { return WorldEditor::Current() && WorldEditor::Current()->CanSelectMore(); }

}  // namespace

// ---- The first four places ----

CanvasHUD::Button CanvasHUD::CreateAction1(Structure& structure) {
    // The selection is dereferenced unchecked, and `structure` is taken to be that same entity's
    // component. The checks below run in order of precedence: work in progress comes before an
    // offer to start new work.
    const TileEntity& entity = *selectedTileEntity();
    if (entity.IsPlaceholder()) return nullptr;
    // Shared by building upgrades and troop research, both of which are skipped for premium
    // currency through DoSkip.
    const auto finishNow = [this](int price) {
        return CreateActionButton({Text("CanvasHUDFinishNow"), "skip", &CanvasHUD::DoSkip, "skip", Berries(price)});
    };
    if (structure.IsUpgrading()) return finishNow(structure.GetCostToSkipUpgrade());

    // The cast gives null both for a building without production and for one that produces
    // something other than research, so those fall through to the checks below.
    const auto* research = dynamic_cast<TroopUpgradeComponent*>(entity.GetProductionComponent());
    if (research && research->IsProducing()) return finishNow(research->GetCostToSkip());

    const auto* press = SelectedComponent<ConversionBuildingComponent>();
    if (press && press->GetConversionState() == ConversionState::conversionInProgress) {
        // Returns instead of falling through: with the feature off, a running conversion leaves
        // this place empty and does not bring up the upgrade button.
        if (!IsOn(FeatureFlags::PayToSkipOnyxConversion)) return nullptr;
        return CreateActionButton(
            {Text("ConversionSkipNow"), "skip", &CanvasHUD::DoConversionSkip, {}, press->GetCostToSkip()});
    }
    // Level 0 is presented as a repair. The price is the next level's purchase cost, so a level 3
    // building shows what level 4 costs. The next template is not checked for null, so
    // ShouldShowUpgradeButton must be true only where one exists.
    if (structure.ShouldShowUpgradeButton()) {
        return CreateActionButton({Text(entity.Template()->level() != 0 ? "CanvasHUDUpgrade" : "CanvasHUDRepair"),
                                   "upgradebuilding", &CanvasHUD::DoUpgrade, "upgrade",
                                   entity.FindNextLevelTemplate()->purchaseCost()});
    }
    // Reached only when the building itself has no upgrade to show; the place then goes to the
    // hero's own upgrade.
    if (entity.Template()->HasTag(Tag::heroBuilding)) return CreateHeroUpgradeAction();
    return CreateSkipCampCooldownAction(structure);
}

CanvasHUD::Button CanvasHUD::CreateAction2(Structure& structure) {
    const TileEntity& entity = *selectedTileEntity();
    if (entity.IsPlaceholder()) return nullptr;
    // With the feature off or during first construction, the tree is treated like any other
    // building and goes through CreateMainAction.
    const bool isSkillTree = !structure.isBeingConstructed && IsOn(FeatureFlags::AllowSpendingSkillPoints) &&
                             entity.Template()->HasTag(Tag::kamiTree);
    // An ordinary building loses its main action while upgrading, and doubleClickCallback is then
    // left untouched. The skill tree keeps its button during an upgrade, but gets the double tap
    // for info only outside one.
    if (!isSkillTree) return structure.IsUpgrading() ? nullptr : CreateMainAction(structure);
    if (!structure.IsUpgrading()) doubleClickCallback = &CanvasHUD::DoShowInfo;
    return CreateActionButton({Text("CanvasHUDKamiTree"), "Skills", &CanvasHUD::OnKamiTreeClicked, "kamitree"});
}

CanvasHUD::Button CanvasHUD::CreateMainAction(Structure& structure) {
    const EntityType kind = selectedTileEntity()->GetEntityType();
    const BuildingTemplate& building = *structure.Template();
    // An obstacle whose removal is under way skips this branch, so removal is not offered twice.
    // The template's purchase cost serves as the price of removal.
    if (kind == EntityType_Obstacle && !structure.IsRemovingObstacle()) {
        return CreateActionButton(
            {Text("RemoveObstacle"), "restartIcon", &CanvasHUD::DoRemoveObstacle, "skip", building.purchaseCost()});
    }
    if (building.CanBeSold()) {
        // The sale value is put on the finished button and not in actionCost, which the other
        // specs here use for what the player pays. The button may be null, hence the check.
        const Button sell =
            CreateActionButton({Text("SellBuilding"), "_IconCross", &CanvasHUD::DoSellBuilding, "sell"});
        if (sell) sell->SetCost(building.sellCost());
        return sell;
    }
    if (kind == EntityType_Wall && CanSelectMore())
        return CreateActionButton({Text("SelectMore"), "IconSelectMore", &CanvasHUD::DoSelectMore, "more"});
    // Switching needs another owned hero who is available and not yet selected. This branch
    // returns before the double tap is set, as do the ones above.
    if (building.HasTag(Tag::heroBuilding)) {
        if (!userProfile->FindOwnedHeroThatIsAvailableAndNotSelected()) return nullptr;
        return CreateActionButton(
            {Text("HeroSwitchButtonText"), "_IconSwitch", &CanvasHUD::OnSelectHeroClicked, "hero"});
    }

    // Info is the fallback for a double tap and must be set before ChooseUseOfBuilding, which may
    // overwrite it with the building's own screen. If no use is found, the button is missing but
    // the double tap for info remains.
    doubleClickCallback = &CanvasHUD::DoShowInfo;
    std::optional<ActionSpec> use = ChooseUseOfBuilding(structure);
    if (!use) return nullptr;
    // This also catches a looked-up title, such as that of "action_variant", whose text comes back
    // empty.
    if (use->title.empty()) use->title = building.GetActionTextString();
    return CreateActionButton(*use);
}

// An empty title stands for the building's own action text.
std::optional<CanvasHUD::ActionSpec> CanvasHUD::ChooseUseOfBuilding(Structure& structure) {
    // The first match wins, so the order is a ranking. A trap that needs a refill and also has
    // variants gets the refill here, while CreateAction4 offers the variant.
    const TileEntity& entity = *selectedTileEntity();
    const BuildingTemplate& building = *structure.Template();
    // Stores the handler for the double tap and hands it back, so one expression fills both the
    // spec's onclick and doubleClickCallback.
    const auto alsoOnDoubleTap = [this](Handler handler) { return doubleClickCallback = handler; };

    if (const ProductionComponent* production = entity.GetProductionComponent()) {
        // Research and training share one handler; only the icon and the highlight key tell them
        // apart.
        const bool researches = dynamic_cast<const TroopUpgradeComponent*>(production) != nullptr;
        return ActionSpec{{},
                          researches ? "upgradetroops" : "addtroops",
                          alsoOnDoubleTap(&CanvasHUD::ShowUIForProductionComponent),
                          researches ? "research" : "train"};
    }
    if (SelectedComponent<GuildHallTileEntityComponent>())
        return ActionSpec{Text("action_request"), "clan", &CanvasHUD::MakeTroopRequest, "request"};
    // A building tagged fakeLionStatue is left out because CreateAction4 gives it the mode switch,
    // which keeps this place free for its other uses.
    if (structure.IsModeSwitchable() && !building.HasTag(Tag::fakeLionStatue))
        return ActionSpec{{}, "_IconSwitch", &CanvasHUD::DoModeSwitch, "mode"};
    if (building.campSpaceGiven() >= 1 && !building.HasTag(Tag::xmastree))
        return ActionSpec{{}, "addtroops", alsoOnDoubleTap(&CanvasHUD::ShowMyArmy), "train"};
    if (entity.NeedsTrapRefill())
        return ActionSpec{{}, "restartIcon", &CanvasHUD::DoTrapRefill, "refill", entity.GetCostToRefillTrap()};
    if (building.type == "castle") {
        // At level 3 the castle gets no button and keeps the double tap for info; from level 4
        // both a tap and a double tap open the collections. The early return also keeps a castle
        // from reaching the variant check.
        if (building.level() < kCollectionsCastleLevel) return std::nullopt;
        return ActionSpec{{}, "loot", alsoOnDoubleTap(&CanvasHUD::OnCollectionsClicked), "loot"};
    }
    if (structure.ShouldShowVariantButton())
        return ActionSpec{Text("action_variant"), "_IconSwitch", &CanvasHUD::DoSwitchVariant, "mode"};
    return std::nullopt;
}

CanvasHUD::Button CanvasHUD::CreateAction4(Structure& structure) {
    // Holds second choices that would otherwise compete with CreateAction2 for one place. The
    // first match wins here too.
    const BuildingTemplate& building = *structure.Template();
    // One eligible homeland leaves nothing to choose between, so the button needs at least two.
    if (building.type == "castle" && HomelandConfigHelper::FindNumberOfEligibleHomelands(*userProfile) > 1)
        return CreateActionButton(
            {Text("CanvasHUDHomeland"), "_iconhomeland", &CanvasHUD::OnHomelandClicked, "homeland"});
    // A reset is offered only once points have been spent, since with none there would be nothing
    // to give back for the price.
    if (!structure.isBeingConstructed && IsOn(FeatureFlags::AllowSkillPointResets) && building.HasTag(Tag::kamiTree) &&
        userProfile->SkillPoints().SkillPointsSpent > 0) {
        return CreateActionButton({Text("KamiTreeResetSkill"),
                                   "restartIcon",
                                   &CanvasHUD::OnKamiTreeResetClicked,
                                   {},
                                   PersonalPerkUtils::GetCostToResetAllPerks(*userProfile)});
    }
    if (structure.IsModeSwitchable() && building.HasTag(Tag::fakeLionStatue))
        return CreateActionButton({building.GetActionTextString(), "_IconSwitch", &CanvasHUD::DoModeSwitch, "mode"});
    // Counterpart of the refill branch in ChooseUseOfBuilding: the refill has taken the main
    // place, so the variant moves here. Without a refill due, the variant is left to that method
    // and must not appear twice.
    if (selectedTileEntity()->NeedsTrapRefill() && structure.ShouldShowVariantButton()) {
        const std::string title = Text("action_variant");
        return CreateActionButton({title.empty() ? building.GetActionTextString() : title, "_IconSwitch",
                                   &CanvasHUD::DoSwitchVariant, "mode"});
    }
    return building.HasTag(Tag::heroBuilding) ? CreateHeroDefenceAction() : nullptr;
}

CanvasHUD::Button CanvasHUD::CreateAction3(Structure&) {
    // Obstacles are the only kind without info; even a building still being placed gets the
    // button.
    if (selectedTileEntity()->GetEntityType() == EntityType_Obstacle) return nullptr;
    return CreateActionButton({Text("CanvasHUDInfo"), "info", &CanvasHUD::DoShowInfo, "info"});
}

// ---- Heroes ----

CanvasHUD::Button CanvasHUD::CreateHeroUpgradeAction() {
    const OwnedHero* hero = SelectedHero();
    if (!hero) return nullptr;
    // A running upgrade turns the button into a paid skip. This check comes before CanUpgrade so
    // that the skip does not depend on whether a further upgrade is possible.
    if (hero->IsCurrentlyUpgrading())
        return CreateHeroSkipAction("UpgradeHeroSkipButtonText", "skip", &CanvasHUD::DoHeroUpgradeSkip,
                                    hero->GetCostToSkipUpgrade());
    if (!hero->CanUpgrade()) return nullptr;
    return CreateActionButton({Text("UpgradeHeroButtonText"), "upgradetroops", &CanvasHUD::DoHeroUpgrade, "hero"});
}

CanvasHUD::Button CanvasHUD::CreateHeroDefenceAction() {
    const OwnedHero* hero = SelectedHero();
    // During an upgrade this place stays empty, because CreateHeroUpgradeAction already offers the
    // skip.
    if (!hero || hero->IsCurrentlyUpgrading()) return nullptr;
    // A hero who is not fully charged gets the paid heal in place of the defence switch, so the
    // switch shows only for a fully charged one.
    if (!hero->IsFullyCharged())
        return CreateHeroSkipAction("HeroHealButtonText", "Icon_HeroHealth", &CanvasHUD::SkipHeroHeal,
                                    hero->GetCostToSkipHeal());
    // The component is used unchecked, so a non-null SelectedHero must imply that the selected
    // building has one. The title names what a tap will do: it reads "off" while defence is on.
    if (SelectedComponent<HeroBuildingComponent>()->IsDefenceEnabled())
        return CreateActionButton(
            {Text("HeroTurnDefenceOffButtonText"), "Icon_HeroDefenseOff", &CanvasHUD::DoDefenceOff, "hero"});
    return CreateActionButton(
        {Text("HeroTurnDefenceOnButtonText"), "Icon_HeroDefenseOn", &CanvasHUD::DoDefenceOn, "hero"});
}

CanvasHUD::Button CanvasHUD::CreateHeroSkipAction(const char* titleKey, const char* icon, Handler onclick, Cost cost) {
    const Button button = CreateActionButton({Text(titleKey), icon, onclick, "hero", cost});
    // The spec carries the key "hero", but the highlight path is then set to "skip", the same key
    // the finish button of CreateAction1 uses.
    UIUtils::SetHighlightPath(button, "skip");
    return button;
}

// ---- While there is room ----

CanvasHUD::Button CanvasHUD::CreateBoostAction(Structure& structure) {
    const BuildingTemplate& building = *structure.Template();
    // A building that is still being placed does not stand yet, and a boost paid for it would be lost.
    if (structure.GetParent()->IsPlaceholder()) return nullptr;
    if (IsBeingWorkedOn(structure) || !building.CanBoost() || !IsOn(FeatureFlags::BuildingBoosts)) return nullptr;
    // Without a boost template the icon name is empty, and the branch for a running boost then
    // asks for plain "Disabled".
    const std::string icon =
        building.BoostTemplate() ? std::string(building.BoostTemplate()->boostIcon) : std::string();
    // No boost running: the button shows the price, and both notes are blanked.
    if (!structure.HasActiveCanvasBoost()) {
        return WithNotes(CreateActionButton({Text("action_boost"), icon, &CanvasHUD::DoBuildingBoost, "boost",
                                             building.BoostCost(), kBoostButton}),
                         {});
    }
    // A running boost keeps a button without title or price. Its notes say that the boost is
    // active and how long it lasts, and a tap goes to a handler of its own.
    return WithNotes(
        CreateActionButton(
            {{}, icon + "Disabled", &CanvasHUD::DoBuildingBoostNotEnabled, "boost", {}, kUnavailableButton}),
        Text("action_boostAlreadyActive"),
        DateUtils::CreateFriendlyTimeSpanString(structure.GetActiveBoostRemaining()));
}

CanvasHUD::Button CanvasHUD::CreateDonateWarchestAction(Structure&) {
    // Needs the guild hall selected, membership of a clan and permission to donate; the clan is
    // checked before the permission is asked for.
    if (!SelectedComponent<GuildHallTileEntityComponent>() || !userProfile->GetClan() ||
        !userProfile->CanDonateToWarChest())
        return nullptr;
    return CreateActionButton(
        {Text("WCD_Canvas"), "WarChestIcon_HUD", &CanvasHUD::OnDonateWarChestClicked, "warchest"});
}

CanvasHUD::Button CanvasHUD::CreateFireworkAction(Structure&) {
    // Only the two flag types carry this switch. Its title follows fireworksActive and names what
    // the tap will do.
    if (!CanSpawnFireworks() || !(IsSelectionOfType("flag") || IsSelectionOfType("flagClan"))) return nullptr;
    return CreateActionButton({Text(fireworksActive ? "FW_Canvas_Off" : "FW_Canvas_On"), "_IconFireworks",
                               &CanvasHUD::OnFireworksClicked, "fireworks"});
}

GatherableComponent* CanvasHUD::GatherableOf(const TileEntity* mine) {
    // The bubble belongs to the view and not to the entity, so the lookup goes through the world
    // view. A missing world view, entity view or component gives null, which callers must expect.
    const TileEntityViewComponent* view =
        WorldView::current() ? WorldView::current()->FindViewForEntity(mine) : nullptr;
    return view ? view->node().Get<GatherableComponent>() : nullptr;
}

CanvasHUD::Button CanvasHUD::CreateGatherAction(Structure&) {
    if (!IsOn(FeatureFlags::GatherAllResources) || !getWorld()) return nullptr;
    const EntityList& mines = getWorld()->tilemap->GetAllMines();
    // The selected mine is left out, so its own bubble does not count. With three mines of which
    // only the selected one shows a bubble there is no button; a bubble on either of the others
    // brings it up.
    const auto isAnotherWithABubble = [this](const TileEntity* mine) {
        const GatherableComponent* bubble = mine == selectedTileEntity() ? nullptr : GatherableOf(mine);
        return bubble && bubble->ShouldShowIcon();
    };
    // The selection must itself be a mine, and the scan stops at the first other mine with a
    // bubble.
    if (!Contains(mines, selectedTileEntity()) || std::ranges::none_of(mines, isAnotherWithABubble)) return nullptr;
    return CreateActionButton({Text("GatherAllResources"), "Icon_Add", &CanvasHUD::OnGatherAllClicked, "fireworks"});
}

CanvasHUD::Button CanvasHUD::CreateConvertAction(Structure& structure) {
    const auto* press = SelectedComponent<ConversionBuildingComponent>();
    // Only an idle press can start. One already converting is handled by CreateAction1, which
    // offers the skip.
    if (IsBeingWorkedOn(structure) || !press || press->GetConversionState() != ConversionState::notConverting)
        return nullptr;
    const std::optional<Cost> yield = press->GetClaimAmount();
    const std::string icon = yield ? ResourceTypesUtil::GetIconName(yield->resource) : "ConvertIcon";
    // A building with a limited life must outlast the conversion. If converting takes three hours
    // and two remain, the button is shown as unavailable; with exactly three remaining it can
    // still start, because the comparison is strict.
    if (structure.HasDestroyTime() && press->GetTimeToConvert() > structure.GetTimeRemainingToDestroy()) {
        return WithNotes(
            CreateActionButton(
                {Text("UnableToConvert"), icon, &CanvasHUD::ConversionUnavailable, {}, {}, kUnavailableButton}),
            {});
    }
    // The top note shows the amount the conversion yields, or stays empty when there is no claim
    // amount; the button's own price is the cost of starting.
    return WithNotes(CreateActionButton({Text("StartConverting"),
                                         icon,
                                         &CanvasHUD::StartConversionClicked,
                                         {},
                                         press->GetCostToStartConverting(),
                                         kConvertButton}),
                     yield ? std::to_string(yield->amount) : "");
}

const BuildingTemplate* CanvasHUD::FirstLevelOfSelection() const {
    // Another copy starts at level 1 whatever the level of the selected one, but keeps its mode: a
    // level 7 building in mode 2 leads to level 1 in mode 2. An entity that is not a building
    // gives null.
    const BuildingTemplate* building = selectedTileEntity() ? selectedTileEntity()->AsBuildingTemplate() : nullptr;
    if (!building) return nullptr;
    return GameManager::gameConfig()->FindBuildingTemplateByTypeAndLevelAndMode(building->type, 1,
                                                                                building->modeIndex());
}

bool CanvasHUD::CanBuildCurrentSelection(bool allowBlockedByCost) const {
    const TileEntity* entity = selectedTileEntity();
    // Unlike the builders above, this copes with an empty selection.
    if (!entity || entity->IsPlaceholder()) return false;
    // Editor mode skips the shop and requirement checks, so true does not promise that
    // FirstLevelOfSelection finds a template.
    if (GameManager::instance().editorMode) return true;
    const BuildingTemplate* first = FirstLevelOfSelection();
    if (!first || first->hideInShop() != 0 || entity->GetEntityType() == EntityType_Obstacle) return false;
    const RequirementResult result = RequirementChecker::CanBuyBuilding(*userProfile, *first);
    // The reason is read only after a failure. A player who is merely short of resources gets true
    // with allowBlockedByCost and false without it; any other failure gives false either way.
    return result.success || (allowBlockedByCost && result.reason->IsCostRelated());
}

CanvasHUD::Button CanvasHUD::CreateBuildMoreAction(Structure&) {
    // Lack of resources does not hide the button, so the player still sees the price.
    if (!CanBuildCurrentSelection(/*allowBlockedByCost=*/true)) return nullptr;
    const BuildingTemplate* first = FirstLevelOfSelection();
    // In editor mode the template may be null, and the button then carries no price.
    return CreateActionButton({Text("CanvasHUDBuildMore"), "addbuilding", &CanvasHUD::BuildAnother, "buildMore",
                               first ? std::optional(first->purchaseCost()) : std::nullopt});
}

CanvasHUD::Button CanvasHUD::CreateSkipCampCooldownAction(Structure&) {
    const auto* camp = SelectedComponent<TroopCampComponent>();
    // The exchange must stay last: the flag is raised only once a camp on cooldown is known to
    // need the button. While it stays raised, further calls give null, so the skip is not shown
    // twice when this builder is reached both through CreateAction1 and on its own.
    if (!camp || camp->IsCampAvailable() || std::exchange(isShowingCampCooldownButton, true)) return nullptr;
    return CreateActionButton(
        {Text("CampCooldownSkipNow"), "skip", &CanvasHUD::SkipCampCooldown, {}, camp->GetCostForTimeSkipCooldown()});
}

// ---- Several buildings ----

EntityList CanvasHUD::GetMultiUpgradableList() const {
    // Collects the upgradable buildings of the lowest level in one pass. For levels 5, 3, 3, 4 the
    // list holds the 5, is cleared at the first 3, takes both 3s and passes over the 4.
    EntityList lowest;
    for (const auto& entity : selectedTileEntities) {
        if (!entity || !entity->StructureComponent() || !entity->StructureComponent()->ShouldShowUpgradeButton())
            continue;
        const int level = entity->Template()->level();
        // Clearing comes first so that the next line finds the list empty and adds the building
        // that set the new lowest level.
        if (!lowest.empty() && level < lowest.front()->Template()->level()) lowest.clear();
        if (lowest.empty() || level == lowest.front()->Template()->level()) lowest.push_back(entity.Get());
    }
    return lowest;
}

// For a group the buttons are registered here directly, in the order in which they are added.
void CanvasHUD::RegisterMultiSelectedButtons() {
    const auto add = [this](const ActionSpec& spec) { RegisterActionButtonIfExists(CreateActionButton(spec)); };
    // The price covers only the lowest-level buildings: with levels 5, 3 and 3 selected, it is the
    // total for the two at level 3.
    if (const EntityList upgradable = GetMultiUpgradableList(); !upgradable.empty())
        add({Text("CanvasHUDUpgrade"), "upgradebuilding", &CanvasHUD::DoUpgrade, "upgrade",
             IsoUtils::GetTotalUpgradeCost(upgradable)});
    if (CanSelectMore()) add({Text("SelectMore"), "IconSelectMore", &CanvasHUD::DoSelectMore, "more"});
    // Rotating has no condition, so a group gets this button even when nothing can be upgraded or
    // added.
    add({Text("Rotate"), "restartIcon", &CanvasHUD::DoRotate, "rotate"});
}

}  // namespace bramble
