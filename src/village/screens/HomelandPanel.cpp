/*
 * Lets the player pick a look for the village and try it on before keeping it. HomelandPanel opens
 * on a tab, HomelandItem shows one look and turns the result of the requirement check into a label
 * and a button, and HomelandConfirmPanel puts the look on the village background. The profile's
 * Homeland is the shared state: it tells an item whether it is the current one, and tells the
 * confirm panel on closing whether the look was kept. Both Create() methods fill in their panel
 * after opening it, and Start() then reads what they set.
 */
#include "village/screens/HomelandPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/FeatureFlags.h"
#include "config/GameConfig.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "economy/shop/ShopCommands.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"
#include "ui/widgets/TabPanel.h"
#include "views/camera/IsoCamera.h"
#include "views/world/TileWorldBackground.h"
#include "views/world/WorldView.h"

namespace bramble {

BRAMBLE_COMPONENT(HomelandPanel);

void HomelandPanel::Describe(ComponentType<HomelandPanel>& type) {
    type.Field("tabs", &HomelandPanel::tabs);
    type.Handler("OnFullyShown", &HomelandPanel::OnFullyShown);
}

HomelandPanel* HomelandPanel::Create(int tab) {
    auto* panel = RootUI::Open<HomelandPanel>("UI/HomelandPanel");
    if (panel) panel->initialTab = tab;
    return panel;
}

void HomelandPanel::Start() {
    if (!tabs) return;
    const bool expandable = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::CanvasSizing);
    // Without the sizing feature there is no second tab to offer, so a request for tab 1 still
    // lands on tab 0 and the tabs are hidden.
    tabs->GoToTabIndex(expandable ? initialTab : 0);
    if (!expandable) tabs->node().SetActive(false);
}

void HomelandPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::homeland);
    Analytics::TrackEvent("HomelandPanelOpen");
}

BRAMBLE_COMPONENT(HomelandItem);

void HomelandItem::Describe(ComponentType<HomelandItem>& type) {
    type.Field("Image", &HomelandItem::Image);
    type.Field("NameText", &HomelandItem::NameText);
    type.Field("LockedText", &HomelandItem::LockedText);
    type.Field("Button", &HomelandItem::Button);
    type.Handler("OnSelectClicked", &HomelandItem::OnSelectClicked);
}

bool HomelandItem::IsHomelandTokenPurchasable(const RequirementResult& requirement) {
    // A look refused for some other reason than a missing token yields null here, and so is not
    // for sale.
    const auto* reason = requirement.ReasonAs<NoUnlockTokenReason>();
    return reason && reason->IsTokenPurchasable();
}

std::optional<Cost> HomelandItem::GetCostForUnlockToken(const RequirementResult& requirement) {
    const auto* reason = requirement.ReasonAs<NoUnlockTokenReason>();
    // No price can be given when the refusal is not about a token, or when the reason names no
    // token template.
    if (!reason || !reason->Template()) return std::nullopt;
    return BuyTokenCommand::PriceOf(*reason->Template());
}

void HomelandItem::SetHomeland(const HomelandTemplate& homeland, SelectHandler handler) {
    // Only the address is kept, so the template must outlive the item. Refresh(),
    // IsCurrentSelection() and IsElegible() follow this pointer without a check, so SetHomeland()
    // has to be called before them.
    template_ = &homeland;
    onSelect = std::move(handler);
    node().name = homeland.id;
    Refresh();
}

bool HomelandItem::IsCurrentSelection() const {
    const std::string& current = GameManager::profile()->Homeland;
    // A profile that has no look recorded counts as having the one with the id "default".
    return template_->id == (current.empty() ? "default" : current);
}

bool HomelandItem::IsElegible() const { return HomelandConfigHelper::IsEligible(*template_, *GameManager::profile()); }

void HomelandItem::Refresh() {
    const HomelandTemplate& homeland = *template_;
    UIUtils::SetImage(Image, homeland.image);
    UIUtils::SetText(NameText, Lang::GetString(homeland.name, homeland.name));

    const RequirementResult result = RequirementChecker::CanSwitchToHomeland(*GameManager::profile(), homeland);
    // The look in use is never locked, even if its requirement would fail now. Being locked
    // therefore implies a failed result, which is why the reason is read only in that case.
    const bool locked = !IsCurrentSelection() && !result.success;
    UIUtils::SetActiveIfExists(LockedText, locked);
    if (locked) {
        UIUtils::SetText(LockedText, homeland.unlockDesc.empty() ? result.reason->GetReasonString()
                                                                 : Lang::GetString(homeland.unlockDesc));
    }
    if (!Button) return;

    const bool forSale = locked && IsHomelandTokenPurchasable(result);
    const char* openKey = IsCurrentSelection() ? "HomelandSelected" : "HomelandSelect";
    // A locked look that can be bought keeps a live button reading "HomelandPurchase". One that is
    // locked for another reason gets a dead button reading "HomelandLocked".
    Button->SetEnabled(!locked || forSale);
    Button->SetText(!locked ? openKey : forSale ? "HomelandPurchase" : "HomelandLocked", true);
    // Without a picture, only the id tells one from another.
    if (homeland.image.empty()) Button->SetText("*" + homeland.id + "*");
}

BRAMBLE_COMPONENT(HomelandConfirmPanel);

void HomelandConfirmPanel::Describe(ComponentType<HomelandConfirmPanel>& type) {
    type.Handler("OnFullyShown", &HomelandConfirmPanel::OnFullyShown);
    type.Handler("OnConfirm", &HomelandConfirmPanel::OnConfirm);
}

HomelandConfirmPanel* HomelandConfirmPanel::Create(const HomelandTemplate& homeland) {
    auto* panel = RootUI::Open<HomelandConfirmPanel>("UI/HomelandConfirm", PanelOptions(true, false));
    if (panel) panel->Template = &homeland;
    return panel;
}

// The shade behind panels is set by the first of a run, which is the list that opened this one.
void HomelandConfirmPanel::SetShade(bool shown) {
    const RootUI* root = RootUI::FindRootUI();
    auto* shade = root && root->PanelBackground ? root->PanelBackground->Get<SpriteWidget>() : nullptr;
    // This does nothing when the root, its background or the sprite is absent.
    if (shade) shade->SetEnabled(shown);
}

void HomelandConfirmPanel::Start() {
    WorldView* view = WorldView::current();
    if (!view) return;
    // That list has also put a blurred still in place of the village.
    view->ResumeRender();
    view->PauseRender(false);
    // Only the background changes here. The profile is left alone until OnConfirm(), so Close()
    // can still find the old look.
    Apply(Template);
    if (view->isoCamera) view->isoCamera->ZoomOut(0.1f, 2);
}

void HomelandConfirmPanel::Apply(const HomelandTemplate* t) {
    if (TileWorldBackground* background = WorldView::Background()) background->Setup(t);
}

void HomelandConfirmPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::homelandconfirm);
}

void HomelandConfirmPanel::OnConfirm() {
    // A second tap before the panel is gone would send the change twice.
    if (IsMarkedForDestruction()) return;
    // The profile must change before Close(), which takes a differing id as a sign that the look
    // was refused and would put the old one back.
    GameManager::profile()->Homeland = Template->id;
    ChangeHomelandCommand(Template->id).execute();
    Analytics::TrackEvent("HomelandChanged", {{"item_id", Template->id}});
    Close();
    if (OnConfirmed) OnConfirmed();
}

void HomelandConfirmPanel::Close() {
    const UserProfile& player = *GameManager::profile();
    // With "a" in the profile and "b" being tried, cancelling finds the two different and restores
    // "a". After a confirmation both are "b", and the background stays as it is.
    if (player.Homeland != Template->id) Apply(HomelandConfigHelper::FindCurrentHomeland(player));
    ClosablePanel::Close();
}

}  // namespace bramble
