#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bramble {

class Routine;
struct BaseResp;
struct RespSyncProfile;

/// What every way of logging in shares: from a fresh connection, through the upgrade check and the profile sync, to the
/// home village. A process is made with make_shared, started and forgotten; its callbacks and routines keep it alive.
class LoginProcessBase : public std::enable_shared_from_this<LoginProcessBase> {
public:
    /// An empty host leaves the configured one, and likewise an absent `useSsl`.
    explicit LoginProcessBase(std::string host, std::optional<bool> useSsl) : host(std::move(host)), useSsl(useSsl) {}
    virtual ~LoginProcessBase() = default;

    /// There is no way past this dialog but to the store.
    static void ShowForceUpgrade();

    /// Runs once the server has accepted the player, before the profile sync.
    std::function<void()> onLoginSuccess;
    /// Gets the failed answer, or null when there was none. The connection is closed by then.
    std::function<void(const BaseResp*)> onLoginFailure;

protected:
    static constexpr char kLoadProfileTimer[] = "Perf.LoadProfile";

    /// An answer handler that keeps the process alive and calls one of its methods.
    template <class Process>
    std::function<void(const BaseResp&)> Handler(void (Process::*method)(const BaseResp&)) {
        return [self = std::static_pointer_cast<Process>(shared_from_this()), method](const BaseResp& response) {
            ((*self).*method)(response);
        };
    }

    static void OnStartLogin();
    void ResetConnection() const;
    static void StartLoadAssets();
    void AcceptTicket(const std::string& clide, const std::string& ticket) const;
    void OnLoggedIn(const std::string& orvel);
    void onFailure(const BaseResp& response) { Fail(&response); }
    void Fail(const BaseResp* response);
    virtual void syncProfileLoaded() {}

    static void SetLoadingMessage(const std::string& text);
    static void AddLoadingProgress(float fraction);
    static void RemoveLoadingPanel();

    const std::string host;
    const std::optional<bool> useSsl;

private:
    static Routine LoadAssets();
    static void ShowSoftUpdatePanel(std::function<void()> onCancel);
    static void GoToUpgradeURL();
    void LoadProfile();
    void onSyncProfileFailure(const BaseResp& response);

    // ProfileSync.cpp
    void onSyncProfile(const BaseResp& response);
    static void InstallSyncedState(const RespSyncProfile& sync);
    static void ProfileLoadedNotNeedNaming();
    static Routine LoadWorldMap();
    static void HomeWorld();
    static void SyncMissingTokenRewards();
};

}  // namespace bramble
