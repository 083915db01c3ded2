/*
 * Declares the refusals tied to buildings, smiths and troop research, all derived from
 * RequirementFailedReason and differing in the hooks they override. Some only supply text, others
 * add a portrait, an action, a button result or a dialog of their own. Templates are held as plain
 * references or pointers, so they must outlive the reason, whereas buildings and the profile are
 * held through Ref.
 */
#pragma once

#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Ref.h"

namespace bramble {

class BuildingTemplate;
class EntityVariationTemplateWrapper;
class TileEntity;
class TroopTemplate;
class UserProfile;

// Refusals that come from what stands in the village, or does not yet.

// No castle level allows another.
class AbsoluteMaxReason : public RequirementFailedReason {
public:
    explicit AbsoluteMaxReason(const BuildingTemplate& building);
    Replacements GetReplacements() const override;

private:
    const BuildingTemplate& building;
};

class MaxLimitOfBuildingTypeReachedReason : public RequirementFailedReason {
public:
    MaxLimitOfBuildingTypeReachedReason(UserProfile& profile, const BuildingTemplate& building, int currentCount,
                                        int reqLevel);

    Replacements GetReplacements() const override;
    const EntityTemplate* GetPortraitTemplate() const override;
    void DoAction(int index) override;

    // The castle level that allows one more.
    const int reqLevel;

private:
    // Not owned; what the player wanted one more of.
    const BuildingTemplate& building;
    // Count given by the caller, used only in the text.
    int currentCount;
    // May be empty, which leaves the reason without a portrait.
    Ref<TileEntity> commandCentre;
};

class TooLowCommandCentreLevelReason : public RequirementFailedReason {
public:
    TooLowCommandCentreLevelReason(int level, UserProfile& profile);

    Replacements GetReplacements() const override;
    const EntityTemplate* GetPortraitTemplate() const override;
    void DoAction(int index) override;

    // Castle level asked for; it fills the text and selects the portrait.
    const int level;

private:
    Ref<UserProfile> profile;
};

class NoFreeCarpenterReason : public RequirementFailedReason {
public:
    NoFreeCarpenterReason() : RequirementFailedReason({.prefix = "NoCarpenter"}) {}
    bool ShowCustomDialog(const RequirementCallbacks& callbacks) override;
};

class BuildingAlreadyBoostedReason : public RequirementFailedReason {
public:
    explicit BuildingAlreadyBoostedReason(TileEntity& entity);
    Replacements GetReplacements() const override;

private:
    // Tested before its name is read, since the building may go while the dialog is open.
    Ref<TileEntity> entity;
};

class NotEnoughLevelForVariationReason : public RequirementFailedReason {
public:
    NotEnoughLevelForVariationReason(TileEntity& entity, const EntityVariationTemplateWrapper& variation);
    NotEnoughLevelForVariationReason(const EntityTemplate* baseTemplate,
                                     const EntityVariationTemplateWrapper& variation);

    Replacements GetReplacements() const override;
    void DoAction(int index) override;

private:
    Ref<TileEntity> entity;  // none for a troop's variation
    // Kept apart from the entity because a troop has no building; may be null, which gives an
    // empty name.
    const EntityTemplate* baseTemplate;
    const EntityVariationTemplateWrapper& variation;
};

// Common base for refusals about a smith's level. The constructor is protected, so it is used only
// through its derived classes.
class SmithLevelReason : public RequirementFailedReason {
public:
    Replacements GetReplacements() const override;

protected:
    SmithLevelReason(const char* prefix, std::string smithType, int level);

private:
    // Own copy, used to build the language key of the smith's name.
    std::string smithType;
    int level;
};

class NoBlacksmithReason : public SmithLevelReason {
public:
    NoBlacksmithReason(std::string smithType, int level);
    void DoAction(int index) override;
};

class TooLowBlacksmithLevelReason : public SmithLevelReason {
public:
    TooLowBlacksmithLevelReason(const std::string& smithType, int level, UserProfile& profile);
    void DoAction(int index) override;

private:
    // The smith found at construction, to be highlighted.
    Ref<TileEntity> smith;
};

// Offers to finish the smith's upgrade for premium.
class RequiredBuildingIsUpgradingReason : public RequirementFailedReason {
public:
    RequiredBuildingIsUpgradingReason(TileEntity& smith, int requiredLevel, UserProfile& profile);

    Replacements GetReplacements() const override;
    ButtonOutcome OnButtonClicked(int index) override;

private:
    Ref<TileEntity> smith;
    // Separate from the Ref, so the text needs no living smith.
    const EntityTemplate& smithTemplate;
    int requiredLevel;
    Ref<UserProfile> profile;
    // Premium price as it stood at construction.
    Cost cost;
};

class TroopNotResearchedReason : public RequirementFailedReason {
public:
    TroopNotResearchedReason(const TroopTemplate& troop, UserProfile& profile);

    Replacements GetReplacements() const override;
    void DoAction(int index) override;

private:
    // Second step of the public constructor: it knows whether a smith exists and can choose the
    // traits by it.
    TroopNotResearchedReason(const TroopTemplate& troop, TileEntity* smith);

    const TroopTemplate& troop;
    // Empty when the player has no smith for this troop, which also means no action.
    Ref<TileEntity> smith;
};

}  // namespace bramble
