/*
 * Decides whether a feature is on for the current player. A flag passes through its release
 * switch, its macro conditions and its time window, and the first refusal ends the test. The
 * narrower questions build on that answer and add a group number or a player setting from outside
 * the flag record.
 */
#include <algorithm>

#include "app/GameManager.h"
#include "config/GameConfigTables.h"
#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/state/Profile.pb.h"
#include "triggers/conditions/MacroCondition.h"

namespace bramble {
namespace {

bool IsSwitchedOn(const FeatureFlagTemplate& flag) {
    const bool debugUser = GameManager::HasInstance() && GameManager::instance().debugUser;
    return (debugUser ? flag.enabledDebugUserFullRelease : flag.enabledFullReleaseBuild) == 1;
}

// A condition may ask for another flag, and that one for this. Asked for in that way, a flag counts as off.
struct FlagsUnderTest {
    std::vector<const FeatureFlagTemplate*> flags;
};

bool PlayerMeetsConditions(const FeatureFlagTemplate& flag) {
    if (flag.macroConditions.empty()) return true;
    auto& underTest = AppWide<FlagsUnderTest>::Get().flags;
    // If A's macro asks for B and B's asks for A, the second test of A ends here with false
    // instead of recursing without end.
    if (Contains(underTest, &flag)) return false;
    underTest.push_back(&flag);
    // A `shared_ptr` runs its deleter even for a null pointer, which a `unique_ptr` would not. The
    // flag is thus popped on return and on an exception alike.
    const std::shared_ptr<void> popOnExit(nullptr, [&underTest](void*) { underTest.pop_back(); });
    return MacroCondition::TestMultiLineMacro(GameManager::profile(), flag.macroConditions);
}

// Both ends are inclusive, and 0 leaves an end open. Each end reads the clock for itself.
bool IsWithinWindow(const FeatureFlagTemplate& flag) {
    if (flag.startTime != 0 && ServerTime::GetInstance().GetCurrentTimeLong() < flag.startTime) return false;
    return flag.endTime == 0 || ServerTime::GetInstance().GetCurrentTimeLong() <= flag.endTime;
}

}  // namespace

bool GameConfig::FeatureEnabled(FeatureFlags flag) const {
    const int number = static_cast<int>(flag);
    if (number <= 0 || number >= featureFlagLimit) return false;
    // Called for its side effect: building the table also fills `featureFlagByNumber`, which the
    // next line reads.
    featureFlagConfig();
    const FeatureFlagTemplate* record = tables->featureFlagByNumber[static_cast<size_t>(number)];
    return record && IsSwitchedOn(*record) && PlayerMeetsConditions(*record) && IsWithinWindow(*record);
}

bool GameConfig::EventIndicatorEnabled() const {
    return FeatureEnabled(FeatureFlags::EventInidicator) && globalSettings().eventIndicatorABGroup > 0;
}

bool GameConfig::EventIndicatorForPTEnabled() const {
    return EventIndicatorEnabled() && FeatureEnabled(FeatureFlags::EventInidicatorForPT);
}

bool GameConfig::GlobalChatEnabled() const {
    const int forced = globalSettings().globalChatFeatureFlagOverride;
    // Zero leaves the choice to the flag, a positive override turns chat on, and a negative one
    // turns it off.
    return forced == 0 ? FeatureEnabled(FeatureFlags::GlobalChat) : forced > 0;
}

bool GameConfig::IsVideoGachaEnabled() const {
    if (!FeatureEnabled(FeatureFlags::EnableAdNetwork) || globalSettings().adNetworkABGroup <= 0) return false;
    const UserProfile* player = GameManager::profile();
    return player && player->Settings().adNetworkVideoAds;
}

bool GameConfig::IsValidDeepLinkMacro(const std::string& deepLinkMacro) const {
    return std::ranges::count(StringUtils::SplitByComma(globalSettings().deepLinkValidMacros), deepLinkMacro) > 0;
}

}  // namespace bramble
