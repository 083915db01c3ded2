#pragma once

#include <functional>

namespace bramble {

struct BaseResp;
struct ErrorCodeDetails;

/// Chooses the dialog for the error that sent the game back to the start scene. Closing any of them goes to the login
/// once more, this time with no error stored.
struct BrambleErrorHandling {
    static bool CheckLastError();
    /// Tells whether there was one; it is forgotten once shown.
    static bool CheckAndShowLastError();
    /// A major error offers to send a report.
    static void ShowErrorDialog(const ErrorCodeDetails* details, bool major);
    /// The response is null when none came.
    static void ShowLoginFailure(const BaseResp* response);
    static void ShowUpgradeDialog(bool isForcedUpgrade, std::function<void(bool clickedOk)> onClosed);

    static void OnErrorDialogClosed(bool clickedOk);
    static void OnErrorDialogReportClosed(bool clickedOk);
};

}  // namespace bramble
