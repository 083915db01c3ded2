/*
 * Shows the name and flag of the player's clan in a queued greeting, and runs onClosed when Close
 * dismisses it.
 */
#include "clans/screens/search/WelcomeToClanPanel.h"

#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(WelcomeToClanPanel);

void WelcomeToClanPanel::Describe(ComponentType<WelcomeToClanPanel>& type) {
    type.Field("clanName", &WelcomeToClanPanel::clanName);
    type.Field("flag", &WelcomeToClanPanel::flag);
    type.Handler("CloseFromBackground", &WelcomeToClanPanel::CloseFromBackground);
    type.Handler("Close", &WelcomeToClanPanel::Close);
    type.Handler("OnVisitClan", &WelcomeToClanPanel::OnVisitClan);
}

WelcomeToClanPanel* WelcomeToClanPanel::AddToRootUI() {
    return RootUI::Queue<WelcomeToClanPanel>("UI/WelcomeToClanPanel");
}

// The clan can be gone by the time a queued panel gets its turn. Start looks it up again and fills
// in nothing without one.
bool WelcomeToClanPanel::ShouldShow() { return PlayersClan() != nullptr; }

void WelcomeToClanPanel::Start() {
    const ClanPtr clan = PlayersClan();
    if (!clan) return;
    UIUtils::SetText(clanName, clan->GetName());
    flag->SetClan(clan);
}

void WelcomeToClanPanel::Close() {
    if (onClosed) onClosed();
    node().Destroy();
}

}  // namespace bramble
