/*
 * Lets the player give troops to a clan member's request. The panel makes a tile for each kind of
 * owned troop that can be given, and a click on a tile either runs a donation command directly or
 * waits for the server's answer. Nothing is pushed back to the panel: tiles, progress and slots
 * read the request and the profile anew in every frame. The same item class serves as a tile to
 * click and as a slot that shows a donation already made, told apart by isClickable. When the
 * player can add nothing more, the panel closes itself after a delay.
 */
#include "social/screens/donations/DonateTroopsPanel.h"

#include "app/GameManager.h"
#include "app/screens/LoadingPanel.h"
#include "army/troops/OwnedTroop.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Time.h"
#include "hud/info/TroopInfoPanel.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "social/donations/DonationCommands.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {

BRAMBLE_COMPONENT(DonateTroopsItem);

void DonateTroopsItem::Describe(ComponentType<DonateTroopsItem>& type) {
    type.Field("LevelSymbol", &DonateTroopsItem::LevelSymbol);
    type.Field("countsLabel", &DonateTroopsItem::countsLabel);
    type.Field("button", &DonateTroopsItem::button);
    type.Field("portrait", &DonateTroopsItem::portrait);
    type.Field("Background", &DonateTroopsItem::Background);
    type.Field("LoadingSpinner", &DonateTroopsItem::LoadingSpinner);
    type.Field("VariantHolder", &DonateTroopsItem::VariantHolder);
    type.Field("VariantIcon", &DonateTroopsItem::VariantIcon);
    type.Handler("OnClick", &DonateTroopsItem::OnClick);
    type.Handler("InfoClick", &DonateTroopsItem::InfoClick);
}

// Makes the item a tile to click, at the level the player has now. If the config knows no such
// troop, the template stays null and the tile neither updates nor donates.
void DonateTroopsItem::SetTroopType(const std::string& type, TroopRequestPtr request) {
    const UserProfile& player = *GameManager::profile();
    feedTroopRequestItem = std::move(request);
    troopType = type;
    isClickable = true;
    template_ = GameManager::gameConfig()->FindTroopByTypeAndLevel(type, player.GetTroopTypeUpgradeLevel(type));
    if (template_) variation = player.GetActiveTemplateForTroopByType(type);
    SetupForTroopTemplate();
}

// Makes the item a slot that only shows a donation. An empty troop id hides it.
void DonateTroopsItem::SetDonatedSlot(const std::string& troopid, const std::string& variantid) {
    node().SetActive(!troopid.empty());
    if (troopid.empty()) return;
    const GameConfig& config = *GameManager::gameConfig();
    const TroopTemplate* given = config.getTroopTemplate(troopid);
    const auto* givenVariation = variantid.empty() ? nullptr : config.GetTroopVariationById(variantid);
    // The panel calls this every frame, so the symbols are set up again only when the troop or its
    // variation has changed.
    if (given == template_ && givenVariation == variation) return;

    template_ = given;
    variation = givenVariation;
    // Besides stopping clicks, this keeps CanAddMore from reaching for the request, which a slot
    // is never given.
    isClickable = false;
    SetupForTroopTemplate();
    // The slot comes from the same prefab as the tiles, so the parts that only make sense on a
    // tile are hidden here.
    UIUtils::SetActiveIfExists(countsLabel, false);
    UIUtils::SetActiveIfExists(Background, false);
}

void DonateTroopsItem::SetupForTroopTemplate() {
    if (!template_) return;
    LevelSymbol->SetText(std::to_string(template_->level()));
    portrait->SetTemplate(template_);
    UIUtils::SetActiveIfExists(VariantHolder, variation != nullptr);
    if (variation) UIUtils::SetImage(VariantIcon, variation->icon());
}

void DonateTroopsItem::FrameStep() {
    // Slots have no count or button to keep up to date.
    if (!isClickable || !template_) return;
    UIUtils::SetText(countsLabel, std::to_string(GameManager::profile()->GetOwnedTroopCount(*template_)));
    button->SetEnabled(CanAddMore());
}

bool DonateTroopsItem::CanAddMore() const {
    const UserProfile& player = *GameManager::profile();
    // The order matters: the first two checks guard the pointers used after them. The request is
    // asked about the troop's full size, while the panel's own check asks about size 1, so a large
    // troop can be refused while the panel stays open for smaller ones.
    return isClickable && template_ && player.GetOwnedTroopCount(*template_) > 0 &&
           feedTroopRequestItem->CanAddUnitSize(template_->spaceUsed(), player.clide);
}

void DonateTroopsItem::OnClick() {
    // Checked again, because the button shows the state of the last frame and the request may have
    // filled up since.
    if (!CanAddMore()) return;
    // Troops with this tag count as given only once the server has agreed; the others go through a
    // command that runs at once.
    if (template_->HasTag(EntityTemplateTags::rpcDonate)) return DonateThroughServer();
    DonateTroopCommand(feedTroopRequestItem, *template_, variation).execute();
}

// The answer must lift the block on input even if this tile has gone by then.
void DonateTroopsItem::DonateThroughServer() {
    UIUtils::SetActiveIfExists(LoadingSpinner, true);
    LoadingPanel::ShowInvisible();
    // Captures the spinner itself and not the tile, so it can run after the tile is destroyed. A
    // null key means that there was no refusal, and no dialog is shown.
    const auto finish = [spinner = LoadingSpinner](const char* refusalKey) {
        LoadingPanel::Hide();
        UIUtils::SetActiveIfExists(spinner, false);
        if (refusalKey) BasicDialog::Show(Lang::GetString(refusalKey));
    };
    // Both the answer and the failure end in finish, so each block on input is lifted whichever
    // way the call goes.
    std::make_shared<DonateTroopRpcCommand>(feedTroopRequestItem, *template_, variation)
        ->Send([finish](const BaseResp& answer) { finish(DonateTroopRpcCommand::RefusalTextKey(answer)); },
               [finish](const BaseResp&) { finish("TroopDonateRpcError"); });
}

void DonateTroopsItem::InfoClick() {
    if (!template_) return;
    if (isClickable) {
        TroopInfoPanel::Create(*template_);
    } else {
        TroopInfoPanel::CreateWithoutUpgradeOrVariationSwitch(
            *template_, GameManager::profile()->GetActiveTemplateForTroopByType(template_->type));
    }
}

BRAMBLE_COMPONENT(DonateTroopsPanel);

void DonateTroopsPanel::Describe(ComponentType<DonateTroopsPanel>& type) {
    type.Field("totalCountLabel", &DonateTroopsPanel::totalCountLabel);
    type.Field("donationProgressBar", &DonateTroopsPanel::donationProgressBar);
    type.Field("grid", &DonateTroopsPanel::grid);
    type.Field("draggable", &DonateTroopsPanel::draggable);
    type.Field("list", &DonateTroopsPanel::list);
    type.Field("DonatedSlotHolders", &DonateTroopsPanel::DonatedSlotHolders);
    type.Field("DonateTroopPrefab", &DonateTroopsPanel::DonateTroopPrefab);
    type.Handler("OnPreShow", &DonateTroopsPanel::OnPreShow);
}

// The number of slots is set by the holders in the asset, and ShowOwnDonations fits the donations
// to it.
void DonateTroopsPanel::Start() {
    for (const Ref<Node>& holder : DonatedSlotHolders)
        donatedSlots.emplace_back(UIUtils::AddChild<DonateTroopsItem>(holder, DonateTroopPrefab));
}

void DonateTroopsPanel::SetRequestDonationFeed(TroopRequestPtr request) {
    requestItem = std::move(request);
    donatableTroops.clear();
    for (const OwnedTroop* owned : GameManager::profile()->GetSortedOwnedTroops()) {
        const std::string& type = owned->GetTroopType();
        const TroopTemplate* troop = GameManager::gameConfig()->FindTroopByTypeAndLevel(type, owned->GetLevel());
        // Left out are troops the config does not know at this level, those with none in stock,
        // and spells.
        if (!troop || owned->GetCount() < 1 || TroopTemplate::IsSpellOrFakeSpell(troop)) continue;
        auto* tile = UIUtils::AddChild<DonateTroopsItem>(grid, DonateTroopPrefab);
        tile->node().name = type;
        tile->SetTroopType(type, requestItem);
        donatableTroops.emplace_back(tile);
    }
    // The scroll position is reset after the grid has placed its tiles, as it depends on their
    // extent.
    grid->Reposition();
    draggable->ResetPosition();
    list->SetHasContent(!donatableTroops.empty());
}

void DonateTroopsPanel::OnPreShow() {
    for (const Ref<DonateTroopsItem>& tile : donatableTroops) tile->Refresh();
}

void DonateTroopsPanel::FrameStep() {
    if (!requestItem) return;
    // Once started, the countdown runs to its end, even if room appears in the request meanwhile.
    // The progress and the slots are still refreshed during it, so the last donation is seen
    // before the panel closes.
    if (closeDelay > 0) {
        closeDelay -= Time::Delta();
        if (closeDelay <= 0) return Close();
    }
    ShowProgress();
    ShowOwnDonations();
    // Started only when no countdown is running; otherwise it would be set back every frame and
    // never run out.
    if (closeDelay <= 0 && !requestItem->CanAddUnitSize(1, GameManager::instance().clide))
        closeDelay = AUTO_CLOSE_DELAY;
}

void DonateTroopsPanel::ShowProgress() {
    UIUtils::SetKey(totalCountLabel, "DonateTroopPlayerSpace",
                    {{"max", std::to_string(requestItem->cap)},
                     {"count", std::to_string(requestItem->TotalDonationsSize())},
                     {"playername", requestItem->Requester}});
    if (donationProgressBar) donationProgressBar->SetValue(requestItem->FractionFilled());
}

void DonateTroopsPanel::ShowOwnDonations() {
    std::vector<TroopDonation> given = requestItem->FindDonatedTroopsFromClide(GameManager::instance().clide);
    // Makes the list exactly as long as the row of slots. With three slots, one donation is
    // followed by two empty entries, which hide their slots, and of five donations only the first
    // three are shown.
    given.resize(donatedSlots.size());
    for (std::size_t slot = 0; slot < given.size(); ++slot)
        donatedSlots[slot]->SetDonatedSlot(given[slot].troopID, given[slot].variationID);
}

void DonateTroopsPanel::Close() {
    // The callback is taken out before it is called, so it runs once, even if it closes the panel
    // again itself.
    if (const auto callback = std::exchange(onClosed, nullptr)) callback();
    ClosablePanel::Close();
}

}  // namespace bramble
