/*
 * Switches a chest between its collect bubble and its countdown, and claims it after a
 * confirmation. ShouldShowIcon decides everything: FrameStep asks it each frame to choose ShowIcon
 * or HideIcon, and Collect asks it again before and after the dialog. Both overlays are made on
 * first need and then only shown or hidden.
 */
#include "economy/screens/rewards/GachaClaimComponent.h"

#include "config/EntityTemplate.h"
#include "economy/rewards/GachaComponent.h"
#include "platform/system/Sound.h"
#include "ui/Ui.h"
#include "views/ViewSupport.h"
#include "views/entities/StructureViewComponent.h"
#include "views/overlays/CollectIcons.h"
#include "views/overlays/IconWithTextUI.h"
#include "views/world/TileViewUtils.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(GachaClaimComponent);

bool GachaClaimComponent::ShouldShowIcon() const {
    return owner && !owner->GetParent()->InHoldingArea && owner->IsReadyToCollect();
}

void GachaClaimComponent::ShowIcon() {
    // The owner is known to be set, because FrameStep comes here only when ShouldShowIcon is true.
    // If creation yields nothing, the next frame tries again.
    if (!collectIcon) collectIcon = GachaCollectUI::CreateForStructure(*owner, node());
    if (collectIcon) collectIcon->SetHidden(false);
    UIUtils::SetActiveIfExists(countdownTimer, false);
}

void GachaClaimComponent::HideIcon() {
    if (collectIcon) collectIcon->SetHidden(true);
    // A missing owner also makes ShouldShowIcon false, so this method has to cope with it.
    if (!owner) return;
    if (!countdownTimer && node().Get<StructureViewComponent>()) CreateCountdown();
    UIUtils::SetActiveIfExists(countdownTimer, owner->CanClaim() && owner->HaveTimeToClaimBeforeExpires());
}

void GachaClaimComponent::CreateCountdown() {
    countdownTimer = IconWithTextUI::CreateTextOnly(std::nullopt, node(), owner->GetParent()->Template()->tileWidth());
    if (countdownTimer) countdownTimer->node().Add<GachaCountDown>().SetGachaComponent(owner.Get());
}

void GachaClaimComponent::Collect() {
    if (!ShouldShowIcon() || !CanGatherInEditMode(collectIcon.Get())) return;
    BasicDialog::Show(Lang::GetString("gachaConfirmation"), Lang::GetString("DialogOKButton"),
                      Lang::GetString("DialogCancelButton"), Guarded(this, [this](bool ok) {
                          // The dialog may stay open for a while, so readiness is checked again at
                          // the moment of the answer.
                          if (!ok || !ShouldShowIcon()) return;
                          Sound::Get().PostEvent("building_finish");
                          SpawnFirework();
                          owner->Claim();
                      }));
}

void GachaClaimComponent::SpawnFirework() const {
    if (!node().Get<StructureViewComponent>()) return;
    Node* firework = views::SpawnAt("entities/overlays/fireworkMini", node().Position() + Vector3{0, 3, 0});
    if (!firework) return;
    TileViewUtils::FaceToWorldCamera(*firework);
    // The distance is negative, which brings the firework towards the camera.
    TileViewUtils::PushAwayFromCamera(*firework, -20);
}

}  // namespace bramble
