/*
 * Lets the player choose between a classic war and a conquest, and asks for confirmation of a
 * conquest in a second panel. The choice panel stores one callback for each option, fills both
 * halves from their info providers, and then checks on each frame step whether a war has begun or
 * the conquest cool-down is over. The confirmation panel reports yes or no through a single
 * callback and then destroys its node. Both panels drop their callbacks before calling one, so a
 * choice can't be reported twice.
 */
#include "wars/screens/tabs/DeclarePanels.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "economy/ResourceTypes.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "proto/content/Wars.pb.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarDeclaration.h"
#include "wars/WarInfoProvider.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/chest/SideBarWarchestTab.h"

namespace bramble {

BRAMBLE_COMPONENT(DeclareChoicePanel);

void DeclareChoicePanel::Describe(ComponentType<DeclareChoicePanel>& type) {
    type.Field("streakLabel", &DeclareChoicePanel::streakLabel);
    type.Field("conquestHeader", &DeclareChoicePanel::conquestHeader);
    type.Field("conquestDesc", &DeclareChoicePanel::conquestDesc);
    type.Field("conquestWin", &DeclareChoicePanel::conquestWin);
    type.Field("classicHeader", &DeclareChoicePanel::classicHeader);
    type.Field("classicDesc", &DeclareChoicePanel::classicDesc);
    type.Field("classicWin", &DeclareChoicePanel::classicWin);
    type.Field("conquestPrize", &DeclareChoicePanel::conquestPrize);
    type.Field("classicPrize", &DeclareChoicePanel::classicPrize);
    type.Field("conquestButton", &DeclareChoicePanel::conquestButton);
    type.Field("classicButton", &DeclareChoicePanel::classicButton);
    type.Handler("WarClick", &DeclareChoicePanel::WarClick);
    type.Handler("ConquestClick", &DeclareChoicePanel::ConquestClick);
    type.Handler("OnConquestInfoClicked", &DeclareChoicePanel::OnConquestInfoClicked);
}

// Returns null when the panel doesn't open, and then neither callback is ever called.
DeclareChoicePanel* DeclareChoicePanel::Show(std::function<void()> onWar, std::function<void()> onConquest) {
    auto* panel = RootUI::Open<DeclareChoicePanel>("UI/DeclareWarOrConquest");
    if (!panel) return nullptr;
    panel->OnWar = std::move(onWar);
    panel->OnConquest = std::move(onConquest);
    panel->Populate();
    return panel;
}

void DeclareChoicePanel::Populate() {
    const ClanPtr clan = PlayersClan();
    std::string record = clan ? Clan::GetWarWinTotalString(clan->WarsWon, clan->WarsFought) : "";
    // The streak is added only when it is above zero; without a clan the whole record stays empty.
    if (clan && clan->WarStreak > 0) record += " - " + Clan::GetWarStreakString(clan->WarStreak, clan->WarBestStreak);
    UIUtils::SetText(streakLabel, record);

    // A moment late, so that the button never opens before the declaration would pass.
    if (const auto times = TerritoryWarHelper::GetTerritoryWarStartAndNextDeclareTime(0.01f)) {
        // When no times come back, nextDeclareTime keeps its minimum value, so the conquest counts
        // as allowed at once and startTime is never read.
        startTime = times->warStart;
        nextDeclareTime = times->nextDeclareTime;
    }

    // Both halves show the same kinds of data, so one lambda serves both providers. The clan
    // pointer passed for the prize is null when the player has no clan.
    const auto fill = [&](const IWarInfoProvider& provider, auto& header, auto& win, auto& prize, auto& button) {
        UIUtils::SetText(header, provider.NoWarHeaderText());
        UIUtils::SetText(win, provider.NoWarWinText());
        if (prize) prize->SetCost(provider.GetFirstPrize(clan.get()));
        if (button) button->SetText(provider.NoWarDeclareButtonText());
    };
    fill(ClanWarInfoProvider(), classicHeader, classicWin, classicPrize, classicButton);
    fill(TerritoryWarInfoProvider(), conquestHeader, conquestWin, conquestPrize, conquestButton);
    UIUtils::SetText(classicDesc, ClanWarInfoProvider().NoWarDescriptionText());
    // The conquest description is not part of the shared fill because it depends on the cool-down,
    // so the times above must be set before this call.
    UpdateConquestDescription();
}

void DeclareChoicePanel::UpdateConquestDescription() {
    // At exactly nextDeclareTime the button is still disabled; it opens on the first check after
    // that.
    const bool allowed = nextDeclareTime < ServerTime::Now();
    if (conquestButton) conquestButton->SetEnabled(allowed);
    if (allowed) return UIUtils::SetText(conquestDesc, TerritoryWarInfoProvider().NoWarDescriptionText());
    // With a start at 8:00 and the next declaration at 20:00, a check at 15:00 gives 5 hours for
    // "time" and 12 hours for "totalTime".
    UIUtils::SetKey(conquestDesc, "TwCooldownDescShort",
                    {{"time", DateUtils::CreateFriendlyTimeSpanString(nextDeclareTime - ServerTime::Now())},
                     {"totalTime", DateUtils::CreateFriendlyTimeSpanString(nextDeclareTime - startTime)}});
}

void DeclareChoicePanel::FrameStep() {
    // Somebody else was quicker.
    if (!WarDeclaration::IsAtPeace(TerritoryWarHelper::PlayersWar())) return Choose({});
    UpdateConquestDescription();
}

// The choice is taken by value, so clearing both members leaves the copy intact. It runs before
// the panel closes, and an empty choice just closes the panel.
void DeclareChoicePanel::Choose(std::function<void()> choice) {
    OnWar = OnConquest = nullptr;
    if (choice) choice();
    Close();
}

void DeclareChoicePanel::OnConquestInfoClicked() { GameManager::Triggers()->ShowPrompt("territoryWarsSlide"); }

BRAMBLE_COMPONENT(ConquestConfirmPanel);

void ConquestConfirmPanel::Describe(ComponentType<ConquestConfirmPanel>& type) {
    type.Field("Desc", &ConquestConfirmPanel::Desc);
    type.Field("Heading", &ConquestConfirmPanel::Heading);
    type.Field("Bars", &ConquestConfirmPanel::Bars);
    type.Field("Labels", &ConquestConfirmPanel::Labels);
    type.Field("WeaponImages", &ConquestConfirmPanel::WeaponImages);
    type.Handler("OnConfirm", &ConquestConfirmPanel::OnConfirm);
    type.Handler("OnCancel", &ConquestConfirmPanel::OnCancel);
}

// The layout depends on whether the war chest is premium. If the panel doesn't open, onClose is
// never called and the caller gets null.
ConquestConfirmPanel* ConquestConfirmPanel::Show(std::function<void(bool)> onClose) {
    auto* panel =
        RootUI::Open<ConquestConfirmPanel>(IsWarchestPremium() ? "UI/ConquestAreYouSurePrem" : "UI/ConquestAreYouSure");
    if (panel) panel->onClose = std::move(onClose);
    return panel;
}

void ConquestConfirmPanel::Start() {
    UIUtils::SetKey(Desc, "ConquestConfirmDesc");
    UIUtils::SetKey(Heading, "ConquestConfirmHeader");
    constexpr std::array resources{ResourceTypes::Liquid, ResourceTypes::Solid, ResourceTypes::Premium};
    // Bars, Labels and WeaponImages are matched to the resources by position, so their order must
    // be liquid, solid, premium. The lists may differ in length: with three bars and two labels,
    // the third resource still gets its bar but no label or weapon picture.
    for (std::size_t i = 0; i < Bars.size() && i < resources.size(); ++i) {
        ShowChestAmount(Bars[i], resources[i], false);
        if (i >= Labels.size()) continue;
        const WarWeaponTemplate* cheapest = SideBarWarchestTab::UpdateCurrencyLabel(Labels[i], resources[i], false);
        // A resource without a returned weapon leaves its picture as it was.
        if (cheapest && i < WeaponImages.size()) UIUtils::SetImage(WeaponImages[i], cheapest->uiSprite);
    }
}

// The handler is moved out before it is called, so if it leads to Close, the nested Answer(false)
// finds nothing left to call. Every way out, Close included, comes through here.
void ConquestConfirmPanel::Answer(bool confirmed) {
    if (const auto handler = std::exchange(onClose, nullptr)) handler(confirmed);
    node().Destroy();
}

}  // namespace bramble
