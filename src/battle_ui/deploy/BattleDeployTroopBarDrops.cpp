/*
 * Turns touches on the ground into inputs queued on the battle. UpdateMouseTroopDeployment tracks
 * one press: a short press drops on release, while a held one becomes a stream of drops or a
 * direction preview. These drops go through SpawnAtPosition, which applies the cooldown, the troop
 * cap and the tile check before DropSelected picks the kind of drop. The kinds share the bar's
 * selection: a one-time drop clears it, but an ordinary troop stays selected so that it can be
 * streamed. A press that has begun must finish in EndPress, or the camera stays locked.
 */
#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/troops/OwnedTroop.h"
#include "battle/BattleInputs.h"
#include "battle_ui/deploy/BattleDeployTroopBar.h"
#include "battle_ui/deploy/DirectionEditor.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIInteraction.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float refusalDistanceInFront = 100;
constexpr float dustDistanceBehind = 5;

Vector3 GroundUnder(Vector2 screenPoint) {
    return TileViewUtils::GetWorldGroundPositionFromScreenPoint(screenPoint, *Ref(WorldView::current())->Camera);
}

// The effect snaps to the refused tile, not to the exact touch point. The negative distance pulls
// it 100 units towards the camera, in front of the scenery.
void ShowRefusal(TilePosition tile) {
    SoundEngine::PostEvent("wrongaction_button");
    Node* effect = Instantiate("entities/overlays/nodeploy");
    if (!effect) return;
    effect->SetPosition({static_cast<float>(tile.x), 0, static_cast<float>(tile.y)});
    TileViewUtils::FaceToWorldCamera(*effect);
    TileViewUtils::PushAwayFromCamera(*effect, -refusalDistanceInFront);
}

void ShowDust(Vector3 ground) {
    Node* effect = Instantiate("entities/overlays/troop_deployed");
    if (!effect) return;
    effect->SetPosition(ground);
    TileViewUtils::PushAwayFromCamera(*effect, dustDistanceBehind);
}

// Null counts as no spell, so donated and bonus troops, which have no template, follow the tile
// rule for ordinary troops.
bool IsSpell(const TroopTemplate* troop) { return troop && troop->isSpell() == 1; }

}  // namespace

// The ground's z becomes the tile's y. For example, x 2.5 and z 3.5 give tile (2, 4).
TilePosition BattleDeployTroopBar::TileAt(Vector3 ground) {
    return {RoundHalfEvenToInt(ground.x), RoundHalfEvenToInt(ground.z)};
}

// ---- Touches ----

void BattleDeployTroopBar::UpdateMouseTroopDeployment() {
    // A battle that is over would accept any drop, and never make it.
    if (battleManager->UserExited || battleManager->currentState == BattleState_PostBattle) return EndPress();

    // A negative mouseDownDelta means that no press is being tracked. A press that begins on the
    // UI is never started here, so holding it does nothing either.
    if (Input::PointerDown() && mouseDownDelta < 0 && !RootUI::IsTouchHittingUI()) {
        deploying = true;
        mouseDownDelta = 0;
        mouseDownPosition = Input::PointerPosition();
    }
    if (Input::PointerHeld()) {
        if (mouseDownDelta >= 0) UpdateHeldPress();
        return;
    }
    // The release drops once more, even after a stream. For a troop that is held to choose its
    // direction this is the only drop, so it must come before EndPress hides the preview.
    if (deploying) spawnEnemyAtMousePoint();
    EndPress();
}

void BattleDeployTroopBar::UpdateHeldPress() {
    // Movement cancels a press only before the stream starts; afterwards the finger may wander and
    // paint troops. A cancelled press drops nothing on release, since EndPress clears deploying.
    if (!startedAutoDeploy && (Input::PointerPosition() - mouseDownPosition).Magnitude() > deployThreshold)
        return EndPress();
    mouseDownDelta += Time::Delta();
    // With the default delay and rate of 0.1 each, streaming starts once the press has lasted more
    // than 0.2 seconds.
    if (mouseDownDelta - autoDeployDelay <= autoDeployRate) return;

    StartAutoDeploy();
    if (IsSelectedTroopHoldToAltSpawn()) return PreviewDirection();
    // Each pass takes one interval off the press time, so a slow frame catches up. At 0.45 seconds
    // it runs three times and leaves 0.15, though the cooldown can still turn down the later
    // calls.
    for (; mouseDownDelta - autoDeployDelay >= autoDeployRate; mouseDownDelta -= autoDeployRate)
        spawnEnemyAtMousePoint();
}

void BattleDeployTroopBar::StartAutoDeploy() {
    // The exchange makes this run once per press. The flag also tells EndPress that scrolling has
    // to be given back.
    if (!std::exchange(startedAutoDeploy, true)) Ref(WorldView::current())->DisableScrolling();
}

void BattleDeployTroopBar::PreviewDirection() {
    const auto& editor = Ref(WorldView::current())->DirectionEditor;
    if (!editor) return;
    editor->ShowDirectionFromPositionAndSize(TileAt(GroundUnder(Input::PointerPosition())).ToVector2(),
                                             GetSelectedTroopSizeOrDefault({1, 1}),
                                             IsSpell(GetSelectedTroopTemplate()));
}

// Safe to repeat on every frame: scrolling is enabled again only if this press had disabled it.
// The state is reset before the view is checked, so a press also ends when no view is left.
void BattleDeployTroopBar::EndPress() {
    deploying = false;
    mouseDownDelta = notPressed;
    WorldView* view = WorldView::current();
    if (!std::exchange(startedAutoDeploy, false) || !view) return;
    view->EnableScrolling();
    if (view->DirectionEditor) view->DirectionEditor->HideDirection();
}

void BattleDeployTroopBar::spawnEnemyAtMousePoint() {
    if (!prevSelectedSlot) return;
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty()) return SpawnAtPosition(Input::PointerPosition());
    // The first touch skips the widget test, so its stream goes on even while that finger is over
    // a widget.
    for (const Touch& touch : touches) {
        // While one finger streams troops, another may be choosing the next slot.
        if (&touch == &touches.front() || !UIInteraction::NodeAt(touch.position)) SpawnAtPosition(touch.position);
    }
}

// ---- Drops ----

void BattleDeployTroopBar::SpawnAtPosition(Vector2 screenPoint) {
    if (deployCooldownRemaining > 0) return;
    // The cooldown starts before the other checks, so a refused tap uses it up too. That also
    // spaces out the refusal sound and effect while a finger is held on a forbidden tile.
    deployCooldownRemaining = GetDeployCooldownDuration();
    const GameWorld& world = *battleManager->world;
    if (IsAtTroopCap() || unitTemplateId.empty() || world.IsPaused()) return;

    const Vector3 ground = GroundUnder(screenPoint);
    const TilePosition tile = TileAt(ground);
    // Read before the drop, because DropSelected may clear the selection and the dust test below
    // still needs the template.
    const TroopTemplate* troop = GetSelectedTroopTemplate();
    if (!world.tilemap->CanDeployAtTilePosition(tile, IsSpell(troop))) return ShowRefusal(tile);
    if (DropSelected(tile) && !TroopTemplate::IsSpellOrFakeSpell(troop)) ShowDust(ground);
}

bool BattleDeployTroopBar::IsAtTroopCap() const {
    // A cap of 0 or less means no limit. Living troops are counted, so a death makes room for
    // another drop.
    const int cap = battleManager->maxTroops;
    return cap > 0 && battleManager->world->tilemap->GetNumTroopsAliveBelongingTo(Owner_Offence) >= cap;
}

bool BattleDeployTroopBar::DropSelected(TilePosition tile) {
    // The donated and bonus ids are matched first, since they have no template and would end at
    // the null check below.
    if (unitTemplateId == BattleDeployTroopItem::donatedID) return DropDonatedTroops(tile);
    if (unitTemplateId == BattleDeployTroopItem::bonusID) return DropBonusTroops(tile);
    const TroopTemplate* troop = GetSelectedTroopTemplate();
    if (!troop) return false;
    return spendType == SpendTroopType::Hero ? DropHero(*troop, tile) : DropTroop(*troop, tile);
}

// A second drop is queued like the first, and the battle ignores it.
bool BattleDeployTroopBar::DropDonatedTroops(TilePosition tile) {
    battleManager->QueueInput(
        std::make_shared<AddDonatedTroopsToBattleInput>(GameManager::profile()->GetDonatedTroops(), tile));
    DeselectCurrent();
    if (battleManager->spentDonatedAttackingTroops) return false;
    SoundEngine::PostEvent("donatedtroops_deploy");
    return true;
}

bool BattleDeployTroopBar::DropBonusTroops(TilePosition tile) {
    std::vector<CampTroops> camps;
    // A slot with its own camp drops just that one. A slot without a camp drops all that are not
    // solo, but nothing while camp splitting is active. The list is a copy, so it outlives the
    // selection.
    if (const auto& own = prevSelectedSlot->GetBonusTroops()) {
        camps = {*own};
    } else if (!GameManager::instance().IsCampSplittingActive()) {
        camps = GameManager::profile()->GetBonusTroops();
        std::erase_if(camps, IsSoloCamp);
    }
    std::erase_if(camps, [this](const CampTroops& camp) { return battleManager->HasSpentBonusCamp(camp.campId); });

    for (const CampTroops& camp : camps) {
        std::vector<std::string> troopIds;
        for (const TroopTemplate* troop : camp.GetTroops(*GameManager::gameConfig())) troopIds.push_back(troop->id);
        battleManager->QueueInput(std::make_shared<AddBonusTroopsToBattleInput>(camp.campId, troopIds, tile));
    }
    if (!camps.empty()) SoundEngine::PostEvent("mercenary_deploy");
    DeselectCurrent();
    return !camps.empty();
}

bool BattleDeployTroopBar::DropHero(const TroopTemplate& troop, TilePosition tile) {
    // A hero can be dropped once, so the slot is deselected whether or not this drop was accepted.
    const bool available = !battleManager->HasSpentHero(selectedHeroId);
    if (available) {
        battleManager->QueueInput(std::make_shared<AddHeroBattleInput>(selectedHeroId, tile));
        SoundEngine::PostEvent(troop.GetSoundPrefix() + "_deploy");
    }
    DeselectCurrent();
    return available;
}

bool BattleDeployTroopBar::DropTroop(const TroopTemplate& troop, TilePosition tile) {
    // The selection survives a successful drop and is cleared here, on the first attempt after the
    // battle stops allowing the type.
    if (!battleManager->CanDeployTroopType(troop.id, spendType)) {
        DeselectCurrent();
        return false;
    }
    const bool free = spendType == SpendTroopType::Varrow || spendType == SpendTroopType::Free;
    battleManager->QueueInput(
        std::make_shared<AddUnitBattleInput>(troop.id, VariationIdFor(troop), tile, free, spendType));
    SoundEngine::PostEvent(troop.GetSoundPrefix() + "_deploy");

    // The count still includes this troop.
    const bool wasLast = battleManager->GetNumDeployableTroops(true) <= 1;
    GameManager::instance().navigation->SetContext(wasLast ? StateContext::notroopsleft : StateContext::deployedunit,
                                                   battleManager->IsPVE() ? std::optional(troop.type) : std::nullopt);
    return true;
}

std::string BattleDeployTroopBar::VariationIdFor(const TroopTemplate& troop) const {
    const OwnedTroop* owned = GameManager::profile()->GetOwnedTroopByType(troop.type);
    const EntityVariationTemplateWrapper* variation = owned ? owned->GetActiveVariation() : nullptr;
    // For a free troop the battle's variation replaces the player's own, even when it is null; the
    // id is then empty.
    if (spendType == SpendTroopType::Free) variation = battleManager->GetFreeTroopTypeVariation(troop.id);
    return variation ? variation->id() : std::string();
}

}  // namespace bramble
