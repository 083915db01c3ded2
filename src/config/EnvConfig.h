#pragma once

#include <optional>
#include <string>

#include "net/SocketConfiguration.h"

namespace bramble {

/// The server and the outside services that this build talks to. The JSON keys are the field names.
struct EnvConfig {
    /// "envconfig.local" if it loads, else "envconfig", else the defaults.
    static EnvConfig CreateFromFile();
    static std::optional<EnvConfig> TryLoad(const std::string& name);

    /// The settings as JSON for the log, with keys and tokens left out.
    std::string ToLogString() const;

    SocketConfiguration socket;
    bool gameCenterEnabled = false;
    bool googlePlayEnabled = false;
    bool directPlay = false;
    /// The login asks for an access code.
    bool codeRequired = false;
    std::string deviceType = "Apple_Enterprise_Bramble_Production";
    std::string hostConfig;

    std::string analyticsKey;
    int analyticsGameId = 0;
    std::string gcmSenderID;
    std::string googlePlayAppID;
    std::string serverGooglePlayClientId;
    std::string androidBackupKey;
    std::string partnerVideoAppId;
    std::string adNetworkAppID;
    std::string adNetworkSecurityToken;

    // Web addresses: the maintenance notice, the bundle manifest, the expansion file and streamed content.
    std::string maintenanceConfig;
    std::string assetBundle;
    std::string obbPath;
    std::string streamedAssets;

    /// The log collectors, as "host" or "host:port". An empty one is switched off.
    std::string logCollector;
    std::string legacyLogCollector;
    /// The gateway host that logs name "prod".
    std::string productionHost;
    /// Where the reports of debug users are mailed.
    std::string bugReportMailbox = "bugs@bramble.example";

    // For packaging only.
    std::string iPhoneBundleIdentifier;
    std::string provisioningProfile;
    std::string developmentTeam;
    std::string pListMethod;
    std::string codeSignIdentity;
    std::string apsEnvironment;
};

}  // namespace bramble
