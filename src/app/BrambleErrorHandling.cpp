/*
 * Turns errors into dialogs and decides where the player goes once they close. An error recorded
 * in GameManager is taken out and shown once, and a login failure falls back on its own response
 * only when no such error is waiting. Error dialogs all end at the login screen, while the upgrade
 * dialog leaves the next step to its caller.
 */
#include "app/BrambleErrorHandling.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/Lang.h"
#include "config/VersionInfo.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "net/Gateway.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {
namespace {

// "Something went wrong" among the reasons of the feedback screen.
constexpr int kBugReportReason = 2;

// Missing details match no code, so callers need no null check of their own.
bool Is(const ErrorCodeDetails* details, ErrorCode code) { return details && details->code == static_cast<int>(code); }

// Details without a friendly text fall through to the general restart message, as missing details
// do. The major flag only reaches the log here.
std::string MessageFor(const ErrorCodeDetails* details, bool major) {
    if (details) {
        const std::string message = details->GetFriendlyText();
        Logger::WarnCh(LogChannels::Comms, fmt::format("Show error dialog : {} = {}", details->code, message));
        if (!message.empty()) return message;
    }
    Logger::WarnCh(LogChannels::Comms,
                   std::string("Show error dialog with empty error code. isMajor: ") + (major ? "True" : "False"));
    return Lang::GetString("FriendlyRestart");
}

}  // namespace

bool BrambleErrorHandling::CheckLastError() { return GameManager::lastErrorCode() != nullptr; }

bool BrambleErrorHandling::CheckAndShowLastError() {
    if (!CheckLastError()) return false;
    // Copied before the clearing, because the pointer refers to the error that GameManager holds.
    // Clearing before the dialog is shown keeps the same error from coming up twice.
    const ErrorCodeDetails details = *GameManager::lastErrorCode();
    const bool major = GameManager::lastErrorMajor();
    GameManager::ClearLastErrors();
    ShowErrorDialog(&details, major);
    return true;
}

// Maintenance and attack errors get a view of their own and no button texts, whether major or not.
void BrambleErrorHandling::ShowErrorDialog(const ErrorCodeDetails* details, bool major) {
    AppPresenter::Dialog dialog;
    dialog.onClosed = &OnErrorDialogClosed;
    if (Is(details, ErrorCode::SERVER_MAINTENANCE_MODE)) {
        dialog.viewAsset = "UI/UnderMaintenanceDialog";
        dialog.message = details->GetOverrideText(Lang::GetString("UpgradeGameBody"));
    } else if (Is(details, ErrorCode::UNDER_ATTACK)) {
        dialog.viewAsset = "UI/UnderAttackDialog";
        dialog.message = details->overrideText;
    } else {
        dialog.message = MessageFor(details, major);
        // In a major error the OK button files a bug report and the cancel button returns to the
        // game. A minor one has a single button, and OK there simply returns.
        dialog.okText = Lang::GetString(major ? "BugReport" : "ReturnToGame");
        if (major) {
            dialog.cancelText = Lang::GetString("ReturnToGame");
            dialog.onClosed = &OnErrorDialogReportClosed;
        }
    }
    Presenter<AppPresenter>().ShowDialog(std::move(dialog));
}

void BrambleErrorHandling::ShowLoginFailure(const BaseResp* response) {
    // A recorded error wins over the response, whose own code is then not shown.
    if (CheckAndShowLastError()) return;
    ErrorCodeDetails details =
        response ? ErrorCodeDetails(response->errorCode) : ErrorCodeDetails(ErrorCode::RPC_ERROR_LOGIN);
    // Without a response there is no server error to quote, so the text speaks of the connection.
    if (!response) details.SetOverrideText(Lang::GetString("UnableToConnect"));
    ShowErrorDialog(&details, false);
}

void BrambleErrorHandling::ShowUpgradeDialog(bool isForcedUpgrade, std::function<void(bool)> onClosed) {
    const GameManager& game = GameManager::instance();
    const std::string current = game.versionInfo->version.value_or("");
    const auto remote = game.remoteVersionInfo();
    // The question marks stand in when the remote version is unknown, so the dialog can still be
    // shown.
    const std::string latest = remote && remote->latestVersion.IsSet() ? remote->latestVersion.Text() : "???";
    Logger::Info(fmt::format("ShowUpgradeDialog version={} oldVersion={}", latest, current));

    AppPresenter::Dialog dialog;
    dialog.viewAsset = "UI/UpgradeGameDialog";
    dialog.message = game.IsDebugUser()
                         ? "Debug User: Your version is " + current + " and the new version is " + latest
                         : Lang::GetString("MustUpgradeMessage", {{"version", latest}, {"oldVersion", current}});
    dialog.okText = Lang::GetString("UpgradeDialogButtonText");
    dialog.onClosed = std::move(onClosed);
    Presenter<AppPresenter>().ShowUpgradeDialog(isForcedUpgrade, std::move(dialog));
}

void BrambleErrorHandling::OnErrorDialogClosed(bool) { GameManager::instance().GotoLogin(); }

// Both buttons lead to the login, and the report is started before leaving for it.
void BrambleErrorHandling::OnErrorDialogReportClosed(bool clickedOk) {
    if (clickedOk) Presenter<AppPresenter>().SendSupportReport(kBugReportReason);
    GameManager::instance().GotoLogin();
}

}  // namespace bramble
