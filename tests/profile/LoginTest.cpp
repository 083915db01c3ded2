/*
 * Runs the whole login against a fake server, from the first request to the village or an error
 * dialog. The fixture's handlers answer the login, the profile sync and the village look-ups from
 * its fields, and LogIn() drives a process for some frames so that a test can inspect requests,
 * screen and stored token. RestartProcess() stands for closing and reopening the game, which shows
 * what was really kept on the device. Other tests cover the token store, platform sign-in and the
 * developer tools beside the normal login.
 */
#include <filesystem>

#include "app/BrambleErrorHandling.h"
#include "config/EnvConfig.h"
#include "foundation/Base64.h"
#include "foundation/Compression.h"
#include "foundation/DateUtils.h"
#include "net/AuditChangeManager.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "platform/system/Resources.h"
#include "platform/system/Web.h"
#include "profile/login/DeveloperLogin.h"
#include "profile/login/LoginPresenter.h"
#include "profile/login/LoginProcessAllInOne.h"
#include "profile/login/PlatformIdentity.h"
#include "profile/login/UniqueDevice.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

// Stands in for the village choice: it notes the offered players in order and keeps the callback,
// so a test can look first and choose later.
struct LoginScreen : LoginPresenter {
    void ShowVillageChoice(const std::vector<VillageChoice>& choices,
                           std::function<void(LoginBy)> onSelected) override {
        for (const auto& choice : choices) villages.push_back(choice.playerState->profile->clide);
        choose = std::move(onSelected);
    }

    std::vector<std::string> villages;
    std::function<void(LoginBy)> choose;
};

class Login : public GameFixture {
protected:
    Login() {
        Resources::Provide("version", ".json", R"({"version": "7"})");
        server.On(ReqRepType::AllInOneLogin, [this](const BaseReq& request, BaseResp& response) {
            RespAllInOneLogin& login = response.respAllInOneLogin.Ensure();
            login.clide = "player";
            login.authenticationTicket = "ticket";
            login.orvel = "secret-token";
            // Conflicts are reported just for a login that names no account. The repeated login
            // carries the player's choice and passes, where otherwise the question would come back
            // without end.
            if (request.reqAllInOneLogin->loginBy == LoginBy::UNKNOWN) login.conflicts = conflicts;
        });
        // `sync` and `state` are read when the request arrives, so a test may change them up to
        // the moment it logs in.
        server.On(ReqRepType::SyncProfile, [this](const BaseReq&, BaseResp& response) {
            sync.playerState = state;
            response.respSyncProfile = sync;
        });
        server.On(ReqRepType::GetProfile, [](const BaseReq& request, BaseResp& response) {
            // "lost" is the one id whose village can't be found; any other id gets a fresh state.
            if (request.reqGetProfile->clide == "lost") response.status = ReqRepStatus::NOT_FOUND;
            response.respGetProfile.Ensure().playerState = PlayerState(request.reqGetProfile->clide);
        });
        // The server runs an hour ahead of the device clock, which makes it visible whether the
        // game took over server time.
        sync.serverTime = (clock.Now() + 1h).ToUnixMs();
    }

    // Can be called several times in a test: an existing game is reused with its settings, and
    // content is installed just when there is none. `failureCode` is not reset in between, so it
    // keeps the code of the last failure.
    void LogIn() {
        if (!GameManager::HasInstance()) InstallContent();
        const auto process = std::make_shared<LoginProcessAllInOne>(LoginStrategy::CreateEnabled());
        // Set before StartLogin() so that no failure is missed. The code is read before the usual
        // handling goes on to show its dialog.
        process->onLoginFailure = [this](const BaseResp* response) {
            failureCode = RestartCode();
            BrambleErrorHandling::ShowLoginFailure(response);
        };
        process->StartLogin();
        RunFrames(10);
    }

    // A new process on the same device; `screen` and `loginScreen` are gone after it.
    void RestartProcess() {
        // The order matters: the version resource and the server are put in place after the
        // shutdown, ready for the next start.
        Application::Shutdown();
        Resources::Provide("version", ".json", R"({"version": "7"})");
        server.Install();
    }

    // Compares the full list of transitions, so a second one, even to the same scene, makes this
    // false.
    bool IsHome() const { return screen.transitions == std::vector{SceneDestination::TileWorld}; }
    ReqAllInOneLogin LastLogin() const { return *server.RequestsOf(ReqRepType::AllInOneLogin).back().reqAllInOneLogin; }

    // Any bytes are packed properly here, so damaged input gets through decoding and decompression
    // and fails when the content itself is read.
    void SendContent(const std::string& bytes) {
        sync.gameContent.Ensure().rawGameConfig = Base64::Encode(Compression::Compress(bytes));
    }

    RespSyncProfile sync;
    std::vector<LoginConflict> conflicts;
    int failureCode = 0;
    LoginScreen& loginScreen = InstallPresenter<LoginPresenter, LoginScreen>();
};

TEST_F(Login, ANewDeviceReachesItsVillageAndPresentsItsTokenNextTime) {
    LogIn();
    EXPECT_TRUE(IsHome());
    EXPECT_EQ(GameManager::activeWorld(), &world());
    EXPECT_NEAR(screen.loadingProgress, 1, 1e-5);
    // An hour ahead is expected; 59 minutes leaves room for rounding and the frames that have run.
    EXPECT_GT(ServerTime::Now() - clock.Now(), TimeSpan(59min));
    EXPECT_TRUE(game().AuditChangeManager()->IsPolling());
    EXPECT_EQ(LastLogin().orvel, "");
    EXPECT_EQ(server.requestHeaders.at(0).service, "userservice");
    // Request 0 is the login that earns the ticket, and the request after it must already carry
    // it.
    EXPECT_EQ(server.requests.at(1).authenticationTicket, "ticket");
    EXPECT_FALSE(log->Has("secret-token"));

    RestartProcess();
    LogIn();
    EXPECT_EQ(LastLogin().orvel, "secret-token");
}

TEST_F(Login, AnOldTokenMovesFromThePreferencesToAPrivateFile) {
    Preferences::SetString("prefs.ORVEL.DEFAULT", "old-token");
    // Reading the token is what moves it, so the checks on the old key and the new file come after
    // this call.
    EXPECT_EQ(UniqueDevice::GetOrvel(), "old-token");
    EXPECT_FALSE(Preferences::HasKey("prefs.ORVEL.DEFAULT"));

    namespace fs = std::filesystem;
    const fs::directory_entry file = *fs::directory_iterator(Files::DataFolder() / "credentials");
    // Readable and writable by the owner alone, with no rights for group or others.
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    RestartProcess();
    EXPECT_EQ(UniqueDevice::GetOrvel(), "old-token");
}

TEST_F(Login, ASignedInPlatformAddsItsIdentity) {
    struct SignedIn : GooglePlayPlatform {
        std::optional<PlatformUser> LocalUser() const override { return PlatformUser{"g-1", "Gwen"}; }
    };
    InstallPresenter<GooglePlayPlatform, SignedIn>();
    LogIn();
    EXPECT_EQ(LastLogin().googlePlayId, "");
    // The signed-in user was there during the first login too. The switch in the configuration
    // decides whether the identity is sent.
    game().envConfig->googlePlayEnabled = true;
    LogIn();
    EXPECT_EQ(LastLogin().googlePlayId, "g-1");
    EXPECT_EQ(LastLogin().name, "Gwen");
}

TEST_F(Login, ASignInThatAnswersTooLateIsIgnored) {
    struct Slow : GameCenterPlatform {
        std::optional<PlatformUser> LocalUser() const override { return PlatformUser{"gc-1", "Gil"}; }
        // Holds the answer back, so the login has to stop waiting by itself.
        void Authenticate(std::function<void(bool)> done) override { answer = std::move(done); }
        std::function<void(bool)> answer;
    };
    const Slow& platform = InstallPresenter<GameCenterPlatform, Slow>();
    InstallContent();
    UniqueDevice::SetOrvel("token");
    const auto strategy = std::make_shared<GameCenterLoginStrategy>();
    // The test keeps no reference to the process, so the login must keep itself alive through the
    // frames below. The strategy is kept to be questioned afterwards.
    std::make_shared<LoginProcessAllInOne>(LoginStrategy::List{strategy})->StartLogin();

    // After 4 seconds the login still waits and has sent nothing; after 12 it has gone on without
    // the platform. The late "yes" must then leave the strategy signed out.
    RunFrames(4, 1.0);
    EXPECT_TRUE(server.requests.empty());
    RunFrames(8, 1.0);
    EXPECT_TRUE(IsHome());
    platform.answer(true);
    EXPECT_FALSE(strategy->isLoggedIn());
}

TEST_F(Login, ConflictingAccountsAreShownAndTheChoiceRepeatsTheLogin) {
    conflicts = {{LoginBy::GAME_CENTER, "lost"},
                 {LoginBy::GOOGLE_PLAY, "other"},
                 {LoginBy::ORVEL, "player"},
                 {LoginBy::GOOGLE_PLAY, "third"}};
    LogIn();
    // Of the four conflicts "lost" is dropped because its look-up fails, and "third" because
    // Google Play is already represented by "other". The device's own account is listed first,
    // whatever the server's order.
    EXPECT_EQ(loginScreen.villages, (std::vector<std::string>{"player", "other"}));
    EXPECT_FALSE(screen.loadingText);
    // The token of a conflicting login is not stored while the player still has to choose.
    EXPECT_EQ(UniqueDevice::GetOrvel(), std::nullopt);

    loginScreen.choose(LoginBy::GOOGLE_PLAY);
    RunFrames(10);
    EXPECT_EQ(LastLogin().loginBy, LoginBy::GOOGLE_PLAY);
    EXPECT_TRUE(IsHome());
}

// The counterpart of the test before: there the failed look-up came first and was skipped, here it
// comes last and ends the login with 404, although "player" was found.
TEST_F(Login, AFailedLastLookUpFailsTheLogin) {
    conflicts = {{LoginBy::ORVEL, "player"}, {LoginBy::GOOGLE_PLAY, "lost"}};
    LogIn();
    EXPECT_EQ(failureCode, 404);
    EXPECT_TRUE(loginScreen.villages.empty());
}

TEST_F(Login, ARefusalClosesTheConnectionAndKeepsTheMostTellingCode) {
    // Columns are the status, the server's code and the code shown. Not-found wins over a server
    // code (404, not 9), another error shows the server's code if it has one, and the rest fall
    // back to 501.
    for (const auto& [status, serverCode, shown] : {std::tuple{ReqRepStatus::NOT_FOUND, 9, 404},
                                                    {ReqRepStatus::ERROR, 9, 9},
                                                    {ReqRepStatus::ERROR, 0, 501},
                                                    {ReqRepStatus::OK, 0, 501}}) {
        server.Refuse(ReqRepType::AllInOneLogin, status, serverCode);
        LogIn();
        EXPECT_EQ(failureCode, shown);
        EXPECT_EQ(game().currentRequestManager(), nullptr);
        EXPECT_FALSE(screen.loadingText);
    }
}

TEST_F(Login, AVillageUnderAttackShowsTheTimeLeft) {
    content.AddText("UnderAttack", "Wait [timeleft]");
    server.On(ReqRepType::SyncProfile, [](const BaseReq&, BaseResp& response) {
        response.status = ReqRepStatus::UNDER_ATTACK;
        // Milliseconds: 65'999 is shown as 65 seconds, cut down and not rounded up to 66.
        response.respSyncProfile.Ensure().waitingTime = 65'999;
    });
    LogIn();
    EXPECT_EQ(screen.dialogs.at(0).viewAsset, "UI/UnderAttackDialog");
    EXPECT_EQ(screen.dialogs.at(0).message, "Wait " + DateUtils::CreateFriendlyTimeSpanString(TimeSpan(65s)));
}

TEST_F(Login, SyncedContentIsCachedForTheNextStartUnlessItIsDamaged) {
    // A copy, so that the installed content keeps its own version and "newer" can have come from
    // the server alone.
    GameConfigTo newer = content.document;
    newer.version = "newer";
    SendContent(Encode(newer));
    LogIn();
    EXPECT_EQ(config().getVersion(), "newer");

    SendContent("\xFF\xFF\xFF");
    LogIn();
    EXPECT_EQ(failureCode, 501);
    EXPECT_EQ(GameManager::profile(), nullptr);

    // Writes the preferences out before the process ends. The version is then read without a new
    // login, so it must come from what the device kept, and the damaged content must not have
    // replaced it.
    Preferences::Save();
    RestartProcess();
    EXPECT_EQ(config().getVersion(), "newer");
}

TEST_F(Login, AStateWithoutAProfileEndsInTheErrorDialog) {
    state.profile.Reset();
    LogIn();
    EXPECT_EQ(failureCode, 501);
    // Exactly one dialog: the failure is reported a single time.
    EXPECT_EQ(screen.dialogs.size(), 1u);
}

TEST_F(Login, AnOptionalUpgradeCanBeDeclinedAndAForcedOneCannot) {
    // The installed version is 7. While the offer is open the login pauses before the sync, and
    // declining lets it continue.
    server.answerHeader.newversion.Ensure().latestVersion = "8";
    LogIn();
    EXPECT_TRUE(server.RequestsOf(ReqRepType::SyncProfile).empty());
    screen.CloseDialog(false);
    RunFrames(5);
    EXPECT_TRUE(IsHome());

    server.answerHeader.newversion->forcedUpgrade = true;
    // Drops the transition of the first login, so the check below sees just where the forced
    // upgrade leads.
    screen.transitions.clear();
    LogIn();
    EXPECT_EQ(screen.transitions, std::vector{SceneDestination::Login});
    LoginProcessBase::ShowForceUpgrade();
    screen.CloseDialog(false);
    // Declining doesn't get rid of the forced upgrade: a dialog is still up and the app is asked
    // to quit.
    EXPECT_EQ(screen.dialogs.size(), 1u);
    EXPECT_TRUE(Device::Get().quitRequested);
}

TEST_F(Login, OfflineItNeedsNoServerAndLeavesTheRealTokenAlone) {
    InstallContent();
    UniqueDevice::SetOrvel("real");
    // Set after the game exists and before the login. The offline player has a name of its own and
    // reaches the village without one request.
    game().mockedComms = true;
    LogIn();
    EXPECT_TRUE(IsHome());
    EXPECT_EQ(profile().username(), "offlineuser");
    EXPECT_EQ(UniqueDevice::GetOrvel(), "real");
    EXPECT_TRUE(server.requests.empty());
}

// Plain connections are for exact local forms. In the second list an address has a missing or
// non-numeric last part, letters stand where dots belong, "localhost" is a mere prefix, or
// "office" follows a hyphen instead of a dot.
TEST_F(Login, OnlyOurOwnNetworkGoesWithoutTls) {
    for (const char* host : {"localhost", "127.0.0.1", "10.0.1.25", "build.office.bramble.example"}) {
        EXPECT_FALSE(DeveloperLogin::ShouldUseSSL(host)) << host;
    }
    for (const char* host :
         {"10.0.1.", "10.0.1.a", "127a0b0c1", "localhost.evil.example", "evil-office.bramble.example"}) {
        EXPECT_TRUE(DeveloperLogin::ShouldUseSSL(host)) << host;
    }
}

TEST_F(Login, ADeveloperConfirmsTwiceBeforeProduction) {
    InstallContent();
    const DeveloperLogin::Choices choices{"Production", DeveloperLogin::Servers().back().host, "dev"};
    // The first round confirms and then declines, the second confirms twice. The check at the top
    // of the second round proves that the declined one sent nothing.
    for (const bool reallySure : {false, true}) {
        EXPECT_TRUE(server.requests.empty());
        DeveloperLogin::Login(choices);
        screen.CloseDialog(true);
        screen.CloseDialog(reallySure);
    }
    EXPECT_EQ(server.requests.at(0).reqLogin->key, "dev");
    EXPECT_EQ(server.requests.at(0).reqLogin->type, LookupKeyType::Username);
    EXPECT_EQ(game().GetSocketConfiguration().host, choices.host);
}

TEST_F(Login, TheVillageViewerShowsAFetchedVillageOrGoesBackOnline) {
    struct Site : Web {
        std::shared_ptr<WebRequest> Send(const WebQuery& query) override {
            // Both answers have status 200, so an unknown village shows itself by a body that
            // can't be read. The slash in the account must arrive escaped as %2F.
            const bool known = query.url == "http://host:8024/v1/player/account/a%2Fb";
            return std::make_shared<WebRequest>(
                WebRequest{true, 1, 200, known ? Encode(PlayerState("viewed")) : "\xFF", ""});
        }
    };
    InstallPresenter<Web, Site>();
    InstallContent();
    DeveloperLogin::EnterVillageViewMode("host", "nobody");
    EXPECT_FALSE(game().mockedComms || screen.loadingText);

    // The leading "v" of both values is gone in the requested address: "vhost" and "va/b" ask for
    // a/b on host.
    DeveloperLogin::EnterVillageViewMode("vhost", "va/b");
    EXPECT_TRUE(IsHome() && game().mockedComms);
    EXPECT_EQ(profile().clide, "viewed");
}

}  // namespace
}  // namespace bramble
