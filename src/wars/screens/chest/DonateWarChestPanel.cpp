/*
 * Runs a donation to the clan's war chest from the choice of an amount to the server's answer. A
 * click passes through DoDonation, which checks the price, and DoDonationInternal, which asks for
 * confirmation, before Send issues the command. The loading flag ties the steps together:
 * SetLoading swaps the visible parts and pauses the village, and CancelClicked refuses to close
 * the panel while it is set. The bars follow the stock every frame, but the buttons change only
 * when they are populated again.
 */
#include "wars/screens/chest/DonateWarChestPanel.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/LogChannels.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/messages/Wars.pb.h"
#include "proto/state/Resources.pb.h"
#include "ui/Ui.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/screens/WarScreenSupport.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Nothing may be spent or gathered between the question and the server's answer.
void PauseVillage(bool paused) {
    if (const UserProfile* player = GameManager::profile(); player && player->world) player->world->Pause(paused);
}

void ShowOwnStock(const Ref<CurrencyBarSymbol>& bar, ResourceTypes resource) {
    if (!bar) return;
    const int amount = GameManager::profile()->GetResource(resource);
    // Premium is shown without a cap: its amount is handed over as both value and limit, and the
    // text leaves out the part after the slash.
    const bool capped = resource != ResourceTypes::Premium;
    const int cap = capped ? GameManager::profile()->GetResourceCap(resource) : amount;
    bar->SetResource(resource);
    bar->SetValue(amount, cap, false);
    bar->SetTextDirectly(capped ? NumberFormat::Grouped(amount) + " / " + NumberFormat::Grouped(cap)
                                : NumberFormat::Grouped(amount));
}

}  // namespace

BRAMBLE_COMPONENT(DonateWarChestPanel);

void DonateWarChestPanel::Describe(ComponentType<DonateWarChestPanel>& type) {
    type.Field("SolidBar", &DonateWarChestPanel::SolidBar);
    type.Field("LiquidBar", &DonateWarChestPanel::LiquidBar);
    type.Field("PremiumBar", &DonateWarChestPanel::PremiumBar);
    type.Field("PlayerSolidBar", &DonateWarChestPanel::PlayerSolidBar);
    type.Field("PlayerLiquidBar", &DonateWarChestPanel::PlayerLiquidBar);
    type.Field("PlayerPremiumBar", &DonateWarChestPanel::PlayerPremiumBar);
    type.Field("SolidButtons", &DonateWarChestPanel::SolidButtons);
    type.Field("LiquidButtons", &DonateWarChestPanel::LiquidButtons);
    type.Field("PremiumButtons", &DonateWarChestPanel::PremiumButtons);
    type.Field("HideWhileLoading", &DonateWarChestPanel::HideWhileLoading);
    type.Field("ShowWhileLoading", &DonateWarChestPanel::ShowWhileLoading);
    type.Field("PremiumHolder", &DonateWarChestPanel::PremiumHolder);
    type.Field("NoPremiumHolder", &DonateWarChestPanel::NoPremiumHolder);
    type.Handler("CancelClicked", &DonateWarChestPanel::CancelClicked);
}

DonateWarChestPanel* DonateWarChestPanel::Show(ClanPtr clan) {
    auto* panel =
        RootUI::Open<DonateWarChestPanel>(IsWarchestPremium() ? "UI/WarChestDonatePremium" : "UI/DonateWarChest");
    // The clan arrives only after the panel has been opened. PopulateBars does nothing while it is
    // null, and FrameStep fills the bars on a later frame.
    if (panel) panel->clan = std::move(clan);
    return panel;
}

void DonateWarChestPanel::Start() {
    UIUtils::SetActiveIfExists(PremiumHolder, IsWarchestPremium());
    UIUtils::SetActiveIfExists(NoPremiumHolder, !IsWarchestPremium());
    Refresh();
    // Puts the two groups of nodes into their idle state, whatever the prefab had switched on, and
    // leaves the village running.
    SetLoading(false);
}

void DonateWarChestPanel::Refresh() {
    PopulateBars();
    PopulateButtons();
}

void DonateWarChestPanel::PopulateBars() {
    if (!clan) return;
    ShowChestAmount(SolidBar, ResourceTypes::Solid, true);
    ShowChestAmount(LiquidBar, ResourceTypes::Liquid, true);
    ShowChestAmount(PremiumBar, ResourceTypes::Premium, true);
    ShowOwnStock(PlayerSolidBar, ResourceTypes::Solid);
    ShowOwnStock(PlayerLiquidBar, ResourceTypes::Liquid);
    ShowOwnStock(PlayerPremiumBar, ResourceTypes::Premium);
}

void DonateWarChestPanel::PopulateButtons() {
    SetUpButtons(SolidButtons, ResourceTypes::Solid);
    SetUpButtons(LiquidButtons, ResourceTypes::Liquid);
    SetUpButtons(PremiumButtons, ResourceTypes::Premium);
}

// Offers a button only if its amount is not zero and differs from that of the button before it.
// Amounts of 100, 100 and 250 leave the second button disabled; 100, 0 and 0 leave only the first
// enabled.
void DonateWarChestPanel::SetUpButtons(const Buttons& buttons, ResourceTypes resource) {
    int previous = 0;
    for (int index = 0; index < std::ssize(buttons); ++index) {
        if (!buttons[index]) continue;
        CurrencyButtonSymbol& button = *buttons[index];
        // The amount depends on the button's place in the list, so the order in the prefab
        // matters, and an empty slot still uses up its index.
        const Cost cost = WarchestHelper::CalculateAmountForButton(index, resource);
        // The exchange stands first so that previous moves on for every button, also for one whose
        // amount is zero.
        const bool offered = std::exchange(previous, cost.amount) != cost.amount && cost.amount != 0;
        offered ? button.SetCostUnchecked(cost) : button.SetCost(Cost());
        button.SetEnabled(offered);
        // The full text goes on the first button alone; others that aren't offered stay blank.
        button.SetText(offered ? Lang::GetString("WcDonButtons") : index == 0 ? Lang::GetString("WcDonFull") : "");
        // This method runs again after a donation. Without the clearing, handlers from earlier
        // rounds would stay on the button with their old costs.
        button.ClearOnClick();
        if (offered) button.OnClick.Add(this, [this, cost] { DoDonation(cost); });
    }
}

// Only the third callback leads on to the question; the others close the panel or recompute its
// contents. The cost is captured by value, so the amount that was clicked is the amount confirmed
// and sent.
void DonateWarChestPanel::DoDonation(Cost cost) {
    RequirementNotMetDialog::TryOperation(RequirementChecker::PriceCheck(*GameManager::profile(), cost),
                                          Guarded(this, [this] { Close(); }), Guarded(this, [this] { Refresh(); }),
                                          Guarded(this, [this, cost] { DoDonationInternal(cost); }), {});
}

void DonateWarChestPanel::DoDonationInternal(Cost cost) {
    BasicDialog::Show(
        Lang::GetString("WCD_Confirm",
                        {{"amount", NumberFormat::Grouped(cost.amount)}, {"resource", cost.GetLocalResourceName()}}),
        Lang::GetString("WCD_OK"), Lang::GetString("WCD_Cancel"), Guarded(this, [this, cost](bool confirmed) {
            // Refusing changes nothing, since loading and the pause begin only in Send.
            if (confirmed) Send(cost);
        }));
}

void DonateWarChestPanel::Send(Cost cost) {
    SetLoading(true);
    const auto command = std::make_shared<DonateWarChestCommand>(cost.resource, cost.amount);
    // Even when the panel has gone.
    command->onResponded = [](const BaseResp&) { PauseVillage(false); };
    // Both handlers end the pause as well, through SetLoading, but they are bound to this panel,
    // which is why the command carries its own release.
    command->Send(Guarded(this, [this, cost](const BaseResp& response) { OnDonateSuccess(cost, response); }),
                  Guarded(this, [this](const BaseResp& response) { OnDonateError(response); }));
}

// Loading ends before the answer is read, so an answer without a donation part still gives the
// panel back to the player, only without a dialog.
void DonateWarChestPanel::OnDonateSuccess(Cost cost, const BaseResp& response) {
    SetLoading(false);
    const auto& answer = response.respDonateWarChest;
    if (!answer) return;
    const ResourceTO& taken = answer->resourceTaken.OrDefault();
    // Membership is tested before the amount, because an amount of zero is otherwise reported as a
    // full chest.
    if (answer->result == WarChestDonationResult::donateNotInClan) {
        BasicDialog::Show(Lang::GetString("WCD_NotInClan"));
    } else if (taken.amount == 0) {
        BasicDialog::Show(Lang::GetString("WCD_Full"));
    } else if (taken.resourceType == ResourceTypesUtil::ToTransferObject(cost.resource)) {
        // The text names what the server took, not what was offered: if 500 were sent and 300
        // taken, the player reads 300.
        const Replacements gift{{"amount", NumberFormat::Grouped(taken.amount)},
                                {"resource", cost.GetLocalResourceName()},
                                {"clan", clan ? clan->GetName() : ""}};
        BasicDialog::ShowWithImage(Lang::GetString("WCD_Done", gift), Lang::GetString("DialogOKButton"),
                                   "s3/WcDonateConfirm");
    }
    // What the chest can still take may have changed, so the offers are worked out anew; the bars
    // need no call here because FrameStep redraws them.
    PopulateButtons();
}

void DonateWarChestPanel::OnDonateError(const BaseResp& response) {
    // Must come before Close below, which ends in CancelClicked and would be ignored while loading
    // is still set.
    SetLoading(false);
    Logger::ErrorCh(LogChannels::Comms, ErrorCode::DONATE_WARCHEST_ERROR,
                    "Error donating to warchest: ", response.errorCode, " ", response.errorMessage);
    BasicDialog::Show(Lang::GetString("WCD_Error"));
    Close();
}

void DonateWarChestPanel::SetLoading(bool isLoading) {
    loading = isLoading;
    for (const Ref<Node>& part : HideWhileLoading) UIUtils::SetActiveIfExists(part, !loading);
    for (const Ref<Node>& part : ShowWhileLoading) UIUtils::SetActiveIfExists(part, loading);
    PauseVillage(loading);
}

void DonateWarChestPanel::CancelClicked() {
    if (!loading) node().Destroy();
}

}  // namespace bramble
