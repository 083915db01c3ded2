#pragma once

#include <string>
#include <vector>

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class EntityParameters;
class EntityTemplate;
class Shader;
class SpriteAnimator;
class WorldSprite;

/// Fills the overlay slots of a building's asset from its content, and shows the troop that it holds.
class StructureWithOverlay : public BaseWorldComponent {
public:
    static void Describe(ComponentType<StructureWithOverlay>& type);

    void PrepareForPortrait(const EntityTemplate* shown);
    void Prepare(const EntityParameters& parameters, const EntityTemplate& shown, const std::string& shaderName);
    static void ApplyShader(const Shader* shader, WorldSprite* slot);

    /// The first and second overlay names as clips, and the first three as still sprites.
    Ref<SpriteAnimator> Overlay, Overlay2;
    Ref<WorldSprite> OverlaySprite, OverlaySprite2, OverlaySprite3;
    Ref<SpriteAnimator> TransportedUnit;

protected:
    void Start() override;

private:
    void ShowTransportedUnit(const EntityParameters& parameters, const EntityTemplate& shown);
    Routine AnimateTransportedUnit(std::string baseSprite);

    bool healer = false;
};

/// On the look that all building sites share: has the view rebuilt once the building stands.
class UnderconstructionView : public BaseWorldComponent {
protected:
    void Start() override;

private:
    void OnStateChanged();
};

/// On the look that all ruins in a village share: has the view rebuilt once the building has healed enough.
class CanvasDestroyedView : public BaseWorldComponent {
protected:
    void Start() override;
    void FrameStep() override;

private:
    float targetHealthR = -1;
};

/// Marks the parts of a building's asset, for whoever edits it.
class BuildingViewAssetComponent : public Component {
public:
    static void Describe(ComponentType<BuildingViewAssetComponent>& type);

    Ref<Node> Base, Ground;
    bool UsesCustomGround = false;
};

}  // namespace bramble
