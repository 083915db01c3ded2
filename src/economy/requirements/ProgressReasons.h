/*
 * Carries a refusal from the check that failed to the dialog that explains it. The plain reasons
 * are only a fixed traits record handed to RequirementFailedReason, while the others also keep the
 * numbers, names or profile that GetReplacements draws on for the text. RequirementChecker makes
 * them with make_shared and passes them on as a ReasonPtr. A profile is held through Ref, but
 * templates are held by plain reference or pointer and so have to outlive the reason.
 */
#pragma once

#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Ref.h"

namespace bramble {

class UserProfile;
struct ContestTemplate;
struct NodeTemplate;
struct RewardTokenTemplate;
struct TerritoryWarTemplate;

// Refusals that come from the player's own standing: tokens, honour, skill points, shields, the clan and its war.

class AlreadyClaimeViralOffserReason : public RequirementFailedReason {
public:
    AlreadyClaimeViralOffserReason()
        : RequirementFailedReason({.prefix = "AlreadyClaimedViralOffer", .viewAsset = ReasonTraits::kOneButton}) {}
};

class ShieldCooldownReason : public RequirementFailedReason {
public:
    ShieldCooldownReason()
        : RequirementFailedReason({.prefix = "ShieldCooldown", .viewAsset = ReasonTraits::kOneButton}) {}
};

class HeroAlreadyUpgradingReason : public RequirementFailedReason {
public:
    HeroAlreadyUpgradingReason()
        : RequirementFailedReason(
              {.prefix = "AlreadyUpgradingHero", .cancelButton = false, .overwritesButtonText = false}) {}
};

// Given by CanAffordSkillPoints when fewer points are available than are to be spent, for example
// 2 available and 3 asked for.
class NotEnoughSkillPointsReason : public RequirementFailedReason {
public:
    NotEnoughSkillPointsReason()
        : RequirementFailedReason(
              {.prefix = "NotEnoughSkillPoints", .cancelButton = false, .overwritesButtonText = false}) {}
};

// Given when SkillPoints().CanUpgradeBuilding() refuses a building tagged kamiTree. Unlike
// NotEnoughSkillPointsReason it involves no amount to spend.
class SkillPointsTooLowReason : public RequirementFailedReason {
public:
    SkillPointsTooLowReason() : RequirementFailedReason({.prefix = "SkillPointsTooLow", .cancelButton = false}) {}
};

class NoDonatedTroopSpaceReason : public RequirementFailedReason {
public:
    NoDonatedTroopSpaceReason() : RequirementFailedReason({.prefix = "NoDonatedTroopSpace", .cancelButton = false}) {}
};

class HasLongerShieldReason : public RequirementFailedReason {
public:
    explicit HasLongerShieldReason(UserProfile& profile);
    Replacements GetReplacements() const override;

private:
    // Tests false once the profile is gone, so it needs a check before use.
    Ref<UserProfile> profile;
};

class NotEnoughClanLevelReason : public RequirementFailedReason {
public:
    explicit NotEnoughClanLevelReason(int required)
        : RequirementFailedReason({.prefix = "NotEnoughClanLevel", .cancelButton = false}), required(required) {}
    Replacements GetReplacements() const override;

    const int required;
};

// Takes the clan's name and honour as values and keeps no link to the clan, so its figures stay
// those of the moment of the check.
class NotEnoughClanHonourReason : public RequirementFailedReason {
public:
    NotEnoughClanHonourReason(std::string clanName, int clanHonour, int required);
    Replacements GetReplacements() const override;

private:
    std::string clanName;
    int clanHonour;
    int required;
};

// Its button starts the search for a raid, which is where honour is won.
class NotEnoughHonourReason : public RequirementFailedReason {
public:
    // The threshold is passed in because the checker uses this reason for two of them:
    // honourRequiredToBuy() for a purchase and honourRequired() for training a troop.
    NotEnoughHonourReason(const EntityTemplate& entityTemplate, int honourRequired, UserProfile& profile);

    Replacements GetReplacements() const override;
    void DoAction(int index) override;

    const int honourRequired;

private:
    const EntityTemplate& entityTemplate;
    Ref<UserProfile> profile;
};

// Counts down, and closes by itself once there is energy again.
class NotEnoughEnergyForTerritoryWarReason : public RequirementFailedReason {
public:
    NotEnoughEnergyForTerritoryWarReason(const TerritoryWarTemplate& warTemplate, UserProfile& profile);

    Replacements GetReplacements() const override;
    // The index is ignored, so the same picture is given whichever one is asked for.
    std::string GetImagePath(int) const override { return "s3/OutOfEnergy"; }
    bool ShouldUpdateDialog() const override { return true; }
    bool ShouldHideDialog() const override;

private:
    const TerritoryWarTemplate& warTemplate;
    Ref<UserProfile> profile;
};

// Says where the missing token is to be had, and sells it if it is for sale.
class NoUnlockTokenReason : public RequirementFailedReason {
public:
    enum class UnlockType { Unknown, Map, Contest, Purchase };

    explicit NoUnlockTokenReason(std::string tokenId);

    std::string GetLangPrefix() const override;
    std::string GetReasonString() const override;
    Replacements GetReplacements() const override;
    ButtonOutcome OnButtonClicked(int index) override;
    void DoAction(int index) override;

    const RewardTokenTemplate* Template() const { return tokenTemplate; }
    bool IsTokenPurchasable() const;
    // Kept once it is known.
    UnlockType DetermineUnlockType() const;

private:
    std::string tokenId;
    // Has no initialiser here, so the constructor must set it before a method reads it.
    const RewardTokenTemplate* tokenTemplate;
    // These three are mutable so that const methods can store what the lookup finds. Until then
    // the type is Unknown and both pointers are null.
    mutable UnlockType unlockType = UnlockType::Unknown;
    mutable const NodeTemplate* node = nullptr;
    mutable const ContestTemplate* contest = nullptr;
};

}  // namespace bramble
