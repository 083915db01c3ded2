#pragma once

#include "ui/UiFwd.h"

namespace bramble {

void InstallContestScreens();

}  // namespace bramble
