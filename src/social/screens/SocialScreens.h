#pragma once

namespace bramble {

void InstallSocialScreens();

}  // namespace bramble
