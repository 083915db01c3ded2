/*
 * Shows a picture behind prompts and takes it away in stages. CreateForTemplate turns the
 * template's text into a view path and arguments, and PopulateFromTemplate sets the picture and
 * starts the entrance. Close merely starts the exit and sets a flag; from then on FrameStep waits
 * for the keyframe animation to stop, then for the particles' grace period, and at last destroys
 * the node.
 */
#include "ui/dialogs/PromptBackdrop.h"

#include "foundation/Logger.h"
#include "foundation/RoutineHelperManager.h"
#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/widgets/AuthoredTweens.h"
#include "proto/content/Triggers.pb.h"
#include "ui/Ui.h"
#include "ui/widgets/AnimationAspectFixer.h"

namespace bramble {
namespace {

Routine FadeParticles(Ref<ParticleEmitter> emitter, float duration) {
    const double end = Time::Now() + duration;
    const std::vector<Color> colors = emitter->colors;
    while (emitter) {
        // A duration of zero or less gives 0 without dividing, so the particles turn transparent
        // in the first pass.
        const float left = duration > 0 ? Clamp01(static_cast<float>((end - Time::Now()) / duration)) : 0;
        // Starts from the saved colors on every pass, since the factor is measured from the full
        // alpha. Factors of 0.5 and then 0.25 give 0.5 and 0.25; applied on top of each other they
        // would give 0.125.
        emitter->colors = colors;
        for (Color& color : emitter->colors) color.a *= left;
        if (left == 0) co_return;
        co_await NextFrame();
    }
}

}  // namespace

BRAMBLE_COMPONENT(PromptBackdrop);

void PromptBackdrop::Describe(ComponentType<PromptBackdrop>& type) {
    type.Field("GracePeriodForParticles", &PromptBackdrop::GracePeriodForParticles);
    type.Field("Image1", &PromptBackdrop::Image1);
    type.Field("fader", &PromptBackdrop::fader);
    type.Field("transitionIn", &PromptBackdrop::transitionIn);
    type.Field("transitionOut", &PromptBackdrop::transitionOut);
}

PromptBackdrop* PromptBackdrop::CreateForTemplate(const PromptTemplate& prompt) {
    std::string text = StringUtils::Trim(prompt.backdrop);
    if (text.empty()) return nullptr;
    // "img:castle" becomes "DefaultBackdrop:castle", which loads the view
    // "UI/prompts/DefaultBackdrop" and leaves "castle" as the picture.
    if (text.starts_with(imgPrefix)) text.replace(0, imgPrefix.size(), "DefaultBackdrop:");
    const std::vector<std::string> arguments = StringUtils::SplitByColon(text);
    const Node* made = RootUI::AddViewObjectToRoot("UI/prompts/" + arguments.front());
    auto* created = made ? made->Get<PromptBackdrop>() : nullptr;
    if (created) {
        created->PopulateFromTemplate(prompt, arguments);
    } else {
        Logger::WarnCh(LogChannels::Triggers,
                       "PromptBackdrop " + text +
                           (made ? " doesn't have a PromptBackdrop compatible component!" : " couldn't be found!"));
    }
    return created;
}

void PromptBackdrop::PopulateFromTemplate(const PromptTemplate& prompt, const std::vector<std::string>& arguments) {
    // Kept untrimmed, because IsSameType compares it with the raw text of another template.
    backdrop = prompt.backdrop;
    if (arguments.size() >= 2) UIUtils::SetImage(Image1, arguments[1]);
    UIUtils::FindAndPlayAnimation(node(), transitionIn);
    if (fader) fader->Play(true);
}

void PromptBackdrop::Close() {
    // Sets the flag and tests its old value in one step, so a second call can't restart the
    // transition.
    if (std::exchange(closing, true)) return;
    UIUtils::FindAndPlayAnimation(node(), transitionOut);
    if (fader) fader->Play(false);
    StopParticles();
}

void PromptBackdrop::StopParticles() {
    for (ParticleEmitter* emitter : node().GetAllInChildren<ParticleEmitter>()) {
        emitter->emitting = false;
        if (fader) RoutineHelperManager::GetRoutineHelper().StartRoutine(FadeParticles(emitter, fader->duration));
    }
}

void PromptBackdrop::FrameStep() {
    if (!closing) return;
    // A node without a keyframe player counts as stopped at once.
    if (const auto* animation = node().GetInChildren<KeyframePlayer>(); animation && animation->IsPlaying()) return;
    // The first frame without a playing animation just notes the time. With a grace period of 1, a
    // stop noted at 10.0 destroys the node in the first frame at or after 11.0.
    if (!timeWhenAnimationStopped) {
        timeWhenAnimationStopped = Time::Now();
    } else if (Time::Now() >= *timeWhenAnimationStopped + GracePeriodForParticles) {
        node().Destroy();
    }
}

bool PromptBackdrop::IsSameType(const PromptTemplate* other) const { return other && other->backdrop == backdrop; }

void PromptBackdrop::PlayAnimation(const std::string& name) {
    if (auto* animation = node().GetInChildren<KeyframePlayer>(); animation && animation->HasClip(name)) {
        animation->Play(name);
    } else if (auto* pan = node().GetInChildren<AnimationAspectFixer>()) {
        pan->StartTween();
    }
}

}  // namespace bramble
