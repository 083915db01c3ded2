#include "profile/login/DeveloperLogin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "app/AppPresenter.h"
#include "app/BrambleErrorHandling.h"
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Routine.h"
#include "platform/system/Preferences.h"
#include "platform/system/Web.h"
#include "profile/UserProfile.h"
#include "profile/login/LoginCommands.h"
#include "profile/login/LoginProcessAllInOne.h"
#include "profile/login/UniqueDevice.h"
#include "proto/messages/BaseResp.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr DeveloperLogin::Server kServers[] = {
    {"Integration", "integration.bramble.example"},
    {"Staging", "staging.bramble.example"},
    {"Test 1", "test1.bramble.example"},
    {"Test 2", "test2.bramble.example"},
    {"Load Test", "loadtest.bramble.example"},
    {"Review", "review.bramble.example"},
    {"Sandbox", "sandbox.bramble.example"},
    {"PreProd", "preprod.bramble.example"},
    {"Production", "gateway.bramble.example"},
};
constexpr std::string_view kProductionHosts[] = {"gateway.bramble.example", "gateway2.bramble.example"};

// Gateways on our own network, which have no certificates.
constexpr std::string_view kPlainHosts[] = {"localhost", "127.0.0.1", "loadtest.bramble.example"};
constexpr std::string_view kOfficeDomains[] = {".office.bramble.example", ".lab.bramble.example"};
constexpr std::string_view kOfficeSubnet = "10.0.1.";

bool IsOnOurNetwork(std::string_view host) {
    if (host.starts_with(kOfficeSubnet)) {
        const std::string_view last = host.substr(kOfficeSubnet.size());
        if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
    }
    return Contains(kPlainHosts, host) ||
           FindIf(kOfficeDomains, [host](auto domain) { return host.ends_with(domain); });
}

void LoginToServer(const DeveloperLogin::Choices& choices) {
    const bool useSsl = DeveloperLogin::ShouldUseSSL(choices.host);
    if (choices.userName == "device") {
        const LoginStrategy::List ownToken{std::make_shared<OrvelLoginStrategy>()};
        const auto process = std::make_shared<LoginProcessAllInOne>(ownToken, choices.host, useSsl);
        process->onLoginFailure = &BrambleErrorHandling::ShowLoginFailure;
        process->StartLogin();
    } else {
        const auto process = std::make_shared<LoginProcessUserName>(choices.host, useSsl);
        process->onLoginFailure = &BrambleErrorHandling::ShowLoginFailure;
        process->Login(choices.userName);
    }
}

void Confirm(std::string question, std::string yes, std::function<void()> onYes) {
    const auto onClosed = [onYes = std::move(onYes)](bool clickedOk) {
        if (clickedOk) onYes();
    };
    Presenter<AppPresenter>().ShowDialog({std::move(question), std::move(yes), "No", onClosed});
}

std::string WithoutLeadingV(const std::string& text) { return text.starts_with('v') ? text.substr(1) : text; }

std::string AsPathSegment(const std::string& text) {
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const bool plain = std::isalnum(byte) || character == '-' || character == '_' || character == '.';
        escaped += plain ? std::string(1, character) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

void ViewPlayerVillage(const std::string& bytes) {
    Console::Log("viewing village");
    const auto state = Decode<PlayerStateTO>(bytes);
    GameManager& game = GameManager::instance();
    const auto world = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Canvas));
    game.setActiveWorld(world);
    // Stands in for the player while the village's own profile is being filled.
    game.setProfile(std::make_shared<UserProfile>());
    world->PopulateFromTransferObject(state, false);
    game.setProfile(world->ownersProfile);
    game.ApplySettings(world->ownersProfile->Settings());
    game.GotoHomeWorld(TransitionType::Bamboo);
}

Routine LoadViewingAccount(WebQuery query) {
    Console::Log("start village loading");
    const auto request = Web::Get().Send(query);
    while (!request->isDone) co_await NextFrame();
    try {
        if (!request->error.empty()) throw std::runtime_error(request->error);
        ViewPlayerVillage(request->bytes);
    } catch (const std::exception& error) {
        Logger::WarnCh(LogChannels::Login, std::string("Error attempting to load village: ") + error.what());
        Presenter<AppPresenter>().HideLoadingPanel();
        GameManager::instance().ResetSession();
        GameManager::instance().mockedComms = false;
    }
}

}  // namespace

void LoginProcessUserName::Login(const std::string& userName) {
    Logger::DebugCh(LogChannels::Comms, fmt::format("Login With username {}", userName));
    if (host.empty()) Presenter<AppPresenter>().ShowDialog({.message = "Username login requires host path."});
    OnStartLogin();
    AddLoadingProgress(0.1f);
    ResetConnection();
    StartLoadAssets();
    std::make_shared<UsernameLoginCommand>(userName, UniqueDevice::GetOrvel().value_or(""))
        ->Send(Handler(&LoginProcessUserName::onSuccess), Handler(&LoginProcessUserName::onFailure));
}

void LoginProcessUserName::onSuccess(const BaseResp& response) {
    if (!response.respLogin) return onFailure(response);
    AcceptTicket(response.respLogin->clide, response.respLogin->authenticationTicket);
    OnLoggedIn(response.respLogin->orvel);
}

std::span<const DeveloperLogin::Server> DeveloperLogin::Servers() { return kServers; }

bool DeveloperLogin::IsProduction(const std::string& host) { return Contains(kProductionHosts, host); }

bool DeveloperLogin::ShouldUseSSL(const std::string& host) {
    const bool useSsl = !IsOnOurNetwork(host);
    Logger::Debug(fmt::format("Should use ssl? {}{}", host, useSsl ? "True" : "False"));
    return useSsl;
}

std::string DeveloperLogin::MaskedOrvel() {
    constexpr std::size_t kShown = 4;
    std::string token = UniqueDevice::GetOrvel().value_or("");
    if (token.size() > kShown) std::fill_n(token.begin(), token.size() - kShown, '*');
    return token;
}

void DeveloperLogin::ResetDebugFeatures() {
    GameManager::instance().mockedComms = false;
    RequirementChecker::ToggleDebugDisable(false);
    GameManager::instance().editorMode = false;
}

void DeveloperLogin::Login(const Choices& choices) {
    UniqueDevice::environment() = choices.host;
    if (choices.userName.empty()) return;
    GameManager::instance().SetDebugUser(choices.debugUser);
    GameManager::instance().outOfSyncTolerable = choices.outOfSyncTolerable;
    Preferences::SetString(Constants::PREF_USERNAME, choices.userName);
    Preferences::SetString(Constants::PREF_SERVER, choices.serverName);
    Preferences::Save();

    if (!IsProduction(choices.host)) return LoginToServer(choices);
    Confirm("Are you sure you want to log into production?", "OK", [choices] {
        Confirm("Are you really really really sure you want to log into production?", "Definitely",
                [choices] { LoginToServer(choices); });
    });
}

void DeveloperLogin::EnterVillageViewMode(const std::string& host, const std::string& account) {
    WebQuery query;
    query.url = fmt::format("http://{}:8024/v1/player/account/{}", WithoutLeadingV(host),
                            AsPathSegment(WithoutLeadingV(account)));
    Console::Log(query.url);
    Presenter<AppPresenter>().ShowLoadingPanel("Loading Homeworld");
    GameManager::instance().mockedComms = true;
    GameManager::gameConfig()->SetEditorMode(true);
    GameManager::GetRoutineHelper().StartRoutine(LoadViewingAccount(std::move(query)));
}

}  // namespace bramble
