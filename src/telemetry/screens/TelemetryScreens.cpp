/*
 * Gives the diagnostics code access to the console and the battle on screen through the
 * TelemetryPresenter interface. Without a console ShowConsole does nothing, and without a current
 * world view ShownBattle gives null.
 */
#include "telemetry/screens/TelemetryScreens.h"

#include "foundation/Presenter.h"
#include "telemetry/TelemetryPresenter.h"
#include "telemetry/screens/console/DvConsole.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

class TelemetryScreens : public TelemetryPresenter {
public:
    void ShowConsole() override {
        if (DvConsole::Exists()) DvConsole::instance()->SetVisible(true);
    }

    BattleManager* ShownBattle() override {
        return WorldView::current() ? WorldView::current()->battleManager() : nullptr;
    }
};

}  // namespace

void InstallTelemetryScreens() { InstallPresenter<TelemetryPresenter, TelemetryScreens>(); }

}  // namespace bramble
