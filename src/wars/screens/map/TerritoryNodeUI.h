#pragma once

#include "clans/screens/flags/ClanFlagSymbol.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "ui/UiFwd.h"
#include "views/effects/SpriteEffects.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {

class TerritoryNodeDotList;

/// Swells a node past `scale` by `overshoot` in `riseSeconds`, and lets it settle at `scale`.
Tween BounceScale(Node& bounced, Vector3 scale, float overshoot, float riseSeconds);

/// The marker of one territory. It lies on the UI layer and follows its place on the map, where it also colours the
/// region and plays effects. It redraws in the frame after a change.
class TerritoryNodeUI : public Component {
public:
    static void Describe(ComponentType<TerritoryNodeUI>& type);
    static constexpr char WEAPON_RALLY_FLAG_NAME[] = "rally";
    static constexpr char WEAPON_STOCKADE_NAME[] = "stockade";
    static constexpr char WEAPON_FAR_NAME[] = "far";

    static TerritoryNodeUI& Create(TerritoryNode& shown, float uiScale, Node& parent);
    /// How near the leading clan's `top` points are to `required`: 0 below three tenths, 1 below seven tenths, else 2.
    static int IconBand(int top, int required);

    const std::string& Id() const { return territory->Template.id; }
    void SetSelected(bool isSelected);
    void UpdateCameraOrthSize(float size);
    void AddDotList(TerritoryNodeDotList& list);
    Color GetOwnerColor() const;
    Color GetColorForClanId(const std::string& clanId) const;
    float GetPercentageProgress(const std::string& clanId) const;
    std::vector<std::string> GetCurrentWeaponsFromUI() const;

    std::shared_ptr<TerritoryNode> territory;
    Vector3 worldPosition;
    Event<TerritoryNodeUI&> OnClicked;

protected:
    void Start() override;
    void FrameStep() override;
    void LateStep() override;
    void WhenDestroyed() override;

private:
    void SetNode(TerritoryNode& shown);
    void OnClick() { OnClicked.Raise(*this); }
    void OnNodeAttacked(const TerritoryNodeAttackInfo& attack);
    float ShareOfRequired(int points) const;

    void OnDataChanged();
    void ColourRegion();
    void UpdateRings();
    void UpdateProgressEffect(float progress);
    void UpdateOwnerInfo();
    Routine PopClanFlag(float timeToWait);
    void UpdateFlag();
    void UpdateWeapons();
    void ShowFarFlag(const std::string& clanId);
    void UpdateIcon();
    void UpdateSplodge();
    void TintPlainIcons();
    /// Replaces what `effect` holds.
    void PlayInMap(Ref<Node>& effect, const ViewAsset* asset) const;

    Ref<SpriteWidget> SelectedSprite;
    Ref<LabelWidget> Label, ClanNameLabel;
    Ref<ClanFlagSymbol> ClanFlag, FarFlagClanFlag;
    /// By clan slot.
    std::vector<Ref<SpriteWidget>> RingSprites;
    /// Worth 1 to 5 and then the target; whole, then damaged, then in ruins.
    std::vector<Ref<Node>> Icons;
    Ref<Node> IconHolder, WinNodeHolder, RallyFlagHolder, StockadeHolder, FarHolder;
    Ref<PulsingSpriteColourComponent> FarFlagPulse;
    const ViewAsset *JustOwnedAnimationViewAsset = nullptr, *ProgressEffect10PC = nullptr,
                    *ProgressEffect40PC = nullptr, *ProgressEffect75PC = nullptr, *StockadeEffect = nullptr,
                    *FloatAwayDamageViewAsset = nullptr;
    float FloatAwayDamageScale = 1;

    float UIScale = 1;
    Ref<Camera> worldCam, uiCam;
    Ref<PolygonMesh> region;
    Ref<Node> progressAnimation, stockadeAnimation;
    Ref<WorldSprite> highlight;
    std::vector<Ref<TerritoryNodeDotList>> dots;
    Vector3 baseScale{1, 1, 1};
    float currentProgressAnim = 0;
    bool invalidated = true;
    bool selected = false;
    bool hasQueudFlagAppearance = false;
    bool firstWeaponUpdate = true;
};

/// A line stretched between two objects.
class TerritoryNodeLineUI : public Component {
public:
    static void Describe(ComponentType<TerritoryNodeLineUI>& type);
    static TerritoryNodeLineUI* Create(Node& parent, Node& from, Node& to);

protected:
    void LateStep() override;

private:
    Ref<SpriteWidget> Sprite;
    Ref<Node> From, To;
};

}  // namespace bramble
