#pragma once

#include <string_view>

namespace bramble {

/// The common log channels. The log collector compares their texts, letter case included.
struct LogChannels {
    static constexpr std::string_view Achievements = "achievements";
    static constexpr std::string_view Analytics = "Analytics";
    static constexpr std::string_view Asset = "asset";
    static constexpr std::string_view AssetBundle = "AssetBundle";
    static constexpr std::string_view AssetBundle_DownloadMetrics = "AssetBundle_DownloadMetrics";
    static constexpr std::string_view AssetBundle_HiResolution = "AssetBundle_HiResolution";
    static constexpr std::string_view Audio = "Audio";
    static constexpr std::string_view Audit = "audit";
    static constexpr std::string_view BRM8630 = "BRM8630";
    static constexpr std::string_view Battle = "battle";
    static constexpr std::string_view ClanJoin = "ClanJoin";
    static constexpr std::string_view Comms = "comms";
    static constexpr std::string_view Comms_HiResolution = "Comms_HiResolution";
    static constexpr std::string_view Config = "config";
    static constexpr std::string_view Contests = "Contests";
    static constexpr std::string_view DeepLinking = "DeepLinking";
    static constexpr std::string_view DeviceNotifications = "DeviceNotifications";
    static constexpr std::string_view Gacha = "Gacha";
    static constexpr std::string_view GameServices = "GameServices";
    static constexpr std::string_view HostConfig = "HostConfig";
    static constexpr std::string_view Json = "Json";
    static constexpr std::string_view Lang = "lang";
    static constexpr std::string_view Leagues = "Leagues";
    static constexpr std::string_view Login = "Login";
    static constexpr std::string_view Map = "map";
    static constexpr std::string_view Messenger = "Messenger";
    static constexpr std::string_view NewsFeed = "NewsFeed";
    static constexpr std::string_view Notifications = "Notifications";
    static constexpr std::string_view PersonalPerks = "PersonalPerk";
    static constexpr std::string_view Replay = "replay";
    static constexpr std::string_view ResourceLoader = "ResourceLoader";
    static constexpr std::string_view Sim = "Sim";
    static constexpr std::string_view SkillPoints = "SkillPoints";
    static constexpr std::string_view Stopwatch = "Stopwatch";
    static constexpr std::string_view Tapjoy = "Tapjoy";
    static constexpr std::string_view Triggers = "trigger";
    static constexpr std::string_view UI = "UI";
    static constexpr std::string_view UserFingerPrinting = "UserFingerPrinting";
    static constexpr std::string_view Video = "Video";
    static constexpr std::string_view Virals = "Virals";
    static constexpr std::string_view World = "world";
};

}  // namespace bramble
