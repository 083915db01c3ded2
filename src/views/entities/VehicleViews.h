#pragma once

#include <array>
#include <string>
#include <vector>

#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class KeyframePlayer;
class Shader;
class SpriteAnimator;
class TroopViewComponent;
class ViewAsset;
class WorldSprite;

/// A vehicle with a crew, built once for each of five facings. It plays the troop view's clips in that view's place.
/// In an asset the facings are `Back`, `Front`, `Side`, `Up` and `Down`, with `FrontHead`, `FrontBody`,
/// `FrontCrewSprites`, `FrontWalkAnimation` and so on.
class CrewedVehicleView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<CrewedVehicleView>& type);

    void PlayAnimationHandler(const std::string& play, Vector3 velocity);
    void OnEntityDestroy();

    /// A troop type, whose first level is then the crew.
    std::string BaseSpriteOverride;
    /// What is left in a fight, and at home.
    const ViewAsset* ExplosionViewAsset = nullptr;
    const ViewAsset* DisappearViewAsset = nullptr;

protected:
    struct Variant {
        std::string suffix;
        Ref<Node> root{};
        std::vector<Ref<SpriteAnimator>> crew{};
        Ref<WorldSprite> head{}, body{};
        Ref<KeyframePlayer> walk{};
    };

    explicit CrewedVehicleView(const char* kind) : kind(kind) {}
    int StartPriority() const override { return ViewStartOrder::CrewedVehicle; }
    void Start() override;
    /// Shows the vehicle's first look, and answers the state of the crew's first clip.
    virtual std::string SetUpLook() = 0;
    virtual void OnWalkingChanged(bool /*walking*/) {}

    /// In the order of a ram's overlay names.
    std::array<Variant, 5> variants{{{"_b"}, {"_f"}, {"_s"}, {"_u"}, {"_d"}}};
    Variant* active = nullptr;

private:
    void ChooseCrew(TroopViewComponent& troopcomp);
    void SetTroopsScale(Vector3 scale);
    void Show(const std::string& play, Vector3 velocity);
    void SetWalking(bool walking);

    const char* kind;
};

class RamViewComponent : public CrewedVehicleView {
public:
    RamViewComponent() : CrewedVehicleView("ram") {}

private:
    std::string SetUpLook() override;
};

/// Has one set of sprites for rolling and one for standing, and freezes with its unit.
class RocketWagonViewComponent : public CrewedVehicleView {
public:
    RocketWagonViewComponent() : CrewedVehicleView("rocket") {}

private:
    std::string SetUpLook() override;
    void OnWalkingChanged(bool walking) override { SwitchToState(walking ? "walk" : "idle"); }
    void SwitchToState(const std::string& state);
    void SetFrozen(bool frozen);

    std::string currentState;
    const Shader* normalShader = nullptr;
};

}  // namespace bramble
