#include "profile/login/LoginStrategies.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "economy/progress/Achievements.h"
#include "foundation/Logger.h"
#include "foundation/Routine.h"
#include "foundation/TypeName.h"
#include "platform/system/Preferences.h"
#include "profile/login/PlatformIdentity.h"
#include "profile/login/UniqueDevice.h"
#include "proto/messages/Login.pb.h"
#include "telemetry/AnalyticsTimer.h"

namespace bramble {
namespace {

constexpr char kGameCenterTimer[] = "Perf.ConnectToGC";

std::optional<std::string> IdOf(const std::optional<PlatformUser>& user) {
    return user ? std::optional(user->id) : std::nullopt;
}

std::optional<std::string> NameOf(const std::optional<PlatformUser>& user) {
    return user ? std::optional(user->userName) : std::nullopt;
}

void Run(const LoginStrategy::Action& action) {
    if (action) action();
}

}  // namespace

LoginStrategy::List LoginStrategy::CreateEnabled() {
    List strategies{std::make_shared<OrvelLoginStrategy>(), GooglePlayLoginStrategy::Create(),
                    std::make_shared<GameCenterLoginStrategy>()};
    std::erase_if(strategies, [](const auto& strategy) { return !strategy->isEnabled(); });
    for (const auto& strategy : strategies) strategy->OnAdded();
    return strategies;
}

LoginStrategy* LoginStrategy::FindInvitable() {
    const GameManager& game = GameManager::instance();
    LoginStrategy* service = game.googlePlayLogin ? game.googlePlayLogin.get() : game.gameCenterLogin.get();
    return service && service->isEnabled() && !service->isLoggedIn() ? service : nullptr;
}

void LoginStrategy::StartSilentLogin(Action onSuccess, Action onFailure) {
    Logger::DebugCh(LogChannels::Login, fmt::format("{}.StartSilentLogin", ClassName()));
    Run(isLoggedIn() ? onSuccess : onFailure);
}

void LoginStrategy::StartPromptedLogin(Action onSuccess, Action onFailure) {
    LoginStrategy::StartSilentLogin(std::move(onSuccess), std::move(onFailure));
}

std::string LoginStrategy::ClassName() const { return TypeName(typeid(*this)); }

// ---- Orvel ----

LookupKeyType OrvelLoginStrategy::getLookupKeyType() const { return LookupKeyType::DeviceOrvelToken; }

std::optional<std::string> OrvelLoginStrategy::getLoggedInKey() const {
    return orvel.empty() ? UniqueDevice::GetOrvel() : orvel;
}

void OrvelLoginStrategy::addToLoginRequest(ReqAllInOneLogin& request) const {
    request.orvel = getLoggedInKey().value_or("");
}

// ---- Google Play ----

std::shared_ptr<GooglePlayLoginStrategy> GooglePlayLoginStrategy::Create() {
    auto strategy = std::make_shared<GooglePlayLoginStrategy>();
    GameManager::instance().googlePlayLogin = strategy;
    Logger::DebugCh(LogChannels::Login, "GooglePlayLoginStrategy");
    return strategy;
}

bool GooglePlayLoginStrategy::isEnabled() const {
    const bool enabled = GameManager::instance().envConfig->googlePlayEnabled;
    Logger::DebugCh(LogChannels::Login, std::string("googlePlayEnabled: ") + (enabled ? "True" : "False"));
    return enabled;
}

LookupKeyType GooglePlayLoginStrategy::getLookupKeyType() const { return LookupKeyType::GooglePlay; }

std::optional<std::string> GooglePlayLoginStrategy::getLoggedInName() const {
    return NameOf(GooglePlayPlatform::Get().LocalUser());
}

std::optional<std::string> GooglePlayLoginStrategy::getLoggedInKey() const {
    return IdOf(GooglePlayPlatform::Get().LocalUser());
}

bool GooglePlayLoginStrategy::isLoggedIn() const {
    try {
        const bool authenticated = GooglePlayPlatform::Get().IsAuthenticated();
        Logger::DebugCh(LogChannels::Login,
                        std::string(" Google Play isLoggedIn: ") + (authenticated ? "True" : "False"));
        return authenticated;
    } catch (const std::exception& error) {
        Logger::Warn(ErrorCode::GOOGLE_PLAY_SIGN_IN_ERROR,
                     std::string("Error checking if signed in to google play: ") + error.what());
        return false;
    }
}

void GooglePlayLoginStrategy::StartPromptedLogin(Action onSuccess, Action onFailure) {
    Logger::DebugCh(LogChannels::Login, "Google Play StartPromptedLogin");
    if (isLoggedIn()) {
        Logger::DebugCh(LogChannels::Login, "Google Play already signed in");
        return Run(onSuccess);
    }
    Logger::DebugCh(LogChannels::Login, "Starting Google Play login");
    GooglePlayPlatform::Get().Authenticate(
        [self = shared_from_this(), onSuccess, onFailure](bool signedIn, const std::string& error) {
            if (!signedIn) {
                Logger::WarnCh(LogChannels::Login, "Login to Google Play failed: " + error);
                return Run(onFailure);
            }
            const std::string name = self->getLoggedInName().value_or("null");
            Logger::InfoCh(LogChannels::Login, "Login to Google Play success:  name=" + name);
            Run(onSuccess);
            Achievements::OnLoggedIn();
        });
}

void GooglePlayLoginStrategy::addToLoginRequest(ReqAllInOneLogin& request) const {
    request.googlePlayId = getLoggedInKey().value_or("");
    request.name = getLoggedInName().value_or(request.name);
}

void GooglePlayLoginStrategy::Logout(const Action& onDone) {
    GooglePlayPlatform::Get().SignOut();
    onDone();
}

// ---- Game Center ----

// One attempt, which the platform's answer or the time-out ends, whichever comes first.
struct GameCenterLoginStrategy::SignIn {
    void OnPlatformAnswer(bool signedIn) {
        if (std::exchange(resultReceived, true)) {
            AnalyticsTimer::Cancel(kGameCenterTimer);
            Logger::WarnCh(LogChannels::Login,
                           fmt::format("Additional callback result from {}.StartPromptedLogin success={}",
                                       strategy->ClassName(), signedIn ? "True" : "False"));
            return;
        }
        Logger::WarnCh(LogChannels::Login, fmt::format("Callback result from {}.StartPromptedLogin success={}",
                                                       strategy->ClassName(), signedIn ? "True" : "False"));
        if (signedIn) {
            strategy->hasSucceeded = true;
            AnalyticsTimer::End(kGameCenterTimer);
            Run(onSuccess);
        } else {
            Fail();
        }
        Preferences::Save();
    }

    void Fail() const {
        AnalyticsTimer::Cancel(kGameCenterTimer);
        Run(onFailure);
    }

    std::shared_ptr<GameCenterLoginStrategy> strategy;
    Action onSuccess;
    Action onFailure;
    bool resultReceived = false;
};

LookupKeyType GameCenterLoginStrategy::getLookupKeyType() const { return LookupKeyType::GameCenter; }

std::optional<std::string> GameCenterLoginStrategy::getLoggedInName() const {
    return NameOf(GameCenterPlatform::Get().LocalUser());
}

std::optional<std::string> GameCenterLoginStrategy::getLoggedInKey() const {
    const auto id = IdOf(GameCenterPlatform::Get().LocalUser());
    return hasSucceeded && id != "0" ? id : std::nullopt;
}

void GameCenterLoginStrategy::OnAdded() { GameManager::instance().gameCenterLogin = shared_from_this(); }

void GameCenterLoginStrategy::StartSilentLogin(Action onSuccess, Action onFailure) {
    StartPromptedLogin(std::move(onSuccess), std::move(onFailure));
}

void GameCenterLoginStrategy::StartPromptedLogin(Action onSuccess, Action onFailure) {
    // With no token of our own this sign-in is the only way back to an existing village, so it is worth a long wait.
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    const bool hasToken = !UniqueDevice::GetOrvel().value_or("").empty();
    const auto signIn =
        std::make_shared<SignIn>(SignIn{std::static_pointer_cast<GameCenterLoginStrategy>(shared_from_this()),
                                        std::move(onSuccess), std::move(onFailure)});
    GameManager::GetRoutineHelper().StartRoutine(
        LoginSequenceWithTimeout(signIn, hasToken ? settings.gcTimeoutWithOrvel : settings.gcTimeoutNoOrvel));
}

Routine GameCenterLoginStrategy::LoginSequenceWithTimeout(std::shared_ptr<SignIn> signIn, int seconds) {
    Logger::LogCh(LogChannels::Login, fmt::format("Gamecentre login with timeout: {}", seconds));
    AnalyticsTimer::Start(kGameCenterTimer);
    GameCenterPlatform::Get().Authenticate([signIn](bool signedIn) { signIn->OnPlatformAnswer(signedIn); });
    co_await WaitSeconds(seconds);
    if (!std::exchange(signIn->resultReceived, true)) signIn->Fail();
}

void GameCenterLoginStrategy::addToLoginRequest(ReqAllInOneLogin& request) const {
    request.gameCenterId = getLoggedInKey().value_or("");
    request.name = getLoggedInName().value_or(request.name);
}

}  // namespace bramble
