/*
 * Declares the leaderboard panel and the two kinds of row it creates, a header for a group and an
 * item for one member. Their widget fields are bound by name in Describe.
 */
#pragma once

#include "clans/Clan.h"
#include "clans/ClanMember.h"
#include "economy/ResourceTypes.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class PrizeIconsSymbol;

class WarContributionHeader : public Component {
public:
    static void Describe(ComponentType<WarContributionHeader>& type);

    // rewardType matters only when leader is true.
    void Populate(bool leader, bool showReward, ResourceTypes rewardType);

private:
    Ref<LabelWidget> leftLabel, rightLabel;
    Ref<Node> rightObject;
    Ref<PrizeIconsSymbol> prizeIcons;
};

class WarContributionItem : public Component {
public:
    static void Describe(ComponentType<WarContributionItem>& type);

    void SetMember(const ClanMember& member, int position);

private:
    Ref<LabelWidget> Position, Name, RoleName;
    Ref<MoreInfoButtonSymbol> InfoButton;
    Ref<PlayerLevelSymbol> level;
    Ref<LabelWithIconSymbol> pointsLabel;
};

/// A clan's members by what they have scored in the war: its leaders, then the rest.
class WarContributionLeaderboardPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<WarContributionLeaderboardPanel>& type);
    static WarContributionLeaderboardPanel* Show(const ClanPtr& clan, bool shouldShowReward, int leaderBonus);
    /// Sorts the clan's own list, best first.
    static const Clan::Members& RankMembers(Clan& clan);

private:
    // Adds rows without removing earlier ones, so it is meant to run once for each opened panel.
    void Populate(Clan& clan, bool showBonus);

    // Parent of the header and member rows, which it lays out when Populate has added the last
    // one.
    Ref<GridLayout> tableObject;
};

}  // namespace bramble
