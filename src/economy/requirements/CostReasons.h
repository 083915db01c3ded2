#pragma once

#include "economy/costs/PurchaseAnalyticContext.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Ref.h"

namespace bramble {

class TroopTemplate;
class UserProfile;

// The player holds less than a price.
class ShortfallReason : public RequirementFailedReason {
public:
    // "resource", "cost", "needed" and "have".
    Replacements GetReplacements() const override;

protected:
    ShortfallReason(ReasonTraits traits, Cost cost, UserProfile& profile);

    Cost GetHeld() const;
    Cost GetMissing() const;

    Cost cost;
    Ref<UserProfile> profile;
};

// The mines hold enough to cover it.
class CantAffordCostButCanHarvestReason : public ShortfallReason {
public:
    CantAffordCostButCanHarvestReason(Cost cost, UserProfile& profile);
    void DoAction(int index) override;
};

class CantAffordGasCostReason : public ShortfallReason {
public:
    CantAffordGasCostReason(Cost cost, UserProfile& profile);
};

class CantAffordPurchaseableGasCostReason : public ShortfallReason {
public:
    CantAffordPurchaseableGasCostReason(Cost cost, UserProfile& profile);
    void DoAction(int index) override;
};

class CantAffordGoldCostReason : public ShortfallReason {
public:
    CantAffordGoldCostReason(Cost cost, UserProfile& profile);
    bool ShouldHaveOkButton(int) const override { return false; }
};

class CantAffordPremiumCostReason : public ShortfallReason {
public:
    CantAffordPremiumCostReason(Cost cost, UserProfile& profile);
};

// A shortfall whose three buttons sell ever larger multiples of the price for premium.
class ResourceOfferReason : public ShortfallReason {
public:
    Replacements GetReplacements() const override;
    Cost GetButtonCost(int index) const override;

    virtual int GetQuantityForIndex(int index) const = 0;
    virtual Cost GetCostForIndex(int index) const;
    // How many times the price fits into the storages.
    int GetMaxBuildable() const;

protected:
    ResourceOfferReason(const ReasonTraits& traits, Cost cost, UserProfile& profile, PurchaseAnalyticContext context,
                        std::string item);

    // Only what the storages hold is sold.
    bool IsForSale() const;

    PurchaseAnalyticContext context;
    std::string item;
};

// Buys the missing amount on the spot, or with extras 1, 5 or 10 times the price.
class CantAffordCostReason : public ResourceOfferReason {
public:
    CantAffordCostReason(Cost cost, UserProfile& profile, bool includeExtras, PurchaseAnalyticContext context,
                         std::string item);

    Replacements GetReplacements() const override;
    int GetQuantityForIndex(int index) const override;
    Cost GetCostForIndex(int index) const override;
    bool ShouldHaveOkButton(int index) const override;
    ButtonOutcome OnButtonClicked(int index) override;

private:
    bool includeExtras;
};

// Opens the purchase panel with enough for 1, 10 or 50 troops.
class CantAffordCostForTroopReason : public ResourceOfferReason {
public:
    CantAffordCostForTroopReason(Cost cost, UserProfile& profile, const TroopTemplate& troop,
                                 PurchaseAnalyticContext context, std::string item);

    Replacements GetReplacements() const override;
    int GetQuantityForIndex(int index) const override;
    bool ShouldHaveOkButton(int index) const override;
    std::string GetImagePath(int index) const override;
    ButtonOutcome OnButtonClicked(int index) override;

private:
    const TroopTemplate& troop;
};

// The price is more than the storages can hold at all.
class NotEnoughResourceStorageReason : public RequirementFailedReason {
public:
    NotEnoughResourceStorageReason(Cost cost, UserProfile& profile);

    Replacements GetReplacements() const override;
    const EntityTemplate* GetPortraitTemplate() const override;
    void DoAction(int index) override;

private:
    Cost cost;
    Ref<UserProfile> profile;
};

}  // namespace bramble
