/*
 * Holds the steps that login processes share, from the start of a login to the request for the
 * profile. The all-in-one login, for one, calls OnStartLogin and ResetConnection, sends its own
 * request and, on success, calls AcceptTicket before OnLoggedIn. OnLoggedIn goes on to LoadProfile
 * unless a newer app version gets in between. Fail winds a login up: it removes the panel, leaves
 * an error that is already pending in place, closes the connection and tells the listener.
 */
#include "profile/login/LoginProcessBase.h"

#include "app/AppPresenter.h"
#include "app/BrambleErrorHandling.h"
#include "app/GameManager.h"
#include "config/Lang.h"
#include "economy/progress/Achievements.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Routine.h"
#include "net/Gateway.pb.h"
#include "net/RequestManager.h"
#include "net/SocketConfiguration.h"
#include "platform/system/Device.h"
#include "profile/login/LoginCommands.h"
#include "profile/login/LoginPresenter.h"
#include "profile/login/UniqueDevice.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/Analytics.h"
#include "telemetry/AnalyticsTimer.h"

namespace bramble {
namespace {

constexpr int kUnderAttack = static_cast<int>(ErrorCode::UNDER_ATTACK);

void LogFailure(const BaseResp& response) {
    if (response.errorCode == kUnderAttack) {
        Logger::InfoCh(LogChannels::Comms, fmt::format("Under attack: {}", response.errorMessage));
    } else {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::RPC_ERROR_LOGIN,
                        fmt::format("Log in error response with error code: {} {} and status: {}", response.errorCode,
                                    response.errorMessage, EnumText(response.status)));
    }
}

// The order of the cases counts: a NOT_FOUND status wins over an error code in the same response,
// and the generic login error is used only when the code is 0. Without a response there is only a
// log entry.
void RecordFailure(const BaseResp* response) {
    if (!response) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::RPC_ERROR_LOGIN_NO_RESPONSE,
                        "Log in failed with no response and no lastErrorCode.");
    } else if (response->status == ReqRepStatus::NOT_FOUND) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::NOT_FOUND, "User Identity Not Found");
        GameManager::SetLastError(ErrorCode::NOT_FOUND);
    } else if (response->errorCode != 0) {
        GameManager::SetLastError(ErrorCodeDetails(response->errorCode));
    } else {
        GameManager::SetLastError(ErrorCode::RPC_ERROR_LOGIN);
    }
}

}  // namespace

void LoginProcessBase::OnStartLogin() {
    GameManager& game = GameManager::instance();
    game.CloseConnection();
    AnalyticsTimer::Start(kLoadProfileTimer);
    SetLoadingMessage(Lang::GetString("LoggingIn"));
    Presenter<AppPresenter>().ShowRandomLoadingTip();
    game.ResetSession();
    game.RefreshGameConfigDiff(false);
}

// An empty host keeps both the configured host and its SSL setting; with a host given, an unset
// useSsl keeps the current setting. The socket is configured before reconnect so that the new
// connection uses it, and the token is emptied so that the login does not go out with the last
// session's ticket.
void LoginProcessBase::ResetConnection() const {
    GameManager& game = GameManager::instance();
    game.CloseConnection();
    if (!host.empty()) {
        SocketConfiguration& socket = game.GetSocketConfiguration();
        socket.host = host;
        socket.useSsl = useSsl.value_or(socket.useSsl);
    }
    if (RequestManager* requests = game.getRequestManager()) {
        requests->reconnect();
        requests->setAuthenticationToken({});
    }
}

void LoginProcessBase::StartLoadAssets() { GameManager::GetRoutineHelper().StartRoutine(LoadAssets()); }

// Waiting a frame before each step lets the screen redraw between them. In all this adds 0.1 + 3 ×
// 0.1 = 0.4 to the progress.
Routine LoginProcessBase::LoadAssets() {
    static constexpr void (LoginPresenter::*kSteps[])() = {
        &LoginPresenter::InitializeSound, &LoginPresenter::PreloadWorldSprites, &LoginPresenter::PreloadVillageSounds};
    AddLoadingProgress(0.1f);
    for (const auto step : kSteps) {
        co_await NextFrame();
        (Presenter<LoginPresenter>().*step)();
        AddLoadingProgress(0.1f);
    }
}

void LoginProcessBase::AcceptTicket(const std::string& clide, const std::string& ticket) const {
    Logger::DebugCh(LogChannels::Login, "onLoginSuccess");
    GameManager& game = GameManager::instance();
    game.clide = clide;
    // Applied even when no host was given, a case in which ResetConnection leaves the setting
    // alone.
    if (useSsl) game.GetSocketConfiguration().useSsl = *useSsl;
    game.updateAuthenticationToken(ticket);
}

// onLoginSuccess is called before the profile is fetched, and also when an upgrade then holds the
// login up.
void LoginProcessBase::OnLoggedIn(const std::string& orvel) {
    AddLoadingProgress(0.1f);
    // An offline answer has no token, and must not wipe out the one to the player's real account.
    if (!GameManager::instance().mockedComms) UniqueDevice::SetOrvel(orvel);
    Analytics::OnLoggedIn();
    Achievements::OnLoggedIn();
    if (onLoginSuccess) onLoginSuccess();

    const auto newVersion = GameManager::instance().remoteVersionInfo();
    if (!newVersion) return LoadProfile();
    // The wait for the player's answer is no part of the loading time.
    AnalyticsTimer::Cancel(kLoadProfileTimer);
    // The game manager returns to the start scene for a forced upgrade.
    if (newVersion->forcedUpgrade) return;
    RemoveLoadingPanel();
    // The callback keeps the process alive until the dialog is answered. Declining goes on to
    // LoadProfile; accepting leaves the app.
    ShowSoftUpdatePanel([self = shared_from_this()] { self->LoadProfile(); });
}

void LoginProcessBase::ShowSoftUpdatePanel(std::function<void()> onCancel) {
    BrambleErrorHandling::ShowUpgradeDialog(false, [onCancel = std::move(onCancel)](bool clickedOk) {
        if (clickedOk) {
            GoToUpgradeURL();
        } else {
            onCancel();
        }
    });
}

// Either answer has the same effect: the dialog is put up again first, then the upgrade address is
// opened and the app told to quit.
void LoginProcessBase::ShowForceUpgrade() {
    BrambleErrorHandling::ShowUpgradeDialog(true, [](bool) {
        ShowForceUpgrade();
        GoToUpgradeURL();
    });
}

// Quits even when no new version is known and so no address was opened.
void LoginProcessBase::GoToUpgradeURL() {
    if (const auto newVersion = GameManager::instance().remoteVersionInfo()) {
        Logger::Info(fmt::format("androidUpgradeUrl = {}", newVersion->androidUpgradeUrl));
        Device::Get().OpenAddress(newVersion->androidUpgradeUrl);
    }
    Device::Get().Quit();
}

void LoginProcessBase::LoadProfile() {
    Analytics::TrackEvent("tutorial_first_syncprofile", true);
    SetLoadingMessage(Lang::GetString("LoadingProfile"));
    std::make_shared<SyncProfileCommand>(Lang::GetSelectedLocaleKey(), Lang::GetSelectedLocaleVersion().value_or(""))
        ->Send(Handler(&LoginProcessBase::onSyncProfile), Handler(&LoginProcessBase::onSyncProfileFailure));
}

void LoginProcessBase::onSyncProfileFailure(const BaseResp& response) {
    const std::int64_t waitingTime = response.respSyncProfile.OrDefault().waitingTime;
    // A response without the payload falls back to the default one, so it takes this branch as an
    // ordinary failure.
    if (waitingTime < 1) {
        Analytics::TrackEvent("login_error");
        return onFailure(response);
    }
    Analytics::TrackEvent("login_underattack");
    // Milliseconds are cut to whole seconds: 90500 gives 90, and 999 gives 0 yet still counts as
    // under attack.
    const std::int64_t wholeSeconds = waitingTime / 1000;
    const TimeSpan timeLeft = TimeSpan::FromSeconds(static_cast<double>(wholeSeconds));
    ErrorCodeDetails details = ErrorCode::UNDER_ATTACK;
    details.SetOverrideText(
        Lang::GetString("UnderAttack", {{"timeleft", DateUtils::CreateFriendlyTimeSpanString(timeLeft)}}));
    // Set before the failure is passed on, so that RecordFailure, which runs only when no error is
    // pending, does not replace this text.
    GameManager::SetLastError(details);

    // The failure is passed on as a copy that carries the code and the readable text; LogFailure
    // logs this code as information, not as an error.
    BaseResp explained = response;
    explained.errorCode = kUnderAttack;
    explained.errorMessage = details.overrideText;
    onFailure(explained);
}

// A null response means that no answer came, and onLoginFailure is handed that null as it is, so a
// listener must check for it.
void LoginProcessBase::Fail(const BaseResp* response) {
    RemoveLoadingPanel();
    if (response) LogFailure(*response);
    // An error that is already pending says more than ours would.
    if (!GameManager::lastErrorCode()) RecordFailure(response);
    GameManager::instance().CloseConnection();
    if (onLoginFailure) onLoginFailure(response);
}

void LoginProcessBase::SetLoadingMessage(const std::string& text) { Presenter<AppPresenter>().ShowLoadingPanel(text); }

void LoginProcessBase::AddLoadingProgress(float fraction) { Presenter<AppPresenter>().AddLoadingProgress(fraction); }

void LoginProcessBase::RemoveLoadingPanel() { Presenter<AppPresenter>().HideLoadingPanel(); }

}  // namespace bramble
