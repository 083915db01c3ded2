/*
 * Describes each kind of war to the UI through one interface. A subclass supplies a set of text
 * keys at construction and may override GetFirstPrize and SecondPrize; the non-virtual public
 * methods derive their texts, amounts and icons from these. The remaining virtual methods have
 * defaults that a subclass replaces only where its kind of war differs.
 */
#pragma once

#include "clans/Clan.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "wars/ClanWar.h"

namespace bramble {

/// What the war tab and the declaration panels say about the kind of war at hand.
class IWarInfoProvider {
public:
    // CreateWarInfoProvider hands out subclasses as pointers to this class, so deletion through
    // the base must reach the right destructor.
    virtual ~IWarInfoProvider() = default;

    std::string NoWarHeaderText() const;
    std::string NoWarDescriptionText() const;
    std::string NoWarWinText() const;
    std::string NoWarDeclareButtonText() const;

    /// What first place wins.
    virtual Cost GetFirstPrize(const Clan*) const { return {}; }
    // Amount and resource type come from the same prize, so one override of GetFirstPrize keeps
    // them in step.
    int GetNoWarWinRewardForClan(const Clan* clan) const { return GetFirstPrize(clan).amount; }
    ResourceTypes GetResourceType(const Clan* clan) const { return GetFirstPrize(clan).resource; }
    std::string GetNoWarWinRewardTextForClan(const Clan* clan) const;

    // These three each ask SecondPrize afresh. Without a second prize the icon and the text are
    // empty strings, so ask HasSecondReward before showing them.
    bool HasSecondReward(const Clan* clan) const { return SecondPrize(clan).has_value(); }
    std::string GetSecondRewardIcon(const Clan* clan) const { return SecondPrize(clan).value_or(Extra{}).icon; }
    std::string GetSecondRewardText(const Clan* clan) const { return SecondPrize(clan).value_or(Extra{}).text; }

    virtual std::string ClanTabWarActiveTabViewAsset() const { return "UI/sidebar/war/ClanTerritoryWarActiveTab"; }
    virtual std::string ClanWarTabNoWarPicturePath() const { return "jpgs/misc/War"; }
    virtual bool ShouldShowRankingButton() const { return false; }

protected:
    // Holds bare pointers and copies no text, so the keys must outlive the provider; the string
    // literals that the subclasses pass last as long as the program.
    struct Keys {
        const char *header, *description;
        /// Null where no prize is named.
        const char* win;
        const char* button;
    };
    struct Extra {
        std::string icon, text;
    };

    explicit IWarInfoProvider(Keys textKeys) : keys(textKeys) {}
    virtual std::optional<Extra> SecondPrize(const Clan*) const { return std::nullopt; }

private:
    Keys keys;
};

class ClanWarInfoProvider : public IWarInfoProvider {
public:
    ClanWarInfoProvider()
        : IWarInfoProvider({"StartClanWarHeader", "StartClanWarDesc", "StartClanWarWin", "StartClanWarButton"}) {}
    Cost GetFirstPrize(const Clan* clan) const override;
    std::string ClanTabWarActiveTabViewAsset() const override { return "UI/sidebar/war/ClanWarActiveTab"; }
};

class TerritoryWarInfoProvider : public IWarInfoProvider {
public:
    TerritoryWarInfoProvider()
        : IWarInfoProvider({"StartTerritoryWarHeader", "StartTerritoryWarDesc", "StartTerritoryWarWin",
                            "StartTerritoryWarButton"}) {}
    Cost GetFirstPrize(const Clan* clan) const override;
    std::string ClanWarTabNoWarPicturePath() const override { return "s3/ConquestEnrol"; }

private:
    std::optional<Extra> SecondPrize(const Clan* clan) const override;
};

class LegendsOfWarInfoProvider : public IWarInfoProvider {
public:
    // The null win key leaves both the win text and the reward text empty, whatever the clan.
    LegendsOfWarInfoProvider()
        : IWarInfoProvider(
              {"LegendsOfWarSideBarHeader", "LegendsOfWarSideBarDesc", nullptr, "StartWarOrConquestButton"}) {}
    bool ShouldShowRankingButton() const override;
};

class ChooseWarInfoProvider : public IWarInfoProvider {
public:
    ChooseWarInfoProvider()
        : IWarInfoProvider(
              {"StartWarOrConquestHeader", "StartWarOrConquestDesc", nullptr, "StartWarOrConquestButton"}) {}
};

struct WarInfoProvider {
    /// A running war goes by its own kind, any other by what the content offers now.
    static std::unique_ptr<IWarInfoProvider> CreateWarInfoProvider(const ClanWar* war);
};

}  // namespace bramble
