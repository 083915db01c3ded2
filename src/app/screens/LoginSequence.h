#pragma once

#include "platform/scene/Component.h"
#include "profile/login/LoginStrategies.h"

namespace bramble {

struct BaseResp;

/// The start scene's one component: from a cold start, or from a restart, to the login. Every return to the login
/// loads the scene again, and so runs a new one from its first step.
class LoginSequence : public Component {
public:
    static constexpr char LOADING_SEQUENCE_IN_PROGRESS_PREF[] = "LoadingSequence";

    static void Describe(ComponentType<LoginSequence>& type);

    /// The game has never logged in from this device.
    static bool IsFreshDevice();
    static void SetNormalLoginMode();
    static bool ShouldUseDevLogin();
    static bool CheckForObbOnStart();
    static bool WillRequirePreloadForOBB();
    static bool SeenSplash();
    /// Counts the start-ups that never came to the end of a login.
    static Routine RecoverLoadingSequenceCrash();

    Routine WaitStartSequenceSplash();
    /// The player could sign in to a platform's service and has not.
    bool shouldShowTutorialPrompt() const;
    void OnErrorReportDialogClosed(bool clickedOk);
    void OnTryAgainClicked() { StartRoutine(MainSequence()); }

    LoginStrategy::List strategies;

protected:
    void Start() override;

private:
    Routine MainSequence();
    static Routine LoadObb();
    static void RestartGameAfterOBBDownload();
    static Routine LoadStartupAssetBundles();
    void FinishMainSequence();
    static bool CheckVersionForceUpgrade();
    void LoginAllInOne();
    static void OnLoginSuccess();
    static void onFailure(const BaseResp* response);
    static void SetAsNonFreshDevice();
    static void MarkLoadingSequenceDone();

    Ref<Node> splash;
};

}  // namespace bramble
