#pragma once

namespace bramble {

void InstallEconomyScreens();

}  // namespace bramble
