#pragma once

#include <memory>
#include <optional>
#include <string>

#include "economy/Cost.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class BuildingTemplate;
class ConstructionCountDown;
class EntityTemplate;
class EntityVariationTemplateWrapper;
class Texture;
class WorldView;

/// Draws a building: its look, ground, scaffolding and overlays, and what is left when it goes.
/// It sends its node "OnVisualsSetup" once the normal look stands, and "OnMoveValid" after a state change.
class StructureViewComponent : public BaseWorldComponent {
public:
    static constexpr float BOOST_UPDATE = 5;
    /// Frames between two effects of stolen resources.
    static constexpr int resStoleDelay = 5;

    static void Describe(ComponentType<StructureViewComponent>& type);

    void PrepareForPortrait(const EntityTemplate* shown);
    void SetUpVisuals(const std::string& shaderName);
    void SetUpUnderconstructionVisuals();
    void SetUpPreDestroyedVisuals();
    void UpdateGround();
    /// An empty name is the standard patch for the footprint; a name of one letter is no ground.
    void DrawGround(const std::string& spriteName);
    void DrawShadow(const std::string& spriteName);
    void CreateCollider(int tileSize);

    void OnStateChanged(TileEntityStateType state);
    /// `effect` is "collect", "store" or "steal".
    void DoResourceSpringEffect(const Cost& cost, const std::string& effect);
    void UpdateBoostEffect();
    void ShowBoostEffect(bool enable);
    void OnEntityDestroy();

    bool ShouldShowLevelUI(const TileEntity& entity) const;
    bool IsEditingVillage() const;
    bool ShouldExplodeOnDestroy() const;

protected:
    int StartPriority() const override { return ViewStartOrder::BuildingOrTroop; }
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    void Follow(TileEntity& entity);
    void DrawColliderMesh(float tileSize);
    void ShowConstruction(TileEntity& entity);
    void EndConstruction(const TileEntity& entity);
    void OnDamaged(const TileEntity& entity);
    void OnResourceAmountChanged(const Cost& cost);
    void OnTargeted();
    void OnPassiveBuffCast();
    void UpdateStealEffect();
    void LeaveRubble();
    void Explode(int tileSize);
    void SpawnFarewell(const std::string& path, int tileSize);

    // StructureViewOverlays.cpp
    void CreateOverlays(TileEntity& entity, WorldView& worldView);
    void CreateVillageOverlays(TileEntity& entity, WorldView& worldView);
    void ProcessCastleStructure();
    /// Over the player's own castle, while a shield protects the village: the time that it has left.
    void KeepShieldCountdown();
    void ShowUnlockedTemplate(const EntityTemplate& unlocked);

    const BuildingTemplate* buildingTemplate = nullptr;
    const EntityVariationTemplateWrapper* variation = nullptr;
    Ref<Node> boostGO, constructionGO, burningEffect, passiveBuffRadiusEffect, targetedGo;
    Ref<ConstructionCountDown> constructionCountDown;
    bool canBoost = false;
    bool watchesShield = false;
    Ref<Node> shieldCountdown;
    float boostCounter = 0;
    std::optional<Cost> lastResourceStolen;
    int resStoleLeft = 0;
    std::shared_ptr<Texture> trophyPortrait;
};

}  // namespace bramble
