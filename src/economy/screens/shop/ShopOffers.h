#pragma once

#include "economy/Cost.h"
#include "economy/screens/shop/ShopItem.h"

namespace bramble {

class AuditChangeCommand;
struct RewardTokenTemplate;
struct ShieldTemplate;
struct ViralTemplate;

/// An item that is no building, and so has a picture instead of a portrait.
class ShopOffer : public ShopItem {
public:
    static void Describe(ComponentType<ShopOffer>& type);

protected:
    /// Asks with the buttons `keyPrefix` + "OK" and + "Cancel".
    void Confirm(const std::string& question, const std::string& keyPrefix, Action onAgreed) const;
    /// Closes the shop, and holds the player behind the loading panel until the server has the purchase.
    void PurchaseAtOnce(const std::string& loadingKey, AuditChangeCommand&& purchase) const;

    Ref<UIImageWithPathSymbol> ImageWithPath;
};

/// Fills a share of what the storages lack.
class ShopItemResource : public ShopOffer {
public:
    static void Describe(ComponentType<ShopItemResource>& type);

    void SetCurrencyPurchase(ResourceTypes resource, float share, int tier);
    void Refresh() override;
    void OnClick() override;

    ResourceTypes buyResource = ResourceTypes::Solid;

private:
    Cost AmountToBuy() const;

    std::string AtlasPathPrefix;
    float buyPercent = 1;
    int buyTier = 0;
    Ref<CurrencyLabelSymbol> CurrencyLabel;
    Ref<Node> CoinBackground, EssenceBackground;
};

class ShopItemShield : public ShopOffer {
public:
    void SetTemplate(const ShieldTemplate& shield);
    void Refresh() override;
    void OnClick() override;

protected:
    void FrameStep() override { UpdateCooldown(); }

private:
    void UpdateCooldown();
    void AskToBuy();

    const ShieldTemplate* shieldTemplate = nullptr;
    Cost cost;
};

class ShopItemToken : public ShopOffer {
public:
    void SetTemplate(const RewardTokenTemplate& token);
    const RewardTokenTemplate* GetTokenTemplate() const { return template_; }
    void Refresh() override;
    void OnClick() override;

private:
    void AskToBuy();

    const RewardTokenTemplate* template_ = nullptr;
    Cost cost;
};

/// A reward for spreading the word.
class ShopItemViral : public ShopOffer {
public:
    static void Describe(ComponentType<ShopItemViral>& type);

    void SetTemplate(const ViralTemplate& viral);
    /// Empty without an offer.
    std::string ViralId() const;
    void Refresh() override;
    void OnClick() override;

private:
    void ShowReward();
    void UpdateAvailability();
    void Claim();
    Routine ThankAndReward();

    Ref<CurrencyLabelSymbol> RewardLabel;
    Ref<SimpleButtonSymbol> ViralButton;
    const ViralTemplate* viralTemplate = nullptr;
};

}  // namespace bramble
