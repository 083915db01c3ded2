/*
 * Turns the three announcements of the war presenter, a war's start and the two kinds of result,
 * into panels on the root UI. The class is local to the file, so it can be reached only through
 * the WarPresenter interface once InstallWarScreens has run.
 */
#include "wars/screens/WarScreens.h"

#include "foundation/Presenter.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/WarPresenter.h"
#include "wars/screens/results/ClanWarPanels.h"
#include "wars/screens/results/TerritoryWarFinishedPanel.h"

namespace bramble {
namespace {

class WarScreens : public WarPresenter {
    void ShowWarStart(std::shared_ptr<ClanWar> war) override { ClanWarStartedPanel::AddToRootUI(std::move(war)); }
    void ShowClanWarResult(const ClanWarFinishedTO& result) override { ClanWarFinishedPanel::AddToRootUI(result); }
    void ShowTerritoryWarResult(const TerritoryWarFinishedNotificationTO& result) override {
        TerritoryWarFinishedPanel::AddToRootUI(result);
    }
};

}  // namespace

void InstallWarScreens() { InstallPresenter<WarPresenter, WarScreens>(); }

}  // namespace bramble
