/*
 * Keeps one full-screen loading panel and lets static calls drive it from anywhere. Show makes the
 * panel if none is alive and fills it in; the calls for progress, tips and hiding act on that
 * panel and do nothing once it is gone. The first Show also runs the one-time set-up, which hides
 * the unused parts and picks background and subtitle. Progress is remembered as the last target,
 * apart from the slider that is still moving towards it.
 */
#include "app/screens/LoadingPanel.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "platform/render/Texture.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/SliderWidget.h"
#include "services/screens/SpritesLibrary.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A smaller z is nearer to the player, so things at kInFrontZ, -300, come in front of the panel.
constexpr float kPanelZ = -200;
constexpr float kProgressSeconds = 0.2f;

Ref<LoadingPanel>& Shared() { return AppWide<Ref<LoadingPanel>>::Get(); }

// A layout may lack any of these parts, and an unset one is passed over.
void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

BRAMBLE_COMPONENT(LoadingPanel);
BRAMBLE_COMPONENT(LoadingSymbol);

void LoadingPanel::Describe(ComponentType<LoadingPanel>& type) {
    type.Field("label", &LoadingPanel::label);
    type.Field("desc", &LoadingPanel::desc);
    type.Field("Holder", &LoadingPanel::Holder);
    type.Field("progress", &LoadingPanel::progress);
    type.Field("spinner", &LoadingPanel::spinner);
    type.Field("Background", &LoadingPanel::Background);
    type.Field("BackgroundImage", &LoadingPanel::BackgroundImage);
    type.Field("BackgroundImageResName", &LoadingPanel::BackgroundImageResName);
    type.Field("titleHolder", &LoadingPanel::titleHolder);
    type.Field("SubJp", &LoadingPanel::SubJp);
    type.Field("SubCh", &LoadingPanel::SubCh);
    type.Field("SubKo", &LoadingPanel::SubKo);
    type.Field("SubChSimp", &LoadingPanel::SubChSimp);
}

LoadingPanel* LoadingPanel::shared() {
    LoadingPanel* panel = Shared().Get();
    // A panel that is being destroyed counts as gone, so a Show right after Hide makes a new one
    // instead of filling one about to vanish.
    return panel && !panel->IsMarkedForDestruction() ? panel : nullptr;
}

LoadingPanel* LoadingPanel::CreateAndAddToRoot() {
    auto* panel = RootUI::Add<LoadingPanel>(RESOURCE_NAME);
    if (panel) panel->node().SetLocalZ(kPanelZ);
    return panel;
}

LoadingPanel& LoadingPanel::Show(const std::string& text, const std::optional<std::string>& description,
                                 bool preloader) {
    if (!shared()) Shared() = CreateAndAddToRoot();
    LoadingPanel& panel = *Shared();
    // Set before Populate, which reads it to decide on the background.
    panel.isPreloader = preloader;
    panel.Populate();
    panel.SetText(text);
    // Without a description, the one from an earlier Show stays on the panel.
    if (description) panel.SetDesc(*description);
    // An earlier ShowInvisible may have switched the scenery off on this same panel.
    panel.ShowScenery(true);
    return panel;
}

// Show always turns the scenery on, so it has to be switched off afterwards. The empty text leaves
// Holder as it was, which is hidden on a new panel.
void LoadingPanel::ShowInvisible() { Show({}).ShowScenery(false); }

void LoadingPanel::Hide() {
    if (LoadingPanel* panel = shared()) panel->Remove();
}

void LoadingPanel::SetProgress(float value) {
    if (LoadingPanel* panel = shared()) panel->DoSetProgress(value);
}

void LoadingPanel::AddProgress(float increment) {
    // Adds to the last target, not to what the slider shows. From 0.3, two quick calls with 0.1
    // aim at 0.4 and then 0.5, even while the bar is still moving.
    if (const LoadingPanel* panel = shared()) SetProgress(panel->progressValue + increment);
}

void LoadingPanel::ShowRandomTip() {
    // The number of tips comes from the GameManager's config, so without a GameManager there is
    // nothing to choose from.
    if (shared() && GameManager::HasInstance()) shared()->DoShowRandomTip();
}

void LoadingPanel::SetText(const std::string& text) {
    // Text brings the holder into view, but empty text does not hide it again, since the other
    // label may still be in use.
    if (!text.empty()) SetShown(Holder, true);
    label->text = text;
}

void LoadingPanel::SetDesc(const std::string& text) {
    if (!text.empty()) SetShown(Holder, true);
    if (desc) desc->text = text;
}

void LoadingPanel::StopAnimation() {
    if (auto* animation = spinner ? spinner->Get<KeyframePlayer>() : nullptr) animation->Stop();
}

void LoadingPanel::Populate() {
    // Marks the panel as populated and tests the old value in one go, so only the first Show gets
    // past this line.
    if (std::exchange(populated, true)) return;
    SetShown(Holder, false);
    if (progress) {
        // The bar stays hidden until DoSetProgress gets a first value.
        progress->node().SetActive(false);
        progress->SetValue(progressValue);
    }
    SetDesc({});
    // Whatever comes next needs other pictures, and the background needs the room.
    SpritesLibrary::ClearJPGTextures();
    if (Background && !isPreloader) {
        // A texture set directly wins over a resource name, which is used only when there is no
        // texture.
        if (BackgroundImage) {
            Console::Warning("Attempting to load background image '" + BackgroundImage->name + "'.");
            Background->SetTexture(BackgroundImage);
        } else if (!BackgroundImageResName.empty()) {
            Console::Warning("Attempting to load background image res name '" + BackgroundImageResName + "'.");
            Background->SetPath(BackgroundImageResName);
        }
    }
    DoLanguages();
}

void LoadingPanel::DoLanguages() {
    const std::string key = Lang::GetDeviceLangKey();
    const bool traditional = key == "zh-hk" || key == "zh-tw";
    SetShown(SubJp, key == "ja");
    SetShown(SubKo, key == "ko");
    SetShown(SubCh, traditional);
    // Any other Chinese key, such as zh-cn, gets the simplified subtitle, but only on a layout
    // that has the traditional one too.
    SetShown(SubChSimp, key.find("zh") != std::string::npos && SubCh && !traditional);
}

void LoadingPanel::DoSetProgress(float value) {
    if (!progress) return;
    progress->node().SetActive(true);
    // A tween still running towards an older value would pull against the new one.
    Tweens::Kill(progress.Get());
    Tweens::To(*progress, kProgressSeconds).Property(&SliderWidget::Value, &SliderWidget::SetValue, value);
    // Stores the target at once, without waiting for the slider, because AddProgress builds on it.
    progressValue = value;
}

void LoadingPanel::DoShowRandomTip() {
    const int tips = GameManager::gameConfig()->globalSettings().numberOfLoadingTips;
    if (tips < 1) return SetDesc({});
    const int tip = NonBattleRandomGenerator::GetInstance().Range(0, tips);
    // With the fallback to English off, a tip that lacks a translation leaves the description
    // empty.
    SetDesc(Lang::GetString("loadingtip_" + std::to_string(tip), std::string(), /*fallBackToEnglish=*/false));
}

void LoadingPanel::ShowScenery(bool shown) {
    if (Background) Background->node().SetActive(shown);
    SetShown(titleHolder, shown);
}

}  // namespace bramble
