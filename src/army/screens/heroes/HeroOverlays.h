#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "ui/UiFwd.h"

namespace bramble {

class GameWorld;
class HeroBuildingComponent;
class OwnedHero;

/// Follows a hero through the world with its level and health. At home the bar fills as the hero heals.
class HeroOverlayUI : public Component {
public:
    static void Describe(ComponentType<HeroOverlayUI>& type);
    static HeroOverlayUI* CreateHeroUI(Node& target, int tileSize);

    void SetHero(TileEntity& entity, OwnedHero& hero);
    void SetLevelLabelText(const std::string& text);
    void SetRechargeTimeLabelText(const std::string& text);

protected:
    void FrameStep() override;

private:
    bool IsRechargingAtHome() const;
    void FillBar(float share);

    Ref<LabelWidget> LevelLabel, RechargeTimeLabel;
    Ref<Node> HealthBarForeground, HealthBarBadForeground;

    Ref<OwnedHero> ownedHero;
    Ref<TileEntity> heroEntity;
    Ref<GameWorld> world;
    Ref<Node> activeHealthBar;
    float initialHPScaleX = 0;
};

/// Over a hero building while its hero is being upgraded.
class HeroOverlayProgressUI : public Component {
public:
    static void Describe(ComponentType<HeroOverlayProgressUI>& type);

    void SetHeroBuilding(HeroBuildingComponent& building);

protected:
    void FrameStep() override;

private:
    void SetHero(OwnedHero* shown);
    void Populate();

    Ref<LabelWidget> Label;
    Ref<SliderWidget> Slider;
    Ref<Node> InProgressHolder, BackgroundBox, BackgroundArrow;
    Ref<SpriteWidget> SliderForeground;
    Color upgradeColour{0, 0.6862745f, 0, 1};
    Color healColour{1, 0.6862745f, 0.023529412f, 1};

    Ref<OwnedHero> hero;
};

}  // namespace bramble
