/*
 * Answers one named test of the condition language. RunConditionTest looks the name up in two
 * tables, first the tests that need a player and then the general ones, and calls the function
 * stored beside it. What followed the colon reaches that function as an Argument, and the reader
 * the function picks decides what a missing or malformed number does. Tests keep no state: they
 * read the profile, the content settings or the device afresh, and answer true or false. A name in
 * neither table gives no answer at all, which the caller can tell from false.
 */
#include "triggers/conditions/ConditionTests.h"

#include "app/GameManager.h"
#include "army/troops/OwnedTroop.h"
#include "battle/BattleOutcome.h"
#include "campaign/NodeProgression.h"
#include "config/ContentLookup.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/shop/HomelandConfigHelper.h"
#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "platform/system/Device.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "profile/login/PlatformIdentity.h"
#include "services/device/BrambleDevice.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Floor for what counts as a lost defence. A lower percentage in the argument has no effect:
// "3.40" still asks for 50.
constexpr int lostDefencePercentage = 50;

/// What follows the colon of a test.
struct Argument {
    // Refers to the caller's optional, so an Argument must not be kept beyond the call it was made
    // for.
    const std::optional<std::string>& given;

    // A missing argument and an empty one read the same here. A test that must tell them apart
    // looks at `given`.
    std::string Text() const { return given.value_or(""); }
    std::optional<int> Strict() const { return NumberFormat::TryParseInt(Text()); }
    // Text that is no number becomes 0, so a "at least" test such as "level" without a number asks
    // only for level 0. Use Strict or IsReachedBy where a bad number should fail instead.
    int Lenient() const { return Strict().value_or(0); }
    /// False when the argument is no number.
    bool IsReachedBy(std::int64_t measure) const { return Strict() && measure >= *Strict(); }
    // Lets a contest test without an id accept whichever contest is current.
    bool IsEmptyOr(const std::string& id) const { return Text().empty() || Text() == id; }
    /// Reads it as "a|b|c", ignoring letter case.
    bool Lists(std::string_view name) const {
        // Compares whole entries, not parts of them: "platform:ios|Android" passes through its
        // second entry. The single pipes are still there because alternatives are cut only at
        // "||".
        return Contains(StringUtils::SplitByPipe(StringUtils::ToLower(Text())), StringUtils::ToLower(name));
    }
};

const GlobalSettings& Settings() { return GameManager::gameConfig()->globalSettings(); }

int WholeDaysSince(DateTime time) { return (ServerTime::Now() - time).Days(); }

bool HasLapsed(std::int64_t unixMs, Argument days) {
    // A stamp below 1 means there is no time to measure from. Without this check a 0 would be read
    // as 1970 and pass for almost any number of days.
    return unixMs >= 1 && days.IsReachedBy(WholeDaysSince(DateTime::FromUnixMs(unixMs)));
}

// ---- The device, the content and whoever is logged in ----

bool TestUserLang(Argument languages) {
    // Searches the argument for the player's language, not the other way round, so "lang:en|fr"
    // passes for "fr". Letter case counts.
    return languages.given && languages.given->find(Preferences::GetString(Constants::PREF_LANG)) != std::string::npos;
}

// Sits among the general tests, so it has to check for a profile itself. It reads the one held by
// GameManager, not the one given to RunConditionTest.
bool TestLottery(Argument) { return GameManager::profile() && GameManager::profile()->lottery; }

bool TestLapsedLotteryTime(Argument) {
    const UserProfile* player = GameManager::profile();
    // The number of days comes from the content settings, and an argument is ignored.
    return player && WholeDaysSince(player->lotteryTime) >= Settings().lotteryTimeInDays;
}

void WarnOfBadGroup(const std::string& what) {
    const std::string text = "Couldn't check " + what + " couldn't be interpreted as a target group.";
    Logger::Warn(text);
    Console::Warning(text);
}

bool TestLotteryAbGroup(Argument group) {
    if (!group.Strict()) WarnOfBadGroup("lottery ab group macro as '" + group.Text() + "'");
    return group.Strict() == Settings().lotteryPackAbGroup;
}

bool TestNewsFeedABGroup(Argument group) {
    const std::string& setting = Settings().newsFeedABGroup;
    const auto current = NumberFormat::TryParseInt(setting);
    // The setting is text as well, so both sides must parse before they are compared as numbers.
    // If either does not, the warning shows both and the test is false.
    if (group.Strict() && current) return group.Strict() == current;
    WarnOfBadGroup("news feed ab group macro as '" + group.Text() + "' and global '" + setting + "'");
    return false;
}

bool TestFeatureFlagEnabled(Argument name) {
    // Flag names may be written in any letter case, unlike the names of the tests. An unknown flag
    // is warned about and counts as off.
    const auto flag = ParseEnum<FeatureFlags>(name.Text(), LetterCase::Ignore);
    if (!flag) WarnOfUnknownMember(name.Text(), "FeatureFlags");
    return flag && GameManager::gameConfig()->FeatureEnabled(*flag);
}

// ---- The army and the village ----

bool TestQueuedTroopMacro(UserProfile& profile, Argument wanted) {
    // A full yard fails the test whatever is queued.
    if (!profile.world || profile.GetTroopSpaceAvailable() < 1) return false;
    std::int64_t queued = 0;
    for (const TroopProductionComponent* hall : profile.FindAllDojos(false)) {
        // The troop in production is counted on top of those waiting in the queue.
        queued += std::ssize(hall->GetQueue()) + (hall->IsProducing() ? 1 : 0);
    }
    // Troops already owned count only while something is queued. With 3 waiting, 1 in production
    // and 10 owned the measure is 14, so "troopsQueued:14" passes and 15 does not. With nothing
    // queued it is 0, however large the army.
    return wanted.IsReachedBy(queued > 0 ? queued + profile.GetTroopCount() : 0);
}

bool TestTroopYardSpaceMacro(UserProfile& profile, Argument space) {
    return profile.world && space.IsReachedBy(profile.GetTroopSpaceAvailable());
}

// A first upgrade counts from the moment the smith starts on it, before any troop has reached
// level 2.
bool TestHasImprovedTroops(UserProfile& profile, Argument) {
    for (const auto& entry : profile.GetOwnedTroops()) {
        if (entry.second->GetLevel() >= 2) return true;
    }
    const TroopUpgradeComponent* smith = profile.world ? profile.FindSmith() : nullptr;
    return smith && smith->IsProducing();
}

bool HasLevelAndVillage(const UserProfile& profile) { return profile.Level().XPLevel() && profile.world; }

bool TestUserLevel(UserProfile& profile, Argument level) {
    return profile.Level().XPLevel() && profile.Level().Level >= level.Lenient();
}

bool TestUserCastleLevelAbove(UserProfile& profile, Argument level) {
    return HasLevelAndVillage(profile) && profile.GetCommandCenterLevel() >= level.Lenient();
}

// Inclusive, like its counterpart above: at level 5 both "castleLevelAbove:5" and
// "castleLevelBelow:5" pass.
bool TestUserCastleLevelBelow(UserProfile& profile, Argument level) {
    return HasLevelAndVillage(profile) && profile.GetCommandCenterLevel() <= level.Lenient();
}

// Measures carpenter slots, not a building's level, and is strict: "carpenterLevelBelow:3" needs 2
// slots or fewer.
bool TestUserCarpenterLevelBelow(UserProfile& profile, Argument slots) {
    return HasLevelAndVillage(profile) && profile.GetNumCarpenterSlots() < slots.Lenient();
}

template <ResourceTypes Resource>
bool TestHasCurrency(UserProfile& profile, Argument amount) {
    // Premium can be tested without a village, while the other resources are false until one is
    // there.
    return (profile.world || Resource == ResourceTypes::Premium) && profile.GetResource(Resource) >= amount.Lenient();
}

bool TestBoostsOnBuildings(UserProfile& profile, Argument count) {
    // Counts buildings, not boosts.
    return profile.world && count.IsReachedBy(std::ranges::count_if(profile.world->tilemap->GetAllProperBuildings(),
                                                                    &TileEntity::HasActiveCanvasBoost));
}

bool TestHomeLandsUnlocked(UserProfile& profile, Argument count) {
    // Without an argument 2 homelands are needed. A given number is raised to at least 1, so ":0"
    // or unreadable text asks for 1 and ":3" for 3.
    return HomelandConfigHelper::FindNumberOfEligibleHomelands(profile) >=
           (count.given ? std::max(count.Lenient(), 1) : 2);
}

// ---- History ----

/// "N", or "N.P" for N losses of at least P percent.
bool TestConsecutiveDefenceLosses(UserProfile& profile, Argument argument) {
    const auto parts = StringUtils::Split(argument.Text(), '.');
    const auto wanted = NumberFormat::TryParseInt(parts[0]);
    // A missing percentage becomes 0 and is raised to the floor below. One that is present but
    // unreadable leaves this empty and fails the test.
    const auto percentage = parts.size() > 1 ? NumberFormat::TryParseInt(parts[1]) : 0;
    if (!wanted || !percentage || !profile.hasDefendedBattles) return false;
    // Finds the first battle that breaks the run of losses, so its distance from the front is the
    // length of the run. With castles destroyed at 80, 75 and 60 percent, "2.70" stops at the
    // third battle, giving 2, and passes; "3.70" fails. If every battle was lost, the run is the
    // whole list.
    const auto firstHeld = std::ranges::find_if(profile.defendedBattles, [&](const auto& battle) {
        return !battle->castleDestroyed || battle->percentageComplete < std::max(lostDefencePercentage, *percentage);
    });
    return firstHeld - profile.defendedBattles.begin() >= *wanted;
}

bool TestConsecutivePassiveSessions(UserProfile& profile, Argument count) {
    // The smaller count is the run in which the player did neither: 5 sessions without training
    // and 2 without battle give 2.
    return count.IsReachedBy(std::min(profile.sessionsWithoutTraining, profile.sessionsWithoutBattle));
}

// ---- Clans and contests ----

bool TestAllianceLevel(UserProfile& profile, Argument level) {
    // The clan check matters even for level 0, which a missing number turns into.
    return profile.GetClan() && profile.GetClanLevel() >= level.Lenient();
}

bool TestCanJoinAlliance(UserProfile& profile, Argument) {
    return profile.world && RequirementChecker::CanJoinAlliance(profile, nullptr).success;
}

bool TestContestInProgress(UserProfile& profile, Argument contestId) {
    const ActiveContest* enrolment = profile.IsInContest() ? ActiveContest::GetActiveEnrollment(&profile) : nullptr;
    // An enrolment without a helper has no id to compare, so it passes only when the test names no
    // contest.
    return enrolment && contestId.IsEmptyOr(enrolment->helper ? enrolment->helper->Template().id : "");
}

bool TestContestFinished(UserProfile& profile, Argument contestId) {
    const ActiveAllianceContest* ours = ActiveAllianceContest::Of(&profile);
    if (!ours || !ours->helper || ours->GetContestStatus() != ContestStatusTO::CSFinished) return false;
    // The finished contest must also still be the active one in the content, so an old result
    // stops counting once another contest takes over.
    const ContestTemplate* current = ContestHelper::GetActiveContestTemplate();
    return current && current->id == ours->helper->Template().id && contestId.IsEmptyOr(current->id);
}

bool TestContestAvailable(UserProfile& profile, Argument contestId) {
    const ActiveAllianceContest* ours = ActiveAllianceContest::Of(&profile);
    // Looked up only when there is an enrolment record, so a non-null `current` also proves that
    // `ours` can be used below.
    const ContestTemplate* current = ours ? ContestHelper::GetActiveContestTemplate() : nullptr;
    return current && contestId.IsEmptyOr(current->id) && !ours->IsInProgress();
}

// ---- The names that content uses ----

using Player = UserProfile&;

// Tests that work without a player. The entries are plain function pointers, so a lambda here
// cannot capture anything.
constexpr struct {
    std::string_view name;
    bool (*passes)(Argument);
} generalTests[] = {
    {"true", [](Argument) { return true; }},
    {"false", [](Argument) { return false; }},
    // Content written for phones asks for this platform by that name.
    {"platform", [](Argument names) { return names.Lists("android"); }},
    {"device", [](Argument models) { return models.Lists(Device::Get().info.model); }},
    {"gamecenter", [](Argument) { return false; }},
    {"googlePlay", [](Argument) { return GooglePlayPlatform::Get().IsAuthenticated(); }},
    {"lowPerformance", [](Argument) { return BrambleDevice::IsLowPerformance(); }},
    {"lang", TestUserLang},
    {"season", [](Argument id) { return id.given && GameManager::gameConfig()->isSeasonActive(id.Text()); }},
    {"featureflagenabled", TestFeatureFlagEnabled},
    {"lotteryAbGroup", TestLotteryAbGroup},
    {"newsFeedAbGroup", TestNewsFeedABGroup},
    {"dev", [](Argument) { return GameManager::instance().IsDebugUser(); }},
    {"lottery", TestLottery},
    {"lapsedlotterytime", TestLapsedLotteryTime},
};

// Tests that get a player by reference, because RunConditionTest calls them only with a profile.
// The village may still be missing, so those that use `world` check it themselves.
constexpr struct {
    std::string_view name;
    bool (*passes)(Player, Argument);
} playerTests[] = {
    {"troopsQueued", TestQueuedTroopMacro},
    {"yard", [](Player p, Argument count) { return count.IsReachedBy(p.GetTroopCount()); }},
    {"yardspace", TestTroopYardSpaceMacro},
    {"improvedTroops", TestHasImprovedTroops},
    {"level", TestUserLevel},
    {"castleLevelAbove", TestUserCastleLevelAbove},
    {"castleLevelBelow", TestUserCastleLevelBelow},
    {"carpenterLevelBelow", TestUserCarpenterLevelBelow},
    {"solid", TestHasCurrency<ResourceTypes::Solid>},
    {"liquid", TestHasCurrency<ResourceTypes::Liquid>},
    {"premium", TestHasCurrency<ResourceTypes::Premium>},
    {"currentboostsonbuildings", TestBoostsOnBuildings},
    {"homelandUnlocked", TestHomeLandsUnlocked},
    {"node", [](Player p, Argument id) { return p.NodeProgression().HasCompletedNode(id.Text()); }},
    {"nameSet", [](Player p, Argument) { return p.HasUsername(); }},
    {"nameNotSet", [](Player p, Argument) { return !p.HasUsername(); }},
    {"tag", [](Player p, Argument tag) { return tag.given && p.HasTag(tag.Text()); }},
    {"rewardToken", [](Player p, Argument id) { return p.HasRewardToken(id.Text()); }},
    {"hasunclaimedrewards", [](Player p, Argument) { return !p.unclaimedRewards.empty(); }},
    {"wasAttacked", [](Player p, Argument) { return !p.defendedBattles.empty(); }},
    {"consecutivedefencelosses", TestConsecutiveDefenceLosses},
    {"consecutivepassivesessions", TestConsecutivePassiveSessions},
    {"totalboosts", [](Player p, Argument count) { return count.IsReachedBy(p.totalBoosts); }},
    {"totallottery", [](Player p, Argument total) { return total.IsReachedBy(p.totalLottery); }},
    {"lapsedlogin", [](Player p, Argument days) { return HasLapsed(p.lastLoginTime, days); }},
    {"lapsedactive", [](Player p, Argument days) { return HasLapsed(p.lastActiveTime, days); }},
    {"inalliance", [](Player p, Argument) { return p.GetClan() != nullptr; }},
    {"alliancelevel", TestAllianceLevel},
    {"canjoinalliance", TestCanJoinAlliance},
    {"warinprogress", [](Player p, Argument) { return p.IsInActiveWar(); }},
    {"contestinprogress", [](Player p, Argument) { return p.IsInContest(); }},
    {"contestprogress", TestContestInProgress},
    {"contestfinished", TestContestFinished},
    {"contestavailable", TestContestAvailable},
};

}  // namespace

std::optional<bool> RunConditionTest(std::string_view name, UserProfile* profile,
                                     const std::optional<std::string>& argument) {
    // An exact match including letter case: "Level" is not "level".
    const auto isNamed = [name](const auto& test) { return test.name == name; };
    // This table wins if a name is in both. Without a profile the answer is false, not none, so
    // the caller gives no warning and "!inalliance" comes out true.
    if (const auto* test = FindIf(playerTests, isNamed)) return profile && test->passes(*profile, {argument});
    if (const auto* test = FindIf(generalTests, isNamed)) return test->passes({argument});
    return std::nullopt;
}

}  // namespace bramble
