/*
 * Draws one territory: its marker in the UI, the colour of its land, and the effects that stand in
 * the map itself. SetNode ties the marker to its territory, cameras and region; later changes only
 * raise a flag, and the next FrameStep redraws everything through OnDataChanged. Attacks are shown
 * at once, with a shake, a floating number and sounds. LateStep keeps the marker over its world
 * position as the camera moves. A second component at the end stretches a line between two nodes.
 */
#include "wars/screens/map/TerritoryNodeUI.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "foundation/TimeSpan.h"
#include "platform/render/Camera.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/WorldSprite.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/UIInteraction.h"
#include "proto/content/Clans.pb.h"
#include "proto/state/ClanFlag.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "views/effects/ShakeEffects.h"
#include "views/overlays/FloatAway.h"
#include "views/overlays/WorldToUITracker.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/map/TerritoryMap.h"
#include "wars/screens/map/TerritoryNodeDot.h"
#include "wars/territory/TerritoryConfigUtils.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

constexpr float HIGH_DAMAGE_EFFECT_THRESHOLD = 0.75f;
constexpr float MEDIUM_DAMAGE_EFFECT_TRESHOLD = 0.4f;
constexpr float LOW_DAMAGE_EFFECT_TRESHOLD = 0.1f;
// Icons holds one run of six per damage band: entries 0 to 5 undamaged, 6 to 11 for band 1, 12 to
// 17 for band 2.
constexpr int kIconsPerBand = 6;
constexpr float kSplodgeScale = 6;

void TurnAtRandom(Node& turned) {
    turned.SetLocalEuler({0, 0, static_cast<float>(NonBattleRandomGenerator::GetInstance().Range(0, 360))});
}

void TakeFlagColor(Color& target, const std::string& colorId) {
    if (const ClanFlagColor* entry = GameManager::gameConfig()->GetClanFlagColor(colorId))
        target = StringUtils::GetColorFromHexString(entry->color);
}

}  // namespace

// Swells to `scale` times `overshoot`, then settles at `scale` in 0.3 seconds. `scale` is the size
// to end at, not a factor on the current one, so a bounce started in the middle of another still
// ends at the right size.
Tween BounceScale(Node& bounced, Vector3 scale, float overshoot, float riseSeconds) {
    return Tweens::Sequence(&bounced)
        .Then(Tweens::To(bounced, riseSeconds).Scale(scale * overshoot).Ease(EaseType::EaseOutBack))
        .Then(Tweens::To(bounced, 0.3f).Scale(scale).Ease(EaseType::EaseOutBack));
}

BRAMBLE_COMPONENT(TerritoryNodeUI);

void TerritoryNodeUI::Describe(ComponentType<TerritoryNodeUI>& type) {
    type.Field("SelectedSprite", &TerritoryNodeUI::SelectedSprite);
    type.Field("Label", &TerritoryNodeUI::Label);
    type.Field("ClanNameLabel", &TerritoryNodeUI::ClanNameLabel);
    type.Field("ClanFlag", &TerritoryNodeUI::ClanFlag);
    type.Field("FarFlagClanFlag", &TerritoryNodeUI::FarFlagClanFlag);
    type.Field("RingSprites", &TerritoryNodeUI::RingSprites);
    type.Field("Icons", &TerritoryNodeUI::Icons);
    type.Field("IconHolder", &TerritoryNodeUI::IconHolder);
    type.Field("WinNodeHolder", &TerritoryNodeUI::WinNodeHolder);
    type.Field("RallyFlagHolder", &TerritoryNodeUI::RallyFlagHolder);
    type.Field("StockadeHolder", &TerritoryNodeUI::StockadeHolder);
    type.Field("FarHolder", &TerritoryNodeUI::FarHolder);
    type.Field("FarFlagPulse", &TerritoryNodeUI::FarFlagPulse);
    type.Field("JustOwnedAnimationViewAsset", &TerritoryNodeUI::JustOwnedAnimationViewAsset);
    type.Field("ProgressEffect10PC", &TerritoryNodeUI::ProgressEffect10PC);
    type.Field("ProgressEffect40PC", &TerritoryNodeUI::ProgressEffect40PC);
    type.Field("ProgressEffect75PC", &TerritoryNodeUI::ProgressEffect75PC);
    type.Field("StockadeEffect", &TerritoryNodeUI::StockadeEffect);
    type.Field("FloatAwayDamageViewAsset", &TerritoryNodeUI::FloatAwayDamageViewAsset);
    type.Field("FloatAwayDamageScale", &TerritoryNodeUI::FloatAwayDamageScale);
    type.Handler("OnClick", &TerritoryNodeUI::OnClick);
}

TerritoryNodeUI& TerritoryNodeUI::Create(TerritoryNode& shown, float uiScale, Node& parent) {
    auto& view = *UIUtils::AddChild<TerritoryNodeUI>(
        parent, shown.Template.ownerClan >= 1 ? "territory/TerritoryStartNodeUI" : "territory/TerritoryNodeUI");
    view.UIScale = uiScale;
    view.SetNode(shown);
    return view;
}

// Must be called while a map is open, because the current map is used unchecked. It ends with a
// full redraw, so the marker is right before the first change arrives.
void TerritoryNodeUI::SetNode(TerritoryNode& shown) {
    territory = shown.Shared();
    node().name = Id();
    // Only noted here; FrameStep redraws once, however many changes a frame brings.
    shown.OnChanged.Add(this, [this](TerritoryNode&) { invalidated = true; });
    shown.OnNodeAttacked.Add(this,
                             [this](TerritoryNode&, const TerritoryNodeAttackInfo& attack) { OnNodeAttacked(attack); });
    worldPosition = TerritoryConfigUtils::GetPosition(shown.Template);
    worldCam = TerritoryMap::Current()->worldCamera;
    uiCam = RootUI::FindUICamera()->GetCamera();
    if (const Node* regionObject = TerritoryMap::Current()->FindRegionObject(Id())) {
        region = regionObject->GetInChildren<PolygonMesh>();
        // A tap on the land goes through the same OnClick as a tap on the marker.
        if (auto* target = regionObject->GetInChildren<TerritoryRegion>())
            target->OnClick.Add(this, [this] { OnClick(); });
    }
    // The asset places the flag for the upper left quarter of the map.
    if (ClanFlag) {
        // Mirrored for the other quarters: an offset of (-40, 30) becomes (40, -30) for a
        // territory at the lower right. One exactly on an axis counts as right or lower.
        const Vector3 at = ClanFlag->node().LocalPosition();
        ClanFlag->node().SetLocalPosition(
            {worldPosition.x < 0 ? at.x : -at.x, worldPosition.y > 0 ? at.y : -at.y, at.z});
    }
    SetSelected(false);
    UIUtils::SetActiveIfExists(WinNodeHolder, shown.Template.isWin);
    OnDataChanged();
}

void TerritoryNodeUI::Start() {
    // Kept so that a bounce returns to this scale and not to one that a running bounce has
    // reached.
    if (IconHolder) baseScale = IconHolder->LocalScale();
}

void TerritoryNodeUI::FrameStep() {
    // Cleared before the redraw, so a change raised during it is kept for the next frame.
    if (std::exchange(invalidated, false)) OnDataChanged();
    if (selected && SelectedSprite && SelectedSprite->fillAmount < 1)
        SelectedSprite->fillAmount = std::min(1.f, SelectedSprite->fillAmount + 3 * Time::Delta());
}

void TerritoryNodeUI::LateStep() {
    if (!worldCam || !uiCam) return;
    // The world position is fixed, so it is projected anew each frame to follow pan and zoom.
    WorldToUITracker::PositionUsingWorldCamera(*worldCam, worldPosition, *uiCam, node());
    node().SetLocalZ(0);
}

void TerritoryNodeUI::WhenDestroyed() {
    // These three are instantiated in the map and not under this node, so they have to be
    // destroyed by hand.
    UIUtils::Destroy(progressAnimation);
    UIUtils::Destroy(stockadeAnimation);
    UIUtils::Destroy(highlight);
}

// A larger size means more of the map in view, so the marker shrinks along with the land: a
// UIScale of 2 at size 8 gives 0.25.
void TerritoryNodeUI::UpdateCameraOrthSize(float size) { node().SetLocalScale(Vector3{1, 1, 1} * (UIScale / size)); }

void TerritoryNodeUI::AddDotList(TerritoryNodeDotList& list) { dots.emplace_back(list); }

Color TerritoryNodeUI::GetOwnerColor() const {
    return territory->HasOwner() ? GetColorForClanId(territory->OwnerClanId) : Color::White();
}

Color TerritoryNodeUI::GetColorForClanId(const std::string& clanId) const {
    return TerritoryWarHelper::GetColorForClanId(clanId, territory->State);
}

float TerritoryNodeUI::ShareOfRequired(int points) const {
    // No requirement counts as no progress, which also avoids dividing by zero. The result isn't
    // capped: 150 of 100 gives 1.5.
    const int required = territory->GetPointsRequired();
    return required == 0 ? 0 : static_cast<float>(points) / static_cast<float>(required);
}

float TerritoryNodeUI::GetPercentageProgress(const std::string& clanId) const {
    return ShareOfRequired(territory->GetPointsForClanId(clanId));
}

void TerritoryNodeUI::SetSelected(bool isSelected) {
    selected = isSelected;
    if (SelectedSprite) {
        UIUtils::SetActiveIfExists(SelectedSprite, selected);
        // Emptied so that the next selection fills from nothing in FrameStep.
        if (!selected) SelectedSprite->fillAmount = 0;
        TurnAtRandom(SelectedSprite->node());
    }
    ColourRegion();
    TintPlainIcons();
    if (selected && IconHolder) BounceScale(*IconHolder, baseScale, 1.2f, 0.2f);
}

// The undamaged icons stand in full colour.
void TerritoryNodeUI::TintPlainIcons() {
    for (int i = 0; i < kIconsPerBand && i < std::ssize(Icons); ++i) {
        if (auto* icon = Icons[i] ? Icons[i]->Get<SpriteWidget>() : nullptr) icon->color = Color::White();
    }
}

void TerritoryNodeUI::OnNodeAttacked(const TerritoryNodeAttackInfo& attack) {
    if (attack.PointsChanged == 0) return;
    if (auto* shake = IconHolder ? IconHolder->Get<ShakeObjectViewcomponent>() : nullptr)
        shake->ShakeForDuration(TimeSpan::FromSeconds(4));
    if (FloatAwayDamageViewAsset) {
        // Hung under the marker so that it moves with it; the random sideways start helps to keep
        // the numbers of quick attacks apart.
        Node& damage = node().Adopt(FloatAwayDamageViewAsset->Instantiate());
        damage.SetLocalPosition({static_cast<float>(NonBattleRandomGenerator::GetInstance().Range(-64, 64)), 0, 0});
        damage.SetLocalScale(Vector3{1, 1, 1} * FloatAwayDamageScale);
        auto& text = *damage.GetInChildren<FloatAwayText>();
        text.SetText(fmt::format("{:+}", attack.PointsChanged));
        text.SetColor(GetColorForClanId(attack.ClanId));
    }
    SoundEngine::PostEvent("node_takes_damage");
    // Judged by the leading clan, which needn't be the attacker: 40 of 100 points is enough.
    if (ShareOfRequired(territory->GetHighestClanPoints()) >= MEDIUM_DAMAGE_EFFECT_TRESHOLD)
        SoundEngine::PostEvent("node_flaming");
}

// ---- Redrawing ----

void TerritoryNodeUI::OnDataChanged() {
    ColourRegion();
    UpdateRings();
    UpdateOwnerInfo();
    UpdateWeapons();
    UpdateIcon();
    // The paths are only marked; they recolour in their own Refresh, since their look depends on
    // both ends.
    for (const auto& list : dots) {
        if (list) list->OnDataChanged();
    }
    UpdateSplodge();
    TintPlainIcons();
}

void TerritoryNodeUI::ColourRegion() {
    if (!region) return;
    // Black is the fallback, an owner's colour outranks the rest, and white marks unowned land the
    // player's clan can attack. Selection changes only the opacity, so the meaning of the colour
    // stays.
    Color color = Color::Black().WithAlpha(0.8f);
    if (territory->HasOwner()) {
        color = GetOwnerColor().WithAlpha(0.7f);
    } else if (PlayersClan() && territory->CanClanAttack(PlayersClanId())) {
        color = Color::White().WithAlpha(0.4f);
    }
    region->color = selected ? color.WithAlpha(0.9f) : color;
}

void TerritoryNodeUI::PlayInMap(Ref<Node>& effect, const ViewAsset* asset) const {
    // The old effect goes first, so passing a null asset simply clears it.
    UIUtils::Destroy(std::exchange(effect, nullptr));
    if (!asset) return;
    effect = asset->Instantiate();
    effect->SetLocalPosition(worldPosition);
}

void TerritoryNodeUI::UpdateRings() {
    const std::vector<std::string>& slots = territory->State.ClanIds;
    int top = 0;
    // Ring k stands for clan slot k, and a ring without a slot or points turns white. An owned
    // territory skips the loop, so `top` stays 0 and the rings are hidden below.
    for (std::size_t k = 0; k < RingSprites.size() && !territory->HasOwner(); ++k) {
        const int points = k < slots.size() ? territory->GetPointsForClanId(slots[k]) : 0;
        RingSprites[k]->color = points > 0 ? GetColorForClanId(slots[k]) : Color::White();
        top = std::max(top, points);
    }
    for (const auto& ring : RingSprites) UIUtils::SetActiveIfExists(ring, top > 0);

    if (!territory->HasOwner()) return UpdateProgressEffect(ShareOfRequired(top));
    // The flag lives on the territory, not on this marker, so the effect isn't played again if the
    // marker is made anew. Later redraws of an owned territory clear it.
    if (std::exchange(territory->DisplayedOwnedAnimation, true)) return PlayInMap(progressAnimation, nullptr);
    // The effect opens itself out.
    PlayInMap(progressAnimation, JustOwnedAnimationViewAsset);
    if (progressAnimation) progressAnimation->SetLocalScale({0, 0, 0});
    SoundEngine::PostEvent("rally_flag");
}

// The flames only ever grow, unless the siege all but ends.
void TerritoryNodeUI::UpdateProgressEffect(float progress) {
    // A fall from 0.8 to 0.5 keeps the strongest flames, because currentProgressAnim is still
    // 0.75; a share of 0.1 or less resets it.
    if (progress <= LOW_DAMAGE_EFFECT_TRESHOLD) {
        currentProgressAnim = 0;
        return PlayInMap(progressAnimation, nullptr);
    }
    // From high to low, the first level reached decides. At 0.5 that is 0.4: its flames start
    // unless that level or a higher one is already burning, and a missing effect leaves the
    // current one alone.
    for (const auto& [level, effect] : {std::pair{HIGH_DAMAGE_EFFECT_THRESHOLD, ProgressEffect75PC},
                                        std::pair{MEDIUM_DAMAGE_EFFECT_TRESHOLD, ProgressEffect40PC},
                                        std::pair{LOW_DAMAGE_EFFECT_TRESHOLD, ProgressEffect10PC}}) {
        if (progress < level) continue;
        if (effect && currentProgressAnim < level) {
            currentProgressAnim = level;
            PlayInMap(progressAnimation, effect);
        }
        return;
    }
}

void TerritoryNodeUI::UpdateOwnerInfo() {
    const Clan* owner = territory->GetOwnerClan();
    UIUtils::SetText(Label,
                     territory->Template.ownerClan != 0
                         ? std::to_string(territory->State.CalculateTerritoryPointsForClanId(territory->OwnerClanId))
                         : "");
    UIUtils::SetText(ClanNameLabel, owner ? owner->GetName() : "");
    if (!ClanFlag) return;
    if (!owner) {
        ClanFlag->node().SetActive(false);
    } else if (ClanFlag->node().IsActiveSelf()) {
        UpdateFlag();
    } else if (!std::exchange(hasQueudFlagAppearance, true)) {
        // Redraws during the wait find the flag still hidden; the mark keeps them from starting
        // the routine again.
        StartLastingRoutine(PopClanFlag(0.5f));
    }
}

Routine TerritoryNodeUI::PopClanFlag(float timeToWait) {
    co_await WaitSeconds(timeToWait);
    // The owner may be gone after the wait, and UpdateFlag needs one.
    if (!territory->HasOwner()) co_return;
    if (Node& flag = ClanFlag->node(); !flag.IsActiveSelf()) {
        flag.SetActive(true);
        // Read before the flag is shrunk, as this is the size the bounce has to end at.
        const Vector3 scale = flag.LocalScale();
        flag.SetLocalScale({0.01f, 0.01f, 0.01f});
        BounceScale(flag, scale, 1.3f, 0.2f);
    }
    UpdateFlag();
}

void TerritoryNodeUI::UpdateFlag() {
    // The flag recorded in the war's state comes before the clan's own, which is used only when
    // the state has none. The territory must have an owner, as the fallback uses it unchecked.
    if (const ClanFlagSettingTO* warFlag = territory->State.GetFlagSettingsForClanId(territory->OwnerClanId)) {
        ClanFlag->SetClanSettingsAndId(territory->OwnerClanId, *warFlag);
    } else {
        ClanFlag->SetClan(territory->GetOwnerClan()->shared_from_this());
    }
}

std::vector<std::string> TerritoryNodeUI::GetCurrentWeaponsFromUI() const {
    std::vector<std::string> types;
    if (UIUtils::GetActiveIfExists(RallyFlagHolder)) types.emplace_back(WEAPON_RALLY_FLAG_NAME);
    if (UIUtils::GetActiveIfExists(StockadeHolder)) types.emplace_back(WEAPON_STOCKADE_NAME);
    if (UIUtils::GetActiveIfExists(FarHolder)) types.emplace_back(WEAPON_FAR_NAME);
    return types;
}

void TerritoryNodeUI::UpdateWeapons() {
    // Read before the marks are cleared; taken later, each weapon would seem new and sound again
    // at every redraw.
    const std::vector<std::string> before = GetCurrentWeaponsFromUI();
    for (const Ref<Node>& mark : {RallyFlagHolder, StockadeHolder, FarHolder}) UIUtils::SetActiveIfExists(mark, false);
    PlayInMap(stockadeAnimation, nullptr);

    const TerritoryNode* contested = territory->HasOwner() ? nullptr : territory.get();
    for (const ActiveWarWeaponTO& placed : TerritoryWarHelper::GetWeaponsOnNodeVisibleToClan(
             TerritoryWarHelper::PlayersWar(), contested, PlayersClan().get())) {
        const std::string& type = TerritoryWarHelper::FindWarWeaponById(placed.weaponId)->weaponType;
        if (type == WEAPON_RALLY_FLAG_NAME) {
            UIUtils::SetActiveIfExists(RallyFlagHolder, true);
        } else if (type == WEAPON_STOCKADE_NAME) {
            UIUtils::SetActiveIfExists(StockadeHolder, true);
            PlayInMap(stockadeAnimation, StockadeEffect);
        } else if (type == WEAPON_FAR_NAME) {
            ShowFarFlag(placed.ownerClanId);
        }
    }

    // The first update runs while SetNode sets the marker up, so weapons already standing make no
    // sound.
    if (std::exchange(firstWeaponUpdate, false)) return;
    for (const std::string& type : GetCurrentWeaponsFromUI()) {
        if (!Contains(before, type))
            SoundEngine::PostEvent(type == WEAPON_STOCKADE_NAME ? "add_stockade" : "rally_flag");
    }
}

void TerritoryNodeUI::ShowFarFlag(const std::string& clanId) {
    UIUtils::SetActiveIfExists(FarHolder, true);
    const ClanFlagSettingTO* flag = TerritoryWarHelper::GetFlagSettingsForClanId(clanId);
    if (!flag) return;
    if (FarFlagClanFlag) FarFlagClanFlag->SetClanSettingsAndId(clanId, *flag);
    if (!FarFlagPulse) return;
    TakeFlagColor(FarFlagPulse->StartColor, flag->flagColor);
    TakeFlagColor(FarFlagPulse->EndColor, flag->flagIconColor);
}

// In tenths, so that three tenths of any goal is met exactly: 0.3f times 100 is a little above 30.
int TerritoryNodeUI::IconBand(int top, int required) {
    // Wide, because ten times the points might not fit an int. With 100 required, 29 points give
    // band 0, 30 to 69 give band 1, and 70 or more give band 2.
    const std::int64_t tenths = std::int64_t{10} * top;
    const std::int64_t goal = required;
    return tenths < 3 * goal ? 0 : tenths < 7 * goal ? 1 : 2;
}

void TerritoryNodeUI::UpdateIcon() {
    const int band = IconBand(territory->GetHighestClanPoints(), territory->GetPointsRequired());
    // Worths 1 to 5 take the first five icons of a run and the winning territory the sixth. Worth
    // 3 in band 1 shows 6 + 3 - 1 = 8; a win in band 2 shows 17. Any other worth falls back to
    // icon 0, whatever the damage.
    const int worth = territory->Template.isWin ? kIconsPerBand : territory->Template.territoryPoints;
    const bool hasOwnIcon = territory->Template.isWin || (worth >= 1 && worth < kIconsPerBand);
    const int shown = hasOwnIcon ? band * kIconsPerBand + worth - 1 : 0;
    for (int i = 0; i < std::ssize(Icons); ++i)
        UIUtils::SetActiveIfExists(Icons[i], i == shown && !territory->HasOwner());
}

void TerritoryNodeUI::UpdateSplodge() {
    // Made on the first redraw and kept; afterwards only its colour and visibility change, so its
    // random turn holds still.
    if (!highlight) {
        Node& splodge = *Instantiate("territory/TerritoryNodeSplodge");
        splodge.SetPosition(worldPosition);
        splodge.SetLocalScale(Vector3{1, 1, 1} * kSplodgeScale);
        TurnAtRandom(splodge);
        highlight = splodge.Get<WorldSprite>();
    }
    highlight->color = GetOwnerColor();
    UIUtils::SetActiveIfExists(highlight, territory->HasOwner());
}

BRAMBLE_COMPONENT(TerritoryNodeLineUI);

void TerritoryNodeLineUI::Describe(ComponentType<TerritoryNodeLineUI>& type) {
    type.Field("Sprite", &TerritoryNodeLineUI::Sprite);
}

TerritoryNodeLineUI* TerritoryNodeLineUI::Create(Node& parent, Node& from, Node& to) {
    auto* line = UIUtils::AddChild<TerritoryNodeLineUI>(parent, "territory/TerritoryNodeLineUI");
    if (line) line->From = from, line->To = to;
    return line;
}

void TerritoryNodeLineUI::LateStep() {
    const TerritoryMap* map = TerritoryMap::Current();
    if (!From || !To || !map) return;
    const Vector3 way = To->Position() - From->Position();
    // Thins as the map zooms out, as the markers shrink: 0.5 at size 10, 0.25 at size 20.
    const float thickness = 5 / map->worldCamera->orthographicSize;
    // Set at one end, turned towards the other and stretched by the distance: a way of (3, 4)
    // gives about 53 degrees and a length of 5.
    node().SetPosition(From->Position());
    node().SetEuler({0, 0, std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>});
    node().SetLocalScale({way.Magnitude(), thickness, thickness});
}

}  // namespace bramble
