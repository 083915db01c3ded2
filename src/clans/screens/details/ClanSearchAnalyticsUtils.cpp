/*
 * Reports how players find clans as analytics events, each sent through Track, which drops it
 * while the feature is off.
 */
#include "clans/screens/details/ClanSearchAnalyticsUtils.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

// A template because `item_id` is text for two of the events and a number for the third.
template <class Value>
void Track(const char* event, const Value& item) {
    if (ClanSearchAnalyticsUtils::IsFeatureEnabled()) Analytics::TrackEvent(event, {{"item_id", item}});
}

}  // namespace

bool ClanSearchAnalyticsUtils::IsFeatureEnabled() {
    // The instance is checked first, so the config is not asked for before there is a GameManager.
    return GameManager::HasInstance() &&
           GameManager::gameConfig()->FeatureEnabled(FeatureFlags::AllianceSearchAnalytics);
}

void ClanSearchAnalyticsUtils::ViewedClanProfile(const std::string& clanId) { Track("Clan.Profile", clanId); }

void ClanSearchAnalyticsUtils::SearchedForClan(const std::string& text) { Track("Clan.Search", text); }

void ClanSearchAnalyticsUtils::ViewedRecommendedClans(float furthestScroll) {
    // Keeps two decimals: 0.4567 becomes 45.67, rounds to 46 and is sent as 0.46.
    Track("Clan.MoreRecommended", std::round(furthestScroll * 100) / 100);
}

}  // namespace bramble
