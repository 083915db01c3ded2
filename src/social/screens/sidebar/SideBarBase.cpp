/*
 * Chooses the drawer's asset and moves the drawer between its closed and open positions.
 * Subclasses keep the open state and call SlideIn or SlideOut after changing it; the end of the
 * tween then reads it through IsOpen. Start must have run before the first slide, because it
 * records where open is.
 */
#include "social/screens/sidebar/SideBarBase.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/GameConfig.h"
#include "proto/content/Triggers.pb.h"
#include "social/screens/sidebar/AllianceSidePanel.h"
#include "ui/Ui.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {

BRAMBLE_COMPONENT(SideBarBase);

void SideBarBase::Describe(ComponentType<SideBarBase>& type) {
    type.Field("SlidingGO", &SideBarBase::SlidingGO);
    type.Field("alliancePanel", &SideBarBase::alliancePanel);
}

SideBarBase* SideBarBase::Create(Node& parent) {
    // The order matters: with global chat enabled, its asset is used whether or not the war chest
    // can be viewed.
    const char* asset = GameManager::gameConfig()->GlobalChatEnabled()   ? "UI/sidebar/SideBarWarchest_GlobalChatTab"
                        : TerritoryWarHelper::IsWarChestViewingEnabled() ? "UI/sidebar/SideBarWarchest"
                                                                         : "UI/sidebar/SideBar";
    return UIUtils::AddChild<SideBarBase>(parent, asset);
}

void SideBarBase::FindAndRefreshWarTab(Node& child, float delay) {
    // A child that does not sit under a drawer is ignored.
    if (auto* bar = child.GetInParents<SideBarBase>()) bar->RefreshWarTabRequest(delay);
}

void SideBarBase::RefreshWarTabRequest(float delay) {
    if (alliancePanel) alliancePanel->RefreshWarTabRequest(delay);
}

void SideBarBase::Start() {
    if (SlidingGO) {
        // The authored position is kept as the slide's target before the node moves to the origin,
        // which is the closed position.
        openOffset = SlidingGO->LocalPosition();
        SlidingGO->SetLocalPosition({});
    }
    if (alliancePanel) alliancePanel->UpdateRooster();
}

void SideBarBase::SlideIn() {
    StartTween(openOffset);
    OnOpened();
    GameManager::instance().navigation->SetContext(StateContext::alliancetab);
}

void SideBarBase::SlideOut() {
    StartTween({});
    GameManager::instance().navigation->PopToPrimaryContext();
}

void SideBarBase::StartTween(Vector3 target) {
    if (!SlidingGO) return;
    slide.Kill();
    slide = Tweens::To(*SlidingGO, SLIDE_SECONDS).LocalPosition(target).OnComplete(Guarded(this, [this] {
        // The same callback ends slides both ways, so content is dropped only if the drawer is
        // closed by then.
        if (!IsOpen()) OnSlidOut();
    }));
}

}  // namespace bramble
