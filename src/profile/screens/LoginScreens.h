#pragma once

namespace bramble {

void InstallLoginScreens();

}  // namespace bramble
