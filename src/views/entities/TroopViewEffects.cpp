/*
 * Surrounds a unit's clips with icons, a hero overlay and range auras, and answers its attacks,
 * hits and death with effects, tints and sounds. An attack plays the attack clip, then its type
 * decides between an effect on the target, a stroke ahead of the unit, or both. A hit with a
 * negative amount is a heal and ends early. A death picks its effect by tag and can leave copies
 * of the view's sprites beside the view, so that they outlive it. Many methods read `entity`
 * unchecked, so it must be bound before they run.
 */
#include "app/GameManager.h"
#include "army/screens/heroes/HeroOverlays.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "behaviours/buffs/PassiveBuffEntityComponent.h"
#include "behaviours/village/ICanvasTroop.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "views/ViewSupport.h"
#include "views/entities/SpecialUnitViews.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "world/GameWorld.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {
namespace {

// Channels above 1 are over-bright on purpose.
constexpr std::pair<EntityTemplateTags, Color> kDamageColours[] = {
    {EntityTemplateTags::redTint, {50, 0.6f, 1.2f, 1}},
    {EntityTemplateTags::blueTint, {0.5f, 0.5f, 1, 1}},
    {EntityTemplateTags::greenTint, {0.5f, 1, 0.5f, 1}},
    {EntityTemplateTags::grayTint, {0.5f, 0.5f, 0.5f, 1}},
};

/// A copy that stands where the part does, and stays when its view goes.
Node& LeaveCopy(const Node& part, const Node& view) {
    // The parent is set before position and rotation, so that the values written last are the ones
    // that hold.
    Node& copy = part.Clone();
    copy.SetParent(view.Parent());
    copy.SetPosition(part.Position());
    copy.SetRotation(part.Rotation());
    return copy;
}

}  // namespace

// ---- Markers and auras ----

bool TroopViewComponent::ShouldShowCanvasDonatedIcon() const {
    const auto* figure = entity->FindComponentType<ICanvasTroop>();
    return IsWorldMode(TileWorldMode::Canvas) && figure && figure->IsDonation();
}

// The world is tested before its `battleNode` is read, so a unit outside a world gets no icon.
bool TroopViewComponent::ShouldShowDefenseIcon() const {
    return entity->owner == Owner_Defence && getWorld() && !IsWorldFriendly() && !getWorld()->battleNode &&
           entity->Template()->type != Constants::VILLAGER_ID;
}

// The tag gives a fixed height; otherwise the height grows with the sprite, so a scale of 1.5 puts
// the icon at 1.2 * 1.5 = 1.8.
Vector3 TroopViewComponent::GetDefenceIconPosition() const {
    return {0, HasTag(EntityTemplateTags::highDefenceIcon) ? 3.25f : 1.2f * entity->Template()->spriteScale(), -76};
}

// Both icons would stand on the same spot, so at most one is added, and the donated one wins.
void TroopViewComponent::AddMarker() {
    if (ShouldShowCanvasDonatedIcon()) {
        views::AddSprite(node(), "DonatedTroop", "donatedTroop", GetDefenceIconPosition());
    } else if (ShouldShowDefenseIcon()) {
        views::AddSprite(node(), "DefendingTroop", "defendingTroop", GetDefenceIconPosition());
    }
}

// Ends quietly when the unit has no hero id, no profile is loaded, the profile does not own the
// hero, or no overlay could be made. The level shown comes from the unit's template, not from the
// owned hero.
void TroopViewComponent::AddHeroOverlay() {
    if (entity->GetHeroId().empty()) return;
    const EntityTemplate& troop = *entity->Template();
    OwnedHero* hero = GameManager::profile() ? GameManager::profile()->GetOwnedHero(troop.type) : nullptr;
    HeroOverlayUI* overlay = hero ? HeroOverlayUI::CreateHeroUI(node(), troop.tileWidth()) : nullptr;
    if (!overlay) return;
    overlay->SetHero(*entity, *hero);
    overlay->SetLevelLabelText(std::to_string(troop.level()));
    overlay->node().SetLocalPosition({0, 60, 0});
    overlay->node().SetLocalRotation({});
}

void TroopViewComponent::AddAuras() {
    const TroopEntityParameters& parameters = *entity->TroopParameters();
    allyBuffRadiusEffect = SpawnBuffViewAsset(parameters.allyBuffRange());
    auto* passive = entity->FindComponentType<PassiveBuffEntityComponent>();
    if (passive) passiveBuffRadiusEffect = SpawnBuffViewAsset(parameters.passiveBuffRange());
    // An aura exists only if `passive` was found above, so the pointer needs no second test here.
    // The handler reads the member at each cast rather than keeping a copy.
    if (passiveBuffRadiusEffect) passive->OnPassiveBuffCast.Add(this, [this] { Pulse(passiveBuffRadiusEffect); });
}

// Null means no aura: the range is zero or less, or the world is friendly.
Node* TroopViewComponent::SpawnBuffViewAsset(float range) {
    if (range <= 0 || IsWorldFriendly()) return nullptr;
    return views::SpawnAura(entity->Parameters->groundEffectViewAsset(), node(), range);
}

void TroopViewComponent::Pulse(const Ref<Node>& aura) {
    if (auto* animation = aura ? aura->Get<KeyframePlayer>() : nullptr) animation->Play();
}

void TroopViewComponent::PostSound(const char* ending) const {
    if (entity) Sound::Get().PostEvent(entity->Template()->GetSoundPrefix() + ending);
}

// ---- Attacking ----

void TroopViewComponent::EntityOnOnDoAttackToEntity(TileEntity* target, AttackType attackType) {
    const TroopTemplate* troop = entity->AsTroopTemplate();
    // Spells leave before the clip is played, so they get no effect or sound from here either.
    if (troop && TroopTemplate::IsSpellOrFakeSpell(troop)) return;
    PlayState(TroopViewState::attack);
    const bool primary = attackType == AttackType::PrimaryAttack;
    if (primary) DoAttackEffect(target);
    // A primary attack plays the stroke only with the tag, in addition to its own effect; other
    // attack types always ask for it.
    if (!primary || HasTag(EntityTemplateTags::fxOnPrimaryAttack)) DoSecondaryVariationEffect();
    if (!IsWorldFriendly()) PostSound("_attack");
}

// The unit's own stroke comes first because it needs no target; the effect on the enemy needs both
// a target and a name.
void TroopViewComponent::DoAttackEffect(TileEntity* target) {
    if (HasTag(EntityTemplateTags::attackFx)) SpawnStroke("entities/melee_attack1", 0);
    const TroopTemplate* troop = entity->AsTroopTemplate();
    if (!target || !troop || troop->attackFxOnEnemy().empty()) return;
    if (!views::SpawnAt("entities/" + troop->attackFxOnEnemy(), target->GetRenderPosition())) {
        Logger::WarnCh(LogChannels::World, "Cannot find attack VFX to play on enemy - " + troop->attackFxOnEnemy());
    }
}

// A variation's answer is final even when it is empty, so a variation without effects silences
// those of the troop template.
std::string TroopViewComponent::GetEffects() const {
    const EntityVariationTemplateWrapper* variation = entity->Variation();
    if (variation) return variation->effects();
    return entity->AsTroopTemplate() ? entity->AsTroopTemplate()->effects() : std::string();
}

void TroopViewComponent::DoSecondaryVariationEffect() {
    if (const std::string effects = GetEffects(); !effects.empty()) SpawnStroke("entities/" + effects, 1);
}

/// An effect `reach` tiles ahead, whose x axis points the way the unit faces, rolled by chance.
void TroopViewComponent::SpawnStroke(const std::string& path, float reach) {
    Vector3 heading = GetVelocityForEntity().Normalized();
    // A unit that stands still strikes the way it last moved. If that is zero too, the effect
    // appears at the unit's own position and is not turned.
    if (heading == Vector3{}) heading = lastVelocity.Normalized();
    Node* stroke = views::SpawnAt(path, node().Position() + heading * reach);
    if (!stroke || heading == Vector3{}) return;
    stroke->LookAlong(heading);
    stroke->TurnAboutOwnAxis({0, -1, 0}, 90);
    // The roll comes last: by then the x axis lies along the heading, so turning about it changes
    // the slant and not the direction.
    stroke->TurnAboutOwnAxis({-1, 0, 0}, views::Chance().Range(-45.0f, 45.0f));
}

// ---- Being hit ----

Color TroopViewComponent::ChooseDamageColor() const {
    // The first match in table order wins, so a unit tagged both red and blue is tinted red.
    for (const auto& [tag, colour] : kDamageColours) {
        if (HasTag(tag)) return colour;
    }
    return {3, 0.3f, 0.3f, 1};
}

void TroopViewComponent::Handle_TileEntityTakeDamageEvent(float amount, DamageFlags flags) {
    // A negative amount is healing and gets neither tint nor sound. Zero counts as a hit.
    if (amount < 0) {
        views::SpawnAt("entities/overlays/troop_healed", node().Position());
        return;
    }
    // A frozen unit is not tinted, but it still gets the sound and, for negated damage, the absorb
    // effect.
    if (!entity->HasStatus(BuffStatusFlags::freeze)) EntityView()->DoTint(damageColor, 0, 0.3f, 0.3f, 1);
    if (flags == DamageFlags::DamageNegated) AttachEffect("entities/overlays/hit_absorb");
    PostSound("_hit");
}

Node* TroopViewComponent::SpawnEffect(const std::string& path) {
    Node* effect = views::SpawnAt(path, node().Position());
    const float size = entity ? entity->Template()->GetScaleFactor() : 1;
    // Evenly, because the part of an effect that faces the camera lies askew in this node.
    if (effect) effect->SetLocalScale(Vector3::One() * size);
    return effect;
}

// Hung on the unit's node, the effect moves with the unit; death effects use `SpawnEffect` alone,
// so they are not tied to this node.
void TroopViewComponent::AttachEffect(const std::string& path) {
    if (Node* effect = SpawnEffect(path)) effect->SetParent(&node());
}

// ---- Dying ----

void TroopViewComponent::OnEntityDestroy() {
    // A unit that is removed without being killed leaves no effect and no copies.
    if (entity && entity->WasKilled()) DoKilledEffect();
}

bool TroopViewComponent::HasDiedExplosively() const {
    const auto* explosive = node().Get<ExplosiveDyingViewComponent>();
    return explosive && explosive->HasExploded();
}

void TroopViewComponent::DoKilledEffect() {
    if (HasTag(EntityTemplateTags::fireDemonDeath)) {
        // After an explosion nothing is added, not even the default effect of the last branch.
        if (!HasDiedExplosively()) SpawnEffect("entities/overlays/FireDemon_deathnormal");
    } else if (HasTag(EntityTemplateTags::snowExplosionDeath)) {
        SpawnEffect("entities/overlays/snow_bounce");
    } else {
        SpawnEffect("entities/overlays/troop_die1");
    }
    // The body and the ground sprite come on top of the effect chosen above. A ground sprite that
    // is switched off leaves no copy.
    if (HasTag(EntityTemplateTags::stunOnDeath) && spriteAnimation) LeaveStunnedBody();
    if (groundSprite && groundSprite->node().IsActiveSelf()) LeaveCopy(groundSprite->node(), node());
}

void TroopViewComponent::LeaveStunnedBody() {
    Node& body = LeaveCopy(spriteAnimation->node(), node());
    auto& copy = *body.Get<SpriteAnimator>();
    // The colour is reset instead of copied, so the body does not keep a tint the unit had when it
    // died. Material and scale are taken from the live animator.
    copy.color = Color::White();
    copy.material = spriteAnimation->material;
    copy.scale = spriteAnimation->scale;
    copy.playAutomatically = false;
    // The body lies in the front clip whatever way the unit faced. Without such a clip, nothing is
    // played on the copy.
    if (const std::string clip = baseSprite + "_stun_f"; copy.HasClip(clip)) copy.Play(clip);

    // An effect that is already held is kept, so there is never a second one.
    if (stunEffect) return;
    const bool facesRight = TileViewUtils::GetFacingScaleX(lastVelocity) > 0;
    // For a body at (4, 2, 0) the effect stands at (5, 3.3, 0) when it faces right and at (3, 2.3,
    // 0) otherwise.
    const Vector3 head = body.Position() + (facesRight ? Vector3{1, 1.3f, 0} : Vector3{-1, 0.3f, 0});
    stunEffect = views::SpawnAt("entities/overlays/VFX_IV_daze", head);
    // It shares the body's parent, not the view's node, so it stays when the view goes.
    if (stunEffect) stunEffect->SetParent(body.Parent());
}

}  // namespace bramble
