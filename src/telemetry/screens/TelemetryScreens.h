#pragma once

namespace bramble {

/// Installs the presenter of diagnostics.
void InstallTelemetryScreens();

}  // namespace bramble
