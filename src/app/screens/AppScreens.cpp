/*
 * Implements three presenter interfaces by passing their calls on to concrete screens, so that
 * code holding only an interface can drive the UI. One class serves the application's flow with
 * transitions, loading panel and dialogs; another serves content loading with the preloader and
 * bundle assets; the third ties the placing of buildings to the camera. None of them holds state:
 * panels and views are looked up anew on each call, and the calls that need a world view do
 * nothing useful without one. InstallAppScreens registers all three.
 */
#include "app/screens/AppScreens.h"

#include "app/AppPresenter.h"
#include "app/screens/AppInitializer.h"
#include "app/screens/GameBlockedDialog.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/SceneTranistion.h"
#include "app/screens/TransitionManager.h"
#include "config/ConfigPresenter.h"
#include "foundation/Presenter.h"
#include "foundation/Rounding.h"
#include "services/ServicesPresenter.h"
#include "services/bundles/AssetBundle.h"
#include "services/screens/BundleViews.h"
#include "services/screens/SpritesLibrary.h"
#include "telemetry/support/SupportReport.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"
#include "wars/screens/map/TerritoryMap.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// A view asset takes precedence and gets a single button, so its cancelText is ignored. Without
// one, an empty cancelText gives a one-button dialog on top and a filled one gives two buttons.
// The callers below allow for a null result.
BasicDialog* Open(const AppPresenter::Dialog& dialog) {
    if (!dialog.viewAsset.empty())
        return BasicDialog::Custom1Btn(dialog.viewAsset, dialog.message, dialog.okText, dialog.onClosed);
    if (dialog.cancelText.empty()) return BasicDialog::ShowOnTop(dialog.message, dialog.okText, dialog.onClosed);
    return BasicDialog::Show(dialog.message, dialog.okText, dialog.cancelText, dialog.onClosed);
}

// The overrides are private, so they can be called only through the AppPresenter interface.
class AppScreens : public AppPresenter {
    void AppInitializing() override { AppInitializer::initialize(); }
    // A reference cannot be null, so the null case, which means the default frame rate, is left to
    // AppInitializer's own call.
    void ApplySettings(const ProfileSettingsTO& settings) override { AppInitializer::ApplySettings(&settings); }

    void StartTransition(SceneDestination destination, std::function<void()> onComplete, TransitionType type) override {
        SceneTranistion::StartTransition(destination, std::move(onComplete), type);
    }
    bool IsTransitionInProgress() const override { return SceneTranistion::IsInProgess(); }
    void ShowCover() override { AppInitializer::Transitions().ToBamboo(); }
    // Transitions() goes through initialize(), so even this query makes the AppInitializer node if
    // there is none yet.
    bool IsCoverPlaying() const override { return AppInitializer::Transitions().IsPlaying(); }
    void TransitionOut() override { AppInitializer::Transitions().TransitionOut(); }
    void ClearResourceCaches() override { SpritesLibrary::ClearJPGTextures(); }
    void LeaveTerritoryMap() override { TerritoryMap::LeaveCurrent(); }

    void ShowLoadingPanel(const std::string& text) override { LoadingPanel::Show(text); }
    void ShowRandomLoadingTip() override { LoadingPanel::ShowRandomTip(); }
    void SetLoadingProgress(float fraction) override { LoadingPanel::SetProgress(fraction); }
    void AddLoadingProgress(float fraction) override { LoadingPanel::AddProgress(fraction); }
    void HideLoadingPanel() override { LoadingPanel::Hide(); }

    void ShowDialog(Dialog dialog) override {
        BasicDialog* shown = Open(dialog);
        // The loading panel lies at -200, so a dialog moved to kInFrontZ, -300, comes in front of
        // it. Left where it was, it could be hidden behind the panel.
        if (shown && dialog.aboveLoadingPanel) shown->node().SetLocalZ(LoadingPanel::kInFrontZ);
    }
    void ShowUpgradeDialog(bool isForcedUpgrade, Dialog dialog) override {
        const BasicDialog* shown = Open(dialog);
        // Only a view that carries GameBlockedDialog has the two layouts to choose from; another
        // dialog stays as Open made it.
        if (auto* upgrade = shown ? shown->node().Get<GameBlockedDialog>() : nullptr)
            upgrade->SetUpUpgradeDialog(isForcedUpgrade);
    }
    void SendSupportReport(int reason) override {
        // The cast checks nothing, so callers must pass a number that is a value of
        // SupportReport::Reason.
        SupportReport::SendReport(static_cast<SupportReport::Reason>(reason));
    }
    void ShowToast(const std::string& text) override { AlertToast::AddToRootUI(text); }
};

class PreloaderScreens : public ServicesPresenter {
    // A panel fills itself in only once, so the preloader flag keeps the picture out only if this
    // call creates the panel. On one that is already up, just the text changes.
    void ShowPreloader(const std::string& text) override { LoadingPanel::Show(text, {}, /*preloader=*/true); }
    void SetPreloaderText(const std::string& text) override {
        // Changes a panel that is up but never makes one, so a late text after HidePreloader
        // cannot bring the panel back.
        if (LoadingPanel* panel = LoadingPanel::shared()) panel->SetText(text);
    }
    void SetPreloaderProgress(float fraction) override { LoadingPanel::SetProgress(fraction); }
    void HidePreloader() override { LoadingPanel::Hide(); }

    void InstantiateMainAsset(const AssetBundle& bundle) override {
        // A root node named after the main asset counts as instantiated, so a repeated call for
        // the same bundle adds no second copy.
        if (Node::Find("/" + std::string(bundle.MainAsset()))) return;
        if (Node* main = BundleViews::InstantiateMainAsset(bundle)) main->survivesSceneLoads = true;
    }
    void StartUpBundlesLoaded() override { AssetBundleSpriteFixUp::UpdateWorldSpritesAfterAssetBundleLoad(); }
};

class RewardPlacementScreens : public ConfigPresenter {
    std::optional<TilePosition> TileAtScreenCentre() override {
        const WorldView* view = WorldView::current();
        // Without a world view there is no centre to speak of, and the caller gets an empty result
        // instead of a tile.
        if (!view) return std::nullopt;
        const Vector2 ground = view->isoCamera->GetCurrentPan();
        // The pan is measured in tiles with fractions, so dropping the fractions names the tile
        // under the centre.
        return TilePosition(TruncateToInt(ground.x), TruncateToInt(ground.y));
    }

    void RevealPlacedBuilding(TileEntity& building) override {
        WorldView* view = WorldView::current();
        if (!view) return;
        const Vector3 ground = building.GetRenderPosition();
        // The ground plane is x and z here, as y is the height; the camera's own two-dimensional
        // pan calls the second of them y.
        view->isoCamera->SoftPanToPosition(ground.x, ground.z);
        view->setSelectionOnAdd(&building);
    }
};

}  // namespace

void InstallAppScreens() {
    InstallPresenter<AppPresenter, AppScreens>();
    InstallPresenter<ConfigPresenter, RewardPlacementScreens>();
    InstallPresenter<ServicesPresenter, PreloaderScreens>();
}

}  // namespace bramble
