/*
 * Decides how an entity's body is coloured, tilted and shaded, and keeps apart the causes that
 * compete for it. UpdateTint settles a forced tint against a running blink, UpdateShake tilts the
 * body sprites until the time left runs out, and UpdateFreezeEffects turns the entity's buffs into
 * a paused animation and a frosted look. LateStep then puts the frost or special material back
 * wherever the base sprite is without it. Frost notes the shader it replaces, so it must not be
 * put on over itself.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "behaviours/buffs/Buff.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "foundation/AppWide.h"
#include "foundation/Time.h"
#include "platform/system/Sound.h"
#include "triggers/screens/WorldUIPointer.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "views/shaders/SpecialShaders.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

/// Runs from 0 to 1 and back once in every `period` counts.
float Triangle(double counts, int period) {
    // Whole counts only: with a period of 1000, a count of 750.9 becomes 750 / 500 = 1.5, which
    // the next line folds back to 0.5.
    const auto phase = static_cast<float>(std::fmod(std::trunc(counts), period) / (period / 2.0));
    return phase > 1 ? 2 - phase : phase;
}

bool AnyBuff(const TileEntity& entity, bool (*test)(const Buff*)) {
    return std::ranges::any_of(entity.activeBuffs, [test](const auto& buff) { return test(buff.get()); });
}

/// One material for each look, so that an army that wears it is still drawn together.
std::shared_ptr<Material> SharedMaterial(const Shader* shader) {
    struct Materials {
        std::map<const Shader*, std::shared_ptr<Material>> byShader;
    };
    // The first request for a shader inserts an empty entry, which the next line fills; later
    // requests share that material, so a texture or value set on it shows on everything that wears
    // it.
    std::shared_ptr<Material>& material = AppWide<Materials>::Get().byShader[shader];
    if (!material) material = Material::Create(shader);
    return material;
}

}  // namespace

// ---- Tints ----

void TileEntityViewComponent::SetTint(Color tint) {
    ForEachBaseAndOverlayViewObject([tint](Node& part) {
        if (auto* sprite = part.Get<WorldSprite>()) sprite->color = tint;
    });
}

// Ground and shadow are not reached by SetTint, so a blink leaves them as they are and only a
// forced tint colours them here.
void TileEntityViewComponent::SetGroundTint(Color tint) {
    if (GroundSprite) GroundSprite->color = tint;
    if (ShadowSprite) ShadowSprite->color = tint;
}

void TileEntityViewComponent::DoTint(Color color, float fadeIn, float stay, float fadeOut, int repetitions) {
    // The timer is left out and so starts at 0: the new blink begins with its fade-in, however far
    // the old one had come.
    blink = {color, fadeIn, stay, fadeOut, repetitions};
}

void TileEntityViewComponent::UpdateTint(TileEntity& entity) {
    // The request is used up as it is read, so a lasting override has to be set anew for each
    // update.
    const bool overridden = std::exchange(entity.overrideTint, false);
    if (overridden) {
        SetTint(entity.tintOverrideColor);
        SetGroundTint(entity.tintOverrideColor);
    }
    // A blink wins over the override on the body, while ground and shadow keep the override
    // colour. Without either, only entities with power scaling parameters are put back to the base
    // tint here; for others a finished blink has already left that colour behind.
    if (blink.repetitions > 0) {
        SetTint(StepBlink());
    } else if (!overridden && dynamic_cast<TroopPowerScalingParameters*>(entity.Parameters.get())) {
        SetTint(GetBaseTintColor());
    }
}

Color TileEntityViewComponent::StepBlink() {
    const float fadeOutStart = blink.fadeIn + blink.stay;
    float strength = 0;
    if (blink.timer < blink.fadeIn) {
        strength = blink.timer / blink.fadeIn;
    } else if (blink.timer < fadeOutStart) {
        strength = 1;
    } else if (blink.timer < fadeOutStart + blink.fadeOut) {
        strength = 1 - (blink.timer - fadeOutStart) / blink.fadeOut;
    } else {
        blink.timer = 0;
        --blink.repetitions;
    }
    blink.timer += Time::Delta();
    return GetBaseTintColor() * (1 - strength) + blink.color * strength;
}

void TileEntityViewComponent::HighlightForRequirementsSystem() {
    // Five rounds of 0.6 seconds last about as long as the 3 given to the pointer below. The blink
    // starts even when there is no world view.
    DoTint({0.8f, 0.7f, 0.1f, 1}, 0.1f, 0.4f, 0.1f, 5);
    WorldView* view = WorldView::current();
    if (!view) return;
    view->GetOrCreateUIPointer()->PointToEntityForTime(GetTileEntity(), 3);
    view->ClearSelection();
}

void TileEntityViewComponent::ApplyDiscoColours(const TileEntity& entity) {
    const TilePosition tile = entity.GetTilePos();
    // The tile sets the speed as well as the colour: at x = 0 red takes one second for a round, at
    // x = 10 it counts 1300 a second and takes about 0.77, so neighbours drift apart.
    const float a = Triangle(Time::Now() * (30 * tile.x + 1000), 1000);
    const float b = Triangle(Time::Now() * (50 * tile.y + 1000), 800);
    const float c = Triangle(Time::Now() * (300 * tile.x + 1000), 1200);
    SetTint(entity.IsResourceStorage() ? Color{a, b, c, 1} : Color{0.3f * a, 1.3f * b, a * c, 1});
}

// ---- Shaking ----

void TileEntityViewComponent::Shake(float seconds, float xPer, float xMag, float yPer, float yMag, float zPer,
                                    float zMag) {
    // These stay in force for later calls that give only a duration.
    shakePeriod = {xPer, yPer, zPer};
    shakeMagnitude = {xMag, yMag, zMag};
    Shake(seconds);
}

void TileEntityViewComponent::UpdateShake() {
    if (shakeTime <= 0) return;
    // The phase comes from the time left, so the clamp to 0 makes the last step end on sin(0) = 0,
    // with the body upright.
    shakeTime = std::max(shakeTime - Time::Delta(), 0.0f);
    const Vector3 phase = shakePeriod * shakeTime;
    const Vector3 tilt = Vector3::Scale({std::sin(phase.x), std::sin(phase.y), std::sin(phase.z)}, shakeMagnitude);
    for (const auto& body : BaseAnimations) {
        if (body) body->node().SetLocalRotation({tilt.x, tilt.y, tilt.z, 1});
    }
}

// ---- Frost ----

bool TileEntityViewComponent::BuffShouldFreeze(const Buff* buff) {
    return buff && buff->HasStatusFlag(BuffStatusFlags::freeze);
}

bool TileEntityViewComponent::BuffShouldShowFreezeEffect(const Buff* buff) {
    return BuffShouldFreeze(buff) || (buff && buff->HasStatusFlag(BuffStatusFlags::slowingFrost));
}

void TileEntityViewComponent::UpdateFreezeEffects(const TileEntity& entity) {
    // A freezing buff passes both tests; a slowing frost passes only the second, so the body looks
    // frosted but keeps moving.
    SetFrozen(AnyBuff(entity, BuffShouldFreeze));
    SetLooksFrozen(AnyBuff(entity, BuffShouldShowFreezeEffect));
}

void TileEntityViewComponent::SetFrozen(bool frozen) {
    // Acts on changes only, so listeners hear of one freeze and one thaw, not of each update.
    if (std::exchange(isFrozen, frozen) == frozen) return;
    if (frozen) {
        // Remembered so that the thaw does not start an animation that something else had paused.
        wasPaused = BaseAnimation && BaseAnimation->IsPaused();
        if (BaseAnimation) BaseAnimation->Pause();
        OnFreeze();
    } else {
        if (BaseAnimation && !wasPaused) BaseAnimation->Resume();
        OnThaw();
    }
}

void TileEntityViewComponent::SetLooksFrozen(bool frozen) {
    if (std::exchange(looksFrozen, frozen) == frozen) return;
    if (frozen) {
        ApplyFrostShader(true);
        if (Node* crackle = views::SpawnAt("entities/overlays/freeze_ontarget", node().Position())) {
            crackle->SetLocalScale(Vector3::One() * 0.3f);
        }
        Sound::Get().PostEvent("ice_freeze");
        return;
    }
    for (const auto& sprite : std::exchange(frozenSprites, {})) {
        if (!sprite) continue;
        // With no material of its own, a sprite is drawn together with its neighbours again.
        sprite->material = nullptr;
        // The list is filled only after the shader was noted, so the pointer is set here. All
        // listed sprites get the shader that the base sprite wore.
        if (nonFrostShader != &Shader::Default()) sprite->SetShader(nonFrostShader);
    }
}

std::string TileEntityViewComponent::ChooseFrostShader() {
    // Looks at the base sprite's shader before frost covers it; the caller keeps the answer for
    // good.
    if (UseSpecialShader() && Shader::Find("Frost_" + specialShaderName)) return "Frost_" + specialShaderName;
    const bool masked = BaseAnimation && BaseAnimation->GetShader().name.find("_ALPHA_TEX") != std::string::npos;
    return masked ? "FrostShader_ALPHA_TEX" : "FrostShader";
}

void TileEntityViewComponent::ApplyFrostShader(bool withMessage) {
    if (auto* troop = withMessage ? node().Get<TroopViewComponent>() : nullptr) troop->OnFrost();
    if (frostShaderName.empty()) frostShaderName = ChooseFrostShader();
    const Shader* frost = Shader::Find(frostShaderName);
    // Without this check a second call would note frost as the shader to return to, and the thaw
    // would bring frost back.
    if (!BaseAnimation || &BaseAnimation->GetShader() == frost) return;

    nonFrostShader = &BaseAnimation->GetShader();
    frozenSprites.clear();
    const auto material = SharedMaterial(frost);
    material->SetTexture("_FrostTex", Texture::Load("Frost"));
    ForEachBaseAndOverlayViewObject([&](Node& part) {
        auto* sprite = part.Get<WorldSprite>();
        if (!sprite) return;
        frozenSprites.emplace_back(sprite);
        sprite->material = material;
    });
}

// ---- Special looks ----

void TileEntityViewComponent::LateStep() {
    // Frost goes first, so a special look waits until the frost is over.
    if (_entity && BuffShouldShowFreezeEffect(_entity->GetActiveBuff())) {
        ApplyFrostShader(false);
    } else if (UseSpecialShader()) {
        ApplySpecialShader();
    }
}

bool TileEntityViewComponent::UseSpecialShader() {
    // Asked once and kept: a tag that changes later is not noticed.
    if (!usesSpecialShader) {
        specialShaderName = ShaderTagsHandler::GetShaderName(_entity.Get());
        usesSpecialShader = !specialShaderName.empty() && specialShaderName != ShaderNames::NONE;
    }
    return *usesSpecialShader;
}

void TileEntityViewComponent::ApplySpecialShader() {
    // If the shader is not found, the body keeps its look and the search is repeated at the next
    // call.
    if (!specialMaterial) {
        if (const Shader* shader = Shader::Find(specialShaderName)) specialMaterial = SharedMaterial(shader);
    }
    if (BaseAnimation && specialMaterial) BaseAnimation->material = specialMaterial;
}

}  // namespace bramble
