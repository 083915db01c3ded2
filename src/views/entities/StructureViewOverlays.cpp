/*
 * Picks what floats over a building from the world mode, its template and the entity's state.
 * CreateOverlays takes the first branch that fits: placeholder, castle, other building at home, or
 * visited kamiTree. A castle goes on to ProcessCastleStructure, which shows what a battle can win,
 * while KeepShieldCountdown may be called repeatedly because it reuses its node. The branches size
 * their widgets by buildingTemplate's tile width, so that pointer must be set before they run.
 */
#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/screens/TroopCampPanel.h"
#include "army/screens/heroes/HeroOverlays.h"
#include "army/screens/perks/SkillPointWidgets.h"
#include "army/troops/TroopCampComponent.h"
#include "battle/BattleManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/BuildingTemplate.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "profile/UserProfile.h"
#include "services/device/BrambleDevice.h"
#include "views/entities/StructureViewComponent.h"
#include "views/overlays/BuildingOverlays.h"
#include "views/overlays/IconWithTextUI.h"
#include "views/overlays/ProgressOverlays.h"
#include "views/shaders/EntityViewAssetTextureMaker.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {

bool StructureViewComponent::ShouldShowLevelUI(const TileEntity& entity) const {
    if (!entity.FeatureEnabled(FeatureFlags::LevelVisualisationEditMode) || !IsWorldMode(TileWorldMode::Canvas)) {
        return false;
    }
    if (entity.entityType == EntityType_Wall || entity.entityType == EntityType_Obstacle) return false;
    const int level = entity.Template()->level();
    // Level 0 shows nothing, and level 1 shows only if a next level exists, so a building with a
    // single level stays unmarked. From level 2 on the mark appears even when there is nothing
    // left to upgrade to.
    return level != 0 && (level != 1 || entity.FindNextLevelTemplate());
}

void StructureViewComponent::CreateOverlays(TileEntity& entity, WorldView& worldView) {
    // This comes before the construction check, so a building still being constructed can carry
    // its level mark but gets none of the overlays below.
    if (ShouldShowLevelUI(entity)) BuildingLevelUI::CreateForStructure(entity, node());
    if (entity.StructureComponent() && entity.StructureComponent()->isBeingConstructed) return;

    const bool atHome = IsWorldMode(TileWorldMode::Canvas);
    if (entity.IsPlaceholder()) {
        // The return covers the whole placeholder case: away from home or in the editor it gets no
        // buttons, and it does not fall through to the branches for finished buildings.
        if (!atHome || GameManager::instance().editorMode) return;
        auto* buttons = worldView.CreateTrackingUI<ConstructBuildingUI>("entities/ui/ConstructBuildingOverlayUI",
                                                                        node(), buildingTemplate->tileWidth());
        if (buttons) buttons->SetEntity(entity);
    } else if (buildingTemplate->type == Constants::CastleBuildingTypeName) {
        // Set only for a castle at home outside the editor. ProcessCastleStructure is called in
        // every mode, since it leaves by itself when there is no battle.
        watchesShield = atHome && !GameManager::instance().editorMode;
        ProcessCastleStructure();
    } else if (atHome) {
        CreateVillageOverlays(entity, worldView);
    } else if (IsWorldMode(TileWorldMode::Visiting) && buildingTemplate->HasTag(EntityTemplateTags::kamiTree) &&
               entity.FeatureEnabled(FeatureFlags::VisitingBaseKamiTreeSkillPoints)) {
        auto* points = worldView.CreateTrackingUI<KamiTreeSkillPointsUI>("entities/ui/KamiTreeSkillPointsUI", node(),
                                                                         buildingTemplate->tileWidth());
        // The points come from the profile of the world's owner, not from that of the player who
        // is visiting.
        if (points) points->SetSKillPoints(getWorld()->ownersProfile->SkillPoints());
    }
}

void StructureViewComponent::CreateVillageOverlays(TileEntity& entity, WorldView& worldView) {
    const int width = buildingTemplate->tileWidth();
    // At most one of these three is made, and the order decides: a template with carpenter slots
    // and camp space gets the carpenter status. The two component checks further down are
    // independent and can add to it.
    if (buildingTemplate->carpenterSlots() >= 1) {
        worldView.CreateTrackingUI("entities/ui/CarpenterStatusUI", node(), width);
    } else if (buildingTemplate->campSpaceGiven() > 0 && !buildingTemplate->HasTag(EntityTemplateTags::xmastree)) {
        IconWithTextUI* text = IconWithTextUI::CreateTextOnly(std::nullopt, node(), width - 2);
        // The camp state component sits on the text's own node, so it lives and dies with that
        // widget.
        if (text) text->node().Add<TroopCampStateUI>();
    } else if (buildingTemplate->donatedTroopCapacity() > 0) {
        worldView.CreateTrackingUI("entities/ui/AlliancePortalOverlayUI", node(), width - 1);
    }

    if (auto* plinth = entity.FindComponentType<HeroBuildingComponent>()) {
        auto* progress = worldView.CreateTrackingUI<HeroOverlayProgressUI>("entities/ui/HeroProgressUI", node(), width);
        if (progress) progress->SetHeroBuilding(*plinth);
    }
    if (auto* camp = entity.FindComponentType<TroopCampComponent>()) {
        auto* status =
            worldView.CreateTrackingUI<CampCooldownStatusUI>("entities/ui/CampCooldownStatusUI", node(), width);
        if (status) status->SetCampBuilding(camp);
    }
}

// The countdown hides itself when the shield runs out, and comes back with the next shield.
void StructureViewComponent::KeepShieldCountdown() {
    const UserProfile* player = GameManager::profile();
    // Without a profile, a running shield or permission to show it, this returns and leaves an
    // existing countdown as it is; hiding is not done here.
    if (!player || player->GetShieldRemaining() <= TimeSpan::Zero() || !player->ShouldShowShieldInfo()) return;
    // One node serves successive shields: it is switched on again if inactive and created only
    // when the reference is empty. If there is no current world view, nothing is stored and a
    // later call tries again.
    if (shieldCountdown) {
        if (!shieldCountdown->IsActiveSelf()) shieldCountdown->SetActive(true);
    } else if (WorldView* worldView = WorldView::current()) {
        shieldCountdown =
            worldView->CreateTrackingUI("entities/ui/ShieldCountDownUI", node(), buildingTemplate->tileWidth());
    }
}

// What there is to win floats over the castle that must fall for it.
void StructureViewComponent::ProcessCastleStructure() {
    const BattleManager* battle = GetBattleManager();
    if (!battle) return;
    const auto& outcome = battle->GetOutcome();
    // Each link may be missing, so outcome, stolen collectable and its definition are tested in
    // that order before the sprite is read.
    if (outcome && outcome->stolenCollectable && outcome->stolenCollectable->collectable) {
        IconWithTextUI::CreateImageOnly(outcome->stolenCollectable->collectable->sprite, node(),
                                        buildingTemplate->tileWidth());
    }
    // The node template is dereferenced just below, so the PvE check has to stay ahead of it.
    if (!battle->IsPVE()) return;
    const EntityTemplate* unlocked = NodeTemplateHelper::FindTemplateUnlockedByRewardToken(*battle->GetNodeTemplate());
    if (unlocked && unlocked->hideInShop() == 0) ShowUnlockedTemplate(*unlocked);
}

// A troop shows its small image directly, while a building is first rendered into a texture. A
// template of neither kind shows nothing.
void StructureViewComponent::ShowUnlockedTemplate(const EntityTemplate& unlocked) {
    const int width = buildingTemplate->tileWidth();
    if (const auto* troop = dynamic_cast<const TroopTemplate*>(&unlocked)) {
        IconWithTextUI::CreateImageOnly(troop->uiImageSmall(), node(), width);
    } else if (const auto* building = dynamic_cast<const BuildingTemplate*>(&unlocked)) {
        const int size = BrambleDevice::IsLowPerformance() ? 32 : 64;
        // The member shares ownership of the texture, so it stays alive with this component
        // however the overlay holds it. Low-performance devices render at size 32 instead of 64.
        trophyPortrait = EntityViewAssetTextureMaker::GenerateFor(*building, nullptr, size, 1.25f);
        if (auto* overlay = IconWithTextUI::CreateImageOnly({}, node(), width)) overlay->SetTexture(trophyPortrait);
    }
}

}  // namespace bramble
