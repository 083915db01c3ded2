#pragma once

namespace bramble {

/// Installs the `BattlePresenter`.
void InstallBattleScreens();

}  // namespace bramble
