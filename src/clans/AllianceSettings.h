#pragma once

#include "proto/state/Clans.pb.h"

#include <string>

namespace bramble {

/// A flag as four ids of the content: two ClanFlagSprite rows and two ClanFlagColor rows.
struct FlagSettings {
    FlagSettings() = default;
    explicit FlagSettings(const ClanFlagSettingTO& to);

    void CopyFrom(const FlagSettings& other) { *this = other; }
    ClanFlagSettingTO CreateTO() const;
    /// "shape,emblem colour,emblem,shape colour". A shorter list changes nothing.
    void PopulateFromString(const std::string& text);

    bool operator==(const FlagSettings&) const = default;

    std::string flagIcon;
    std::string flagColor;
    std::string flag;
    std::string flagIconColor;
};

/// Draws a shape, an emblem and, where the content has two, two different colours.
void RandomizeClanFlag(FlagSettings& settings);

/// What a clan's leaders can change. The texts are plain here, and Base64 on the wire.
struct AllianceSettings {
    AllianceSettings() = default;
    explicit AllianceSettings(const ClanSettingsTO& to);

    void CopyFrom(const AllianceSettings& other) { *this = other; }
    ClanSettingsTO GetTO() const;

    /// Whether the clan has a flag at all: settings that came without one have none to show or to send.
    bool HasFlagSettings() const { return hasFlagSetting; }
    /// Gives the clan this flag.
    void SetFlagSettings(const FlagSettings& flag);

    ClanTypeTO clanType = ClanTypeTO::OpenClan;
    FlagSettings flagSetting;
    std::string clanWebsite;
    std::string clanMotD;
    std::string clanDescription;

private:
    bool hasFlagSetting = false;
};

}  // namespace bramble
