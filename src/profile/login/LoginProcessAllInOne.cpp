/*
 * Runs the login that presents several identities at once and settles conflicts between their
 * accounts. StartInvisibleLogins lets the strategies sign in one after another, resets the
 * connection and sends the request; onSuccess then either finishes the login or starts
 * PromptUserToChooseFromConflicts. That routine loads the villages in conflict and shows them, and
 * the player's choice sets loginBy and starts the round again. Routines and callbacks hold the
 * process through a shared pointer, so it must itself be owned by one.
 */
#include "profile/login/LoginProcessAllInOne.h"

#include <tsl/ordered_map.h>

#include "app/GameManager.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Routine.h"
#include "net/GetProfileCommand.h"
#include "profile/login/LoginCommands.h"
#include "profile/login/LoginPresenter.h"
#include "proto/messages/BaseResp.pb.h"
#include "telemetry/AnalyticsTimer.h"

namespace bramble {
namespace {

// The outcome of a request that a routine waits for.
struct Awaited {
    // The callbacks share ownership of the outcome, so an answer that arrives after the waiting
    // routine was stopped still has somewhere to go. Poll response, which both callbacks set, and
    // read succeeded only afterwards.
    static std::shared_ptr<Awaited> Send(const std::shared_ptr<RpcCommand>& command) {
        auto outcome = std::make_shared<Awaited>();
        command->Send(
            [outcome](const BaseResp& response) {
                outcome->response = response;
                outcome->succeeded = true;
            },
            [outcome](const BaseResp& response) { outcome->response = response; });
        return outcome;
    }

    std::optional<BaseResp> response;
    bool succeeded = false;
};

// In the order they are shown. Of two accounts of one kind the first stays, since a choice names only the kind.
using Villages = tsl::ordered_map<LoginBy, PlayerStateTO>;

std::vector<LoginPresenter::VillageChoice> ChoicesOf(const Villages& villages) {
    std::vector<LoginPresenter::VillageChoice> choices;
    for (const auto& [kind, state] : villages) choices.push_back({kind, &state});
    return choices;
}

}  // namespace

void LoginProcessAllInOne::StartLogin() {
    Logger::DebugCh(LogChannels::Login,
                    fmt::format("LoginProcessAllInOne started with {} strategies.", strategies.size()));
    GameManager::GetRoutineHelper().StartRoutine(StartInvisibleLogins(Shared()));
}

Routine LoginProcessAllInOne::StartInvisibleLogins(Self self) {
    OnStartLogin();
    // How a strategy answers does not matter: the request asks each of them again whether it is logged in.
    for (const auto& strategy : self->strategies) {
        // Either callback ends the wait, so a strategy must call one of them; if it does so at
        // once, no frame is spent. The flag is shared because an answer may come after this
        // routine is gone.
        const auto answered = std::make_shared<bool>(false);
        const auto onAnswer = [answered] { *answered = true; };
        Logger::DebugCh(LogChannels::Login, fmt::format("{}.StartSilentLogin", strategy->ClassName()));
        strategy->StartSilentLogin(onAnswer, onAnswer);
        while (!*answered) co_await NextFrame();
    }
    AddLoadingProgress(0.1f);
    // Must come before Send: it switches to the chosen host, if there is one, and drops the
    // previous ticket.
    self->ResetConnection();
    StartLoadAssets();
    std::make_shared<AllInOneLoginCommand>(self->strategies, self->loginBy)
        ->Send(self->Handler(&LoginProcessAllInOne::onSuccess), self->Handler(&LoginProcessAllInOne::onFailure));
}

void LoginProcessAllInOne::onSuccess(const BaseResp& response) {
    // A success without its payload has nothing to log in with and counts as a failure.
    if (!response.respAllInOneLogin) return onFailure(response);
    const RespAllInOneLogin& login = *response.respAllInOneLogin;
    // Needed even with conflicts: the prompt syncs as this account and recognises the main village
    // by the clide set here.
    AcceptTicket(login.clide, login.authenticationTicket);
    if (login.conflicts.empty()) return OnLoggedIn(login.orvel);

    Logger::DebugCh(LogChannels::Login, "Received ", login.conflicts.size(), " conflicts");
    // The routine takes the conflicts by value, as it may still be running when the response is
    // gone.
    GameManager::GetRoutineHelper().StartRoutine(PromptUserToChooseFromConflicts(Shared(), login.conflicts));
}

Routine LoginProcessAllInOne::PromptUserToChooseFromConflicts(Self self, std::vector<LoginConflict> conflicts) {
    Logger::InfoCh(LogChannels::Login, fmt::format("Prompting user to choose from {} conflicts", conflicts.size()));
    const auto sync = Awaited::Send(std::make_shared<SyncProfileCommand>());
    while (!sync->response) co_await NextFrame();
    if (!sync->succeeded) {
        Logger::WarnCh(LogChannels::Login, ErrorCode::LOGIN_STATE_ERROR, "Failed to sync profile to show conflicts");
        self->onFailure(*sync->response);
        co_return;
    }

    Villages villages;
    std::vector<LoginConflict> others;
    for (const LoginConflict& conflict : conflicts) {
        const bool isMain = conflict.clide == GameManager::instance().clide;
        Logger::InfoCh(LogChannels::Login,
                       fmt::format("Filter conflict type={} clide={} result main={}", EnumText(conflict.type),
                                   conflict.clide, isMain ? "True" : "False"));
        if (isMain) {
            // The main account goes in here and the others only in the second loop, so it leads
            // the choice whatever the server's order.
            villages.emplace(conflict.type, sync->response->respSyncProfile.OrDefault().playerState.OrDefault());
        } else {
            others.push_back(conflict);
        }
    }

    // Declared outside the loop so that the last outcome can be tested after it; it stays null
    // when there are no others. With two others, failed then loaded still shows the choice, while
    // loaded then failed ends the login.
    std::shared_ptr<Awaited> lookUp;
    for (const LoginConflict& other : others) {
        Logger::InfoCh(LogChannels::Login, fmt::format("Starting to load {}", other.clide));
        lookUp = Awaited::Send(std::make_shared<GetProfileCommand>(other.clide));
        while (!lookUp->response) co_await NextFrame();
        const BaseResp& answer = *lookUp->response;
        if (lookUp->succeeded) {
            Logger::InfoCh(LogChannels::Login, fmt::format("Loaded conflicted profile clide={} type={}", other.clide,
                                                           EnumText(other.type)));
            villages.emplace(other.type, answer.respGetProfile.OrDefault().playerState.OrDefault());
        } else {
            Logger::WarnCh(LogChannels::Login,
                           fmt::format("Failed to load conflicted profile clide={} type={} code={} message={}",
                                       other.clide, EnumText(other.type), answer.errorCode, answer.errorMessage));
        }
    }
    // An earlier failure only costs that village its pane.
    if (lookUp && !lookUp->succeeded) {
        self->onFailure(*lookUp->response);
        co_return;
    }
    RemoveLoadingPanel();
    Presenter<LoginPresenter>().ShowVillageChoice(ChoicesOf(villages),
                                                  [self](LoginBy kind) { self->OnVillageSelected(kind); });
}

void LoginProcessAllInOne::OnVillageSelected(LoginBy selected) {
    // StopAllRoutines may release other references to this process, so one is held here until the
    // new routine has its own.
    const Self keepAlive = Shared();
    Logger::DebugCh(LogChannels::Login, "Selected " + EnumText(selected));
    loginBy = selected;
    SetLoadingMessage({});
    // OnStartLogin starts this timer afresh, so the time spent choosing is not counted.
    AnalyticsTimer::Cancel(kLoadProfileTimer);
    // Must precede StartRoutine, or the new login would be stopped as well. It also ends any asset
    // loading left from the last round, which the new round starts again.
    GameManager::GetRoutineHelper().StopAllRoutines();
    GameManager::GetRoutineHelper().StartRoutine(StartInvisibleLogins(keepAlive));
}

}  // namespace bramble
