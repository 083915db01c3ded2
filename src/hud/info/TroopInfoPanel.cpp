/*
 * Fills the info panel for one troop or spell and derives its upgrade and switch buttons from what
 * the smith is doing. Create hands over the smith and then the template, and DrawBase refreshes
 * the picture and both buttons. The button texts, the remaining time and the click handlers all
 * ask the smith's TroopUpgradeComponent afresh, so they follow the smith when Update swaps it for
 * its successor. The checks in UpdateUpgradeButton and UpgradeClicked must stay in the same order,
 * or a label would promise something other than what the press does.
 */
#include "hud/info/TroopInfoPanel.h"

#include "app/GameManager.h"
#include "army/training/TroopProductionUtils.h"
#include "army/troops/OwnedTroop.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/DateUtils.h"
#include "hud/upgrade/TroopVariantPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/UpgradeTroopPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

using ProductKind = TroopProductionUtils::ProductKind;

constexpr char viewAsset[] = "UI/TroopInfoPanel";

// Null when the profile holds no troop of this type; callers hand that null on to SetTemplate as
// the variation.
const EntityVariationTemplateWrapper* ActiveVariationOf(const std::string& troopType) {
    const OwnedTroop* owned = GameManager::currentProfile().GetOwnedTroopByType(troopType);
    return owned ? owned->GetActiveVariation() : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(TroopInfoPanel);

void TroopInfoPanel::Describe(ComponentType<TroopInfoPanel>& type) {
    type.Field("image", &TroopInfoPanel::image);
    type.Field("TroopVariationsGO", &TroopInfoPanel::TroopVariationsGO);
    type.Field("NoTroopVariationsGO", &TroopInfoPanel::NoTroopVariationsGO);
}

TroopInfoPanel* TroopInfoPanel::Create(const TroopTemplate& troop, TileEntity* smith, TroopInfoSmithBehavior behavior) {
    // The search is a fallback: a smith passed in wins whatever the behavior, and with IgnoreSmith
    // a null smith stays null.
    if (!smith && behavior == FindSmithOfRequiredType && !troop.smithType().empty()) {
        smith = GameManager::currentProfile().FindSmithOfType(troop.smithType());
    }
    auto* panel = RootUI::Open<TroopInfoPanel>(viewAsset);
    if (!panel) return nullptr;
    // Set before the template, so that a draw started by SetTemplate would already find the smith.
    panel->smith = smith;
    panel->SetTemplate(&troop, ActiveVariationOf(troop.type));
    return panel;
}

// Leaves smith null. That makes ShouldShowSwitchButton return false and keeps OnPreShow from
// replacing the given variation with the player's active one.
TroopInfoPanel* TroopInfoPanel::CreateWithoutUpgradeOrVariationSwitch(const TroopTemplate& troop,
                                                                      const Variation* variation) {
    auto* panel = RootUI::Open<TroopInfoPanel>(viewAsset);
    if (panel) panel->SetTemplate(&troop, variation);
    return panel;
}

// Null counts as having no variations, so DrawBase can pass the result of Troop() unchecked.
bool TroopInfoPanel::DoesTroopHaveVariations(const TroopTemplate* troop) {
    return troop && !TroopTemplate::IsSpellOrFakeSpell(troop);
}

void TroopInfoPanel::SetBackButtonEnabled(bool enabled) {
    if (!Dialog) return;
    Dialog->SetBackButtonShown(enabled);
    // Dropping this panel's earlier handler first keeps repeated calls from stacking up several
    // closes on one press.
    Dialog->OnBack.Remove(this);
    Dialog->OnBack.Add(this, [this] { Dialog->Close(); });
}

void TroopInfoPanel::WhenEnabled() { OnPreShow(); }

void TroopInfoPanel::OnPreShow() {
    // Picks up a variation that was switched while the panel was out of sight, for example through
    // the panel that ShowWeaponSelect opens.
    if (smith && Template) SetTemplate(Template, ActiveVariationOf(Template->type));
    EntityInfoPanel::OnPreShow();
}

// The smith is followed in a loop because a replacement may itself have been replaced: if A gave
// way to B and B to C, one call moves from A to C.
void TroopInfoPanel::Update() {
    // A smith that finishes its own upgrade is replaced by its next level.
    while (smith && smith->replacementEntityOnDestroy) smith = smith->replacementEntityOnDestroy;
    EntityInfoPanel::Update();
}

// Null when there is no template or it is not a troop's; callers take that as nothing to offer.
const TroopTemplate* TroopInfoPanel::Troop() const { return dynamic_cast<const TroopTemplate*>(Template); }

TroopUpgradeComponent* TroopInfoPanel::UpgradeComponent() const { return TroopUpgradeComponent::Of(smith.Get()); }

// Concerns the smith building's own upgrade, not the research that goes on inside it.
bool TroopInfoPanel::IsSmithUpgrading() const {
    return smith && smith->StructureComponent() && smith->StructureComponent()->IsUpgrading();
}

// A production id can name a troop or a variation, so its kind has to be decided before it means
// anything. This is true for any variation in research, not just one of the shown troop.
bool TroopInfoPanel::IsResearchingVariation() const {
    const TroopUpgradeComponent* research = UpgradeComponent();
    return research && research->IsProducing() &&
           TroopProductionUtils::DecideProductKind(research->GetIdForCurrentProduction()) == ProductKind::Variation;
}

void TroopInfoPanel::DrawBase() {
    EntityInfoPanel::DrawBase();
    const TroopTemplate* troop = Troop();
    if (troop && image) {
        // The exchange runs only for tagged troops and returns false the first time, so the size
        // is halved once however often the panel is drawn: 200 by 100 becomes 100 by 50 and stays
        // so at the next draw.
        if (troop->HasTag(EntityTemplateTags::smallTroopInfoImage) && !std::exchange(hasHalved, true)) {
            image->Width /= 2;
            image->Height /= 2;
        }
        image->SetPath(troop->uiImage());
    }
    UIUtils::SetActiveIfExists(TroopVariationsGO, DoesTroopHaveVariations(troop));
    UIUtils::SetActiveIfExists(NoTroopVariationsGO, !DoesTroopHaveVariations(troop));
    UpdateUpgradeButton();
    UpdateSwitchButton();
}

// Once the upgrade is done the profile's troop has a different template, and the panel moves on to
// it while keeping the variation on show. If the template is still the same, nothing is redrawn.
void TroopInfoPanel::OnFinishUpgrade() {
    const OwnedTroop* owned = Template ? GameManager::currentProfile().GetOwnedTroopByType(Template->type) : nullptr;
    if (owned && owned->GetTemplate() != Template) SetTemplate(owned->GetTemplate(), parameters->variation);
}

// Gives the type of the troop that the smith is working on: the product itself for a troop, the
// first owner for a variation, and an empty string for anything else or an idle smith.
std::string TroopInfoPanel::TroopInResearch() {
    const TroopUpgradeComponent* research = UpgradeComponent();
    if (!research || !research->IsProducing()) return {};
    const std::string product = research->GetIdForCurrentProduction();
    const ProductKind kind = TroopProductionUtils::DecideProductKind(product);
    if (kind != ProductKind::Variation) return kind == ProductKind::Troop ? product : "";
    // Stores the new id and compares the old one with it, so the profile is searched again only
    // when the product changes. A null result is kept as well.
    if (std::exchange(cachedProductId, product) != product) {
        cachedProductVariation = GameManager::currentProfile().GetNextTroopVariationByType(product);
    }
    if (!cachedProductVariation || cachedProductVariation->ownerTypes().empty()) return {};
    return cachedProductVariation->ownerTypes().front();
}

std::string TroopInfoPanel::GetTimeRemainingText() {
    if (!Template || TroopInResearch() != Template->type) return {};
    // UpgradeComponent() is not null here: TroopInResearch returns a type only when a component is
    // producing.
    return DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(UpgradeComponent()->GetSecondsRemaining()));
}

void TroopInfoPanel::UpdateUpgradeButton() {
    if (!UpgradeButton || !Troop()) return;
    const auto show = [this](bool enabled, const std::string& text) {
        UpgradeButton->SetEnabled(enabled);
        UpgradeButton->SetText(text);
    };
    // At level 0 the troop is still to be researched, so the button speaks of research instead of
    // an upgrade.
    const std::string usual = Lang::GetString(Template->level() == 0 ? "TEXT_RESEARCH" : "TEXT_UPGRADE");
    const TroopUpgradeComponent* research = UpgradeComponent();
    // Without a component the button is disabled. While the smith itself is being upgraded it
    // stays enabled, because a press then opens the busy panel for the building.
    if (!research || IsSmithUpgrading()) return show(research != nullptr, usual);

    const TroopTemplate* next = GameManager::gameConfig()->GetNextTroopTemplate(Troop());
    if (!next) return show(false, Lang::GetString("Max Upgrade Level Reached"));
    const RequirementResult result = RequirementChecker::CanUpgradeToTroop(GameManager::currentProfile(), *next);
    // A reason that has a popup falls through to the enabled button below, so the player can still
    // press it.
    if (result.reason && !result.reason->HasPopup()) {
        // Presses are refused; the button keeps the look that it had.
        UpgradeButton->Enabled = false;
        UpgradeButton->SetText(result.reason->GetReasonString());
        return;
    }
    show(true,
         research->GetIdForCurrentProduction() == Template->type ? Lang::GetString("UpgradeTroopFinishNow") : usual);
}

void TroopInfoPanel::UpdateSwitchButton() {
    if (!UpgradeComponent() || !SwitchWeaponButton) return;
    std::string text;
    if (IsResearchingVariation()) {
        text = Lang::GetString("UpgradeVariationFinishNow");
    } else if (const Variation* lowest = GameManager::gameConfig()->FindLowestLevelVariationToUnlock(Troop())) {
        const RequirementResult result =
            RequirementChecker::CanUpgradeToTroopVariation(GameManager::currentProfile(), *lowest);
        // A lack of resources is not put on the button; the text then stays empty and the usual
        // label is used.
        if (result.reason && !result.reason->IsCostRelated()) text = result.GetShortReasonString();
    }
    SwitchWeaponButton->SetText(text.empty() ? Lang::GetString("TEXT_SWITCH_WEAPON") : text);
}

bool TroopInfoPanel::ShouldShowSwitchButton() const {
    return smith && Troop() &&
           !GameManager::gameConfig()->FindEligibleTroopVariationTypes(Troop(), GameManager::currentProfile()).empty();
}

// The smith's own upgrade comes first, then this troop's running research. Research on another
// troop falls to the last branch and opens the ordinary upgrade panel.
void TroopInfoPanel::UpgradeClicked() {
    TroopUpgradeComponent* research = UpgradeComponent();
    if (!research || !Template) return;
    if (IsSmithUpgrading()) {
        UpgradeBusyPanel::CreateForBuilding(*smith->StructureComponent(), Guarded(this, [this] { OnFinishUpgrade(); }));
    } else if (research->GetIdForCurrentProduction() == Template->type) {
        UpgradeBusyPanel::CreateForTroopUpgrade(*research, Guarded(this, [this] { OnFinishUpgrade(); }));
    } else {
        UpgradeTroopPanel::Create(*research, Template->type);
    }
}

// A variation in research has to be finished first; the callback then goes on to the weapon
// selection that a press would otherwise open directly. IsResearchingVariation has already proved
// the component non-null.
void TroopInfoPanel::SwitchWeaponClicked() {
    if (!IsResearchingVariation()) return ShowWeaponSelect();
    UpgradeBusyPanel::CreateForTroopUpgrade(*UpgradeComponent(),
                                            Guarded(this, [this] { OnFinishVariationUpgradeNow(); }));
}

void TroopInfoPanel::ShowWeaponSelect() {
    if (smith && Template) TroopVariantPanel::Show(*smith, Template->type);
}

std::string TroopInfoUtils::GetSpecialAbilityStringForTroop(const TroopTemplate& troop) {
    return Lang::GetString(troop.nameKey() + "_SpecialSkillName");
}

const TroopTemplate* TroopInfoUtils::GetSecondaryAttackUnlockTroopLevel(const TroopTemplate& troop) {
    const TroopTemplate* level = &troop;
    while (level && level->secondaryAttackProjectile().empty()) level = troop.Content().GetNextTroopTemplate(level);
    // The walk stops at the first level with a projectile: from level 3, with the first one at
    // level 5, it tries 3, 4 and 5. If that level has hideInShop at 1 the result is null, and
    // higher levels are not tried.
    return level && level->hideInShop() != 1 ? level : nullptr;
}

}  // namespace bramble
