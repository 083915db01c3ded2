#pragma once

namespace bramble {

void InstallWarScreens();

}  // namespace bramble
