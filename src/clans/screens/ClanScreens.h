#pragma once

namespace bramble {

void InstallClanScreens();

}  // namespace bramble
