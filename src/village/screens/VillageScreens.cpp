/*
 * Connects village logic to what is on screen, and runs the paid skip of an upgrade.
 * InstallVillageScreens() registers the presenter, whose methods act on the current world view.
 * PayToSkipWithChecks() goes through a check, then a question, then the command that pays.
 */
#include "village/screens/VillageScreens.h"

#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/EntityTemplate.h"
#include "config/Lang.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Guarded.h"
#include "foundation/Presenter.h"
#include "platform/scene/ViewAsset.h"
#include "profile/UserProfile.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "views/camera/IsoCamera.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "village/BuildingCommands.h"
#include "village/VillagePresenter.h"
#include "village/ambience/FireworksUtil.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Without a current world view these calls quietly do nothing, and SetHeroEffect() answers false.
class VillageScreens : public VillagePresenter {
public:
    void SelectWhenAdded(TileEntity& entity) override {
        if (WorldView* view = WorldView::current()) view->setSelectionOnAdd(&entity);
    }

    void PanTo(Vector2 tilePosition) override {
        const WorldView* view = WorldView::current();
        if (view && view->isoCamera) view->isoCamera->SoftPanToPosition(tilePosition.x, tilePosition.y);
    }

    bool SetHeroEffect(TileEntity& figure, const char* effect) override {
        const WorldView* world = WorldView::current();
        TileEntityViewComponent* view = world ? world->FindViewForEntity(&figure) : nullptr;
        // The new effect is stored in any case. The answer is true only if it differs from the one
        // before, so setting the same effect twice gives false the second time.
        return view && std::exchange(view->HeroEffectName, effect) != effect;
    }
};

void AskToSkip(TileEntity& building, const std::function<void()>& onSuccess) {
    const int price = building.StructureComponent()->GetCostToSkipUpgrade();
    const std::string question = Lang::GetString(
        "UpgradeBuildingConfirm", {{"cost", std::to_string(price)}, {"building", building.Template()->GetLocalName()}});
    // The success callback may be empty, and it runs after the command has been executed.
    const auto skip = [&building, onSuccess] {
        PayToSkipBuildingCommand(building).execute();
        if (onSuccess) onSuccess();
    };
    DiamondConfirmDialog::ShowDiamondDialogForBuildingSkip(price, Guarded(&building, skip), question);
}

}  // namespace

void InstallVillageScreens() { InstallPresenter<VillagePresenter, VillageScreens>(); }

void PayToSkipWithChecks(UserProfile& userProfile, StructureTileEntityComponent& structure,
                         std::function<void()> onSuccess) {
    // With no upgrade under way this returns without calling onSuccess.
    if (!structure.IsUpgrading()) return;
    const Ref<TileEntity> building = structure.GetParent();
    // The check holds Refs because the player or the building may be gone when it runs, and it
    // then returns no result.
    const auto check = [profile = Ref(&userProfile), building]() -> std::optional<RequirementResult> {
        if (!profile || !building) return std::nullopt;
        return RequirementChecker::CanPayToSkipUpgrade(*profile, *building->StructureComponent());
    };
    RequirementFlow::TryOperation(check, [building, onSuccess] { AskToSkip(*building, onSuccess); });
}

Node* GetFireworkObject() { return Instantiate(FireworksUtil::PickFireworkEffect()); }

}  // namespace bramble
