#include "profile/login/UniqueDevice.h"

#include <system_error>

#include "foundation/AppWide.h"
#include "foundation/Digest.h"
#include "foundation/Logger.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "profile/login/PlatformIdentity.h"

namespace bramble {
namespace {

struct Identity {
    std::string _uniqueDeviceId;
    std::optional<std::string> _orvel;
    std::string environment = "DEFAULT";
};

Identity& Held() { return AppWide<Identity>::Get(); }

std::string StorageKey() { return "prefs.ORVEL." + Held().environment; }

// The key ends in a host name that a developer typed, so it is not fit to be a file name as it is.
Files::Path TokenFile() { return Files::DataFolder() / "credentials" / Digest::ToHex(Digest::Sha256(StorageKey())); }

bool StoreToken(const std::string& token) {
    try {
        Files::Write(TokenFile(), token);
        return true;
    } catch (const std::system_error& error) {
        Logger::ErrorCh(LogChannels::Login, ErrorCode::LOGIN_STATE_ERROR,
                        "Could not store the identity token: ", error);
        return false;
    }
}

std::string LoadToken() {
    const auto stored = Files::Read(TokenFile());
    if (!Preferences::HasKey(StorageKey())) return stored.value_or("");

    // Earlier versions kept it in the preferences. That copy goes only once the file has it.
    const std::string token = stored && !stored->empty() ? *stored : Preferences::GetString(StorageKey());
    if (StoreToken(token)) {
        Preferences::DeleteKey(StorageKey());
        Preferences::Save();
    }
    return token;
}

}  // namespace

const std::string& UniqueDevice::Id() {
    std::string& id = Held()._uniqueDeviceId;
    if (id.empty()) id = Device::Get().info.id;
    return id;
}

std::optional<std::string> UniqueDevice::GetOrvel() {
    auto& token = Held()._orvel;
    if (!token) {
        token = LoadToken();
        if (token->empty()) token = getJavaOrvel().getOrvel();
    }
    return token;
}

void UniqueDevice::SetOrvel(const std::string& token) {
    Held()._orvel = token;
    StoreToken(token);
    getJavaOrvel().setOrvel(token);
}

OrvelBackup& UniqueDevice::getJavaOrvel() { return Presenter<OrvelBackup>(); }

std::string& UniqueDevice::environment() { return Held().environment; }

}  // namespace bramble
