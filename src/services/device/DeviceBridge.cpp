/*
 * Sends sharing, immersive mode and backup exclusion through the bridge, and reads country and
 * language from the Device record. A call that no service takes comes back empty: sharing checks
 * for that and logs the texts instead, while the other two drop the result.
 */
#include "services/device/DeviceBridge.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "foundation/Console.h"
#include "platform/system/Device.h"

namespace bramble {
namespace {

constexpr char kSharing[] = "com.tolvarigames.android.share.Sharing";

// Shares through the bridge, and where there is no share sheet says so on the console.
class BridgedShare : public ITolvariShare {
public:
    void ShareText(const std::string& message) override {
        if (!DeviceBridge::Get().Call(kSharing, "shareText", {message})) Ignore(fmt::format(R"("{}")", message));
    }

    void ShareText(const std::string& subject, const std::string& message) override {
        if (DeviceBridge::Get().Call(kSharing, "shareText", {subject, message})) return;
        Ignore(fmt::format(R"("{}", "{}")", subject, message));
    }

private:
    static void Ignore(const std::string& texts) {
        Console::Log("TolvariNativeStub.ShareText(" + texts + ") - is a stub and this call has been ignored.");
    }
};

}  // namespace

std::string DeviceHelper::GetCountryCode() { return Device::Get().info.country; }

std::string DeviceHelper::GetLanguageName() {
    icu::UnicodeString name;
    std::string utf8;
    // ICU fills `name` in UTF-16, and toUTF8String appends to the string it is given and returns
    // it, so `utf8` has to start empty. A language of "de" gives "German", whatever language the
    // game itself is shown in.
    icu::Locale(Device::Get().info.language.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name);
    return name.toUTF8String(utf8);
}

void AndroidImmersive::EnableImmersive() {
    Logger::Debug("Enabling immersive mode.");
    DeviceBridge::Get().Call("com.tolvarigames.android.immersive.Immersive", "enableImmersiveMode");
}

void NoBackupUtil::SetDoNotBackup(const std::filesystem::path& path) {
    DeviceBridge::Get().Call("backup", "setDoNotBackup", {path.string()});
}

ITolvariShare& TolvariShare::Instance() { return AppWide<BridgedShare>::Get(); }

}  // namespace bramble
