#pragma once

#include <string>

#include "foundation/Color.h"
#include "platform/scene/Component.h"

namespace bramble {

class LabelWidget;
class ProductionComponent;
class ScaleToFitUISprite;
class SliderWidget;
class SpriteWidget;
class TroopCampComponent;
class UserProfile;

/// A troop's picture with a bar and the time left.
class TimerOverlay : public Component {
public:
    static void Describe(ComponentType<TimerOverlay>& type);

    Ref<LabelWidget> Label;
    Ref<SliderWidget> Slider;
    Ref<ScaleToFitUISprite> Sprite, SpriteBG;
    Ref<SpriteWidget> FillingSprite;
    Ref<Node> InProgressHolder;

protected:
    void ShowTime(int secondsLeft, int totalSeconds);
    void ShowPicture(const std::string& path);
};

/// Over a research building: the upgrade that is running, or an invitation to start one.
class ProductionProgressUI : public TimerOverlay {
public:
    static void Describe(ComponentType<ProductionProgressUI>& type);
    virtual void SetProduction(ProductionComponent& production);

    Ref<Node> NotInProgressHolder;

protected:
    void FrameStep() override;
    virtual bool ShouldUpdateDisplay() const { return true; }
    virtual bool ShouldShowTimerLabel() const { return true; }
    virtual bool ShouldShowTooltipWhenNotProducing() const;
    virtual void ProcessProducedItem();
    /// Shows the text whose key is the building's type and this ending.
    void ShowHint(const char* keyEnding);

    Ref<ProductionComponent> productionComponent;
    Ref<UserProfile> profile;
    bool productionWasChanged = true;

private:
    std::string buildingType;
    std::string smithType;
};

/// Over a training hall. It also says when the army has no room.
class TroopProductionProgressUI : public ProductionProgressUI {
public:
    void SetProduction(ProductionComponent& production) override;

protected:
    void FrameStep() override;
    bool ShouldUpdateDisplay() const override { return hadRoom; }
    bool ShouldShowTimerLabel() const override { return false; }
    bool ShouldShowTooltipWhenNotProducing() const override { return true; }
    void ProcessProducedItem() override { UpdateProductionStatus(); }

private:
    void UpdateProductionStatus();
    bool HasRoom() const;

    bool isSpell = false;
    bool hadRoom = true;
};

/// Over a bonus camp whose troops are resting.
class CampCooldownStatusUI : public TimerOverlay {
public:
    static constexpr float UPDATE_FREQ = 0.5f;

    static void Describe(ComponentType<CampCooldownStatusUI>& type);
    void SetCampBuilding(TroopCampComponent* bonusCamp);
    void HideEverything();

    Ref<SpriteWidget> SliderForeground;
    Color defaultColour{0, 175.0f / 255, 0, 1};

protected:
    void Start() override { HideEverything(); }
    void FrameStep() override;

private:
    void Refresh();

    Ref<TroopCampComponent> camp;
    bool inCooldown = false;
    float updateDelay = 0;
};

}  // namespace bramble
