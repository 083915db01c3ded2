#pragma once

#include <string>

namespace bramble {

/// How players come across clans.
struct ClanSearchAnalyticsUtils {
    static bool IsFeatureEnabled();
    static void ViewedClanProfile(const std::string& clanId);
    static void SearchedForClan(const std::string& text);
    /// How far down the suggestions were scrolled, from 0 to 1.
    static void ViewedRecommendedClans(float furthestScroll);
};

}  // namespace bramble
