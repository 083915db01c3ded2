/*
 * Describes the computer to the game and opens addresses in the player's own programs. The
 * constructor gathers the facts once, from uname, SDL and a small id file; OpenAddress lets an
 * address through to SDL only if MayOpen accepts it.
 */
#include "platform/desktop/DesktopDevice.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <random>

#include "foundation/Console.h"
#include "foundation/EnumNames.h"
#include "platform/input/Input.h"
#include "platform/system/Files.h"

namespace bramble {
namespace {

/// Random, and kept in a file of its own: the village is tied to it, so it must outlive cleared preferences.
std::string StableId() {
    const Files::Path file = Files::DataFolder() / "device-id";
    // A missing or empty file leads to a new id.
    if (auto kept = Files::Read(file); kept && !kept->empty()) return *kept;
    std::random_device random;
    std::string id;
    // Four words of 32 bits, each padded to 8 digits, give an id that is 32 hex digits long.
    for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", random());
    try {
        // If this fails the id still serves for this run, but the next run will draw another.
        Files::Write(file, id);
    } catch (const std::system_error& error) {
        // The log has no sinks this early.
        Console::Warning(std::string("The device id was not saved: ") + error.what());
    }
    return id;
}

void ReadLocale(DeviceInfo& info) {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // Only the first choice counts, and only with a two-letter code: "en" is taken, while "fil"
    // leaves the info as it was. The texts are copied before SDL's block is freed.
    if (locales && locales->language && std::string_view(locales->language).size() == 2) {
        info.language = locales->language;
        info.country = locales->country ? locales->country : "";
    }
    SDL_free(locales);
}

}  // namespace

bool StageDevice::IsPlayerActive() const { return Input::AnyKey() || Input::Wheel() != 0; }

DesktopDevice::DesktopDevice() {
    utsname system{};
    uname(&system);
    info.id = StableId();
    info.name = system.nodename;
    info.model = fmt::format("{} {}", system.sysname, system.machine);
    info.platform = SDL_GetPlatform();
    info.operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    info.memoryMegabytes = SDL_GetSystemRAM();
    if (SDL_GetDisplayDPI(0, &info.dpi, nullptr, nullptr) != 0) info.dpi = 0;
    ReadLocale(info);
}

bool DesktopDevice::MayOpen(std::string_view address) {
    // Control characters such as line breaks are refused. The byte is read as unsigned, because
    // the bytes of non-English letters could otherwise be negative and fall below the space.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < ' '; })) return false;
    for (const std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (EqualsIgnoreCase(address.substr(0, scheme.size()), scheme)) return true;
    }
    return false;
}

bool DesktopDevice::OpenAddress(std::string_view address) {
    return MayOpen(address) && SDL_OpenURL(std::string(address).c_str()) == 0;
}

void DesktopDevice::KeepScreenAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

}  // namespace bramble
