/*
 * Implements the shop's cards for resources, shields, reward tokens and viral offers. A setter
 * stores what the card sells and calls Refresh, which fills it in. Shields and tokens then take
 * the same path: OnClick checks the requirements, AskToBuy puts the price to the player through
 * Confirm, and PurchaseAtOnce carries out the command behind a loading panel. They keep the price
 * in cost from the refresh to the purchase. Resources are handed to BuyResourceHelper, and viral
 * offers go through ViralsGameService, which may be absent.
 */
#include "economy/screens/shop/ShopOffers.h"

#include "app/GameManager.h"
#include "app/screens/LoadingPanel.h"
#include "economy/costs/BuyResource.h"
#include "economy/costs/PriceAlgorithms.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/rewards/ViralsGameService.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/shop/ShopCommands.h"
#include "foundation/DateUtils.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "net/AuditChangeManager.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Upper and lower case make no difference: "Liquid" and "LIQUID" both give Liquid. A currency that
// is neither liquid nor solid, an empty one included, is priced in Premium.
Cost PriceOf(const ShieldTemplate& shield) {
    const std::string currency = StringUtils::ToLower(shield.currency);
    if (currency == "liquid") return {shield.amount, ResourceTypes::Liquid};
    return {shield.amount, currency == "solid" ? ResourceTypes::Solid : ResourceTypes::Premium};
}

// The warning does not replace the check: null still goes back to the caller, which has to deal
// with it.
ViralsGameService* ViralsOrWarn(const char* what) {
    auto* service = GameServiceManager::GetService<ViralsGameService>();
    if (!service)
        Logger::WarnCh(LogChannels::Virals, fmt::format("Couldn't set viral {} as there is no viral service.", what));
    return service;
}

}  // namespace

BRAMBLE_COMPONENT(ShopOffer);

void ShopOffer::Describe(ComponentType<ShopOffer>& type) { type.Field("ImageWithPath", &ShopOffer::ImageWithPath); }

// The prefix picks the button texts, so "BuyShieldConfirm" needs the keys "BuyShieldConfirmOK" and
// "BuyShieldConfirmCancel". The action is moved into the callback because the answer may come
// after this call has returned. If the player declines, nothing runs.
void ShopOffer::Confirm(const std::string& question, const std::string& keyPrefix, Action onAgreed) const {
    BasicDialog::Show(question, Lang::GetString(keyPrefix + "OK"), Lang::GetString(keyPrefix + "Cancel"),
                      Guarded(this, [onAgreed = std::move(onAgreed)](bool ok) {
                          if (ok) onAgreed();
                      }));
}

// The command is carried out here first and the cached changes are sent afterwards, so the shop
// closes without waiting for the answer. Nothing after ClosePanel touches the card, and it should
// stay so, since closing the shop may end it.
void ShopOffer::PurchaseAtOnce(const std::string& loadingKey, AuditChangeCommand&& purchase) const {
    LoadingPanel::Show(Lang::GetString(loadingKey));
    purchase.execute();
    ClosePanel();
    const auto hide = [](const BaseResp&) { LoadingPanel::Hide(); };
    AuditChangeManager* audits = GameManager::instance().AuditChangeManager();
    // Both callbacks hide the loading panel. If there is no manager, or it returns false, the
    // panel is hidden here, as it would otherwise stay up.
    if (!audits || !audits->SendCachedAuditChanges(hide, hide)) LoadingPanel::Hide();
}

// ---- Resources ----

BRAMBLE_COMPONENT(ShopItemResource);

void ShopItemResource::Describe(ComponentType<ShopItemResource>& type) {
    type.Field("AtlasPathPrefix", &ShopItemResource::AtlasPathPrefix);
    type.Field("CurrencyLabel", &ShopItemResource::CurrencyLabel);
    type.Field("CoinBackground", &ShopItemResource::CoinBackground);
    type.Field("EssenceBackground", &ShopItemResource::EssenceBackground);
}

void ShopItemResource::SetCurrencyPurchase(ResourceTypes resource, float share, int tier) {
    buyResource = resource;
    buyPercent = share;
    buyTier = tier;
    Refresh();
}

Cost ShopItemResource::AmountToBuy() const {
    const int missing = GameManager::currentProfile().GetAmountOfResourceRequiredToFillStorage(buyResource);
    // The share is taken of what is missing, not of the whole storage, and halves go to the even
    // number: half of 5 gives 2, half of 7 gives 4. The minimum matters for big amounts, where a
    // float is coarse: 16,777,219 becomes 16,777,220, and a share of 1 would overfill the storage
    // by one.
    return {std::min(missing, RoundHalfEvenToInt(static_cast<float>(missing) * buyPercent)), buyResource};
}

void ShopItemResource::Refresh() {
    const bool liquid = buyResource == ResourceTypes::Liquid;
    // One key serves as node name, title and end of the image path: Liquid at tier 2 gives
    // "FillLiquid2". Resources other than Liquid take the "FillSolid" keys.
    const std::string key = (liquid ? "FillLiquid" : "FillSolid") + std::to_string(buyTier);
    const Cost amount = AmountToBuy();
    node().name = key;
    UIUtils::SetKey(label, key);
    CurrencyLabel->SetCost(amount);
    buyButton->SetCostUnchecked(
        Cost(BuyResourceAlgorithm::GetCostToBuyResource(buyResource, amount.amount), ResourceTypes::Premium));
    SetCrossBannerTexts({});
    UIUtils::SetImage(ImageWithPath, AtlasPathPrefix + key);
    UIUtils::SetActiveIfExists(EssenceBackground, liquid);
    UIUtils::SetActiveIfExists(CoinBackground, buyResource == ResourceTypes::Solid);
}

void ShopItemResource::OnClick() {
    // Worked out again, because the storage may have filled up since the last Refresh.
    const Cost amount = AmountToBuy();
    // Nothing to sell: the storage is full, or the share rounds to 0, as a quarter of 1 does.
    if (amount.amount < 1) return;
    // The label for analytics holds the share as it is, not multiplied by 100.
    BuyResourceHelper::ShowExactBuyResourceUI(GameManager::currentProfile(), amount,
                                              PurchaseAnalyticContext::BuyResource,
                                              NumberFormat::General(buyPercent) + "_percent");
}

// ---- Shields ----

BRAMBLE_COMPONENT(ShopItemShield);

void ShopItemShield::SetTemplate(const ShieldTemplate& shield) {
    shieldTemplate = &shield;
    node().name = shield.id;
    Refresh();
}

void ShopItemShield::Refresh() {
    UIUtils::SetKey(label, shieldTemplate->nameKey);
    UIUtils::SetKey(descLabel, shieldTemplate->descKey);
    // Kept so that the check, the question and the command all use the price that stands on the
    // button.
    cost = PriceOf(*shieldTemplate);
    // The button gets no requirement result here; whether the player can buy the shield is checked
    // on the press.
    buyButton->SetCostUnchecked(cost);
    UIUtils::SetActiveIfExists(buyButton->costLabel, true);
    UIUtils::SetImage(ImageWithPath, shieldTemplate->spriteName);
    UpdateCooldown();
}

// Can be called apart from Refresh, hence its own check for a template.
void ShopItemShield::UpdateCooldown() {
    if (!shieldTemplate) return;
    const TimeSpan wait = GameManager::currentProfile().GetTimeUntilCanBuyShield(*shieldTemplate);
    // A wait of exactly zero already counts as ready.
    const bool ready = wait <= TimeSpan::Zero();
    ToggleEnabled(ready);
    UIUtils::SetActiveIfExists(descLabel, ready);
    // The line break splits the text into the banner's two lines. No level is passed, so the
    // remaining time lands in the ordinary bottom label.
    SetCrossBannerTexts(
        ready ? "" : Lang::GetString("ShieldCooldown") + "\n" + DateUtils::CreateFriendlyTimeSpanString(wait));
}

void ShopItemShield::OnClick() {
    const auto check = [this](UserProfile& player) {
        return RequirementChecker::CanBuyShield(player, *shieldTemplate, cost);
    };
    RequirementFlow::TryOperation(PlayerCheck(this, check), [this] { AskToBuy(); });
}

void ShopItemShield::AskToBuy() {
    const Replacements values{{"shield", Lang::GetString(shieldTemplate->nameKey)}, {"price", cost.GetLocalString()}};
    Confirm(Lang::GetString("BuyShieldConfirm", values), "BuyShieldConfirm", [this] {
        // The command is built only once the player has agreed, so it gets the profile that is
        // current then, not the one from when the question was put.
        PurchaseAtOnce("PurchaseShieldLoading", BuyShieldCommand(GameManager::currentProfile(), *shieldTemplate, cost));
    });
}

// ---- Tokens ----

BRAMBLE_COMPONENT(ShopItemToken);

void ShopItemToken::SetTemplate(const RewardTokenTemplate& token) {
    template_ = &token;
    node().name = token.id;
    Refresh();
}

void ShopItemToken::Refresh() {
    UIUtils::SetKey(label, template_->shopNameKey);
    UIUtils::SetKey(descLabel, template_->shopDescKey);
    // The price comes from the command that later carries out the purchase, so there is one rule
    // for both.
    cost = BuyTokenCommand::PriceOf(*template_);
    buyButton->SetCostAndReqResult(cost, RequirementChecker::CanPayCost(GameManager::currentProfile(), cost), false);
    UIUtils::SetActiveIfExists(buyButton->costLabel, true);
    // Comes after the cost is set, so that an affordable price cannot enable the button again for
    // a token the player already has.
    if (GameManager::currentProfile().HasRewardToken(template_->id)) buyButton->SetDisabled();
    UIUtils::SetImage(ImageWithPath, template_->shopImage);
}

void ShopItemToken::OnClick() {
    RequirementFlow::TryOperation(RequirementChecker::PriceCheck(GameManager::currentProfile(), cost),
                                  Guarded(this, [this] { AskToBuy(); }));
}

void ShopItemToken::AskToBuy() {
    Confirm(Lang::GetString(template_->shopConfirmKey, {{"price", cost.GetLocalString()}}), "BuyTokenConfirm", [this] {
        PurchaseAtOnce("PurchaseTokenLoading", BuyTokenCommand(GameManager::currentProfile(), *template_, cost));
    });
}

// ---- Shared links ----

BRAMBLE_COMPONENT(ShopItemViral);

void ShopItemViral::Describe(ComponentType<ShopItemViral>& type) {
    type.Field("RewardLabel", &ShopItemViral::RewardLabel);
    type.Field("ViralButton", &ShopItemViral::ViralButton);
}

void ShopItemViral::SetTemplate(const ViralTemplate& viral) {
    viralTemplate = &viral;
    node().name = viral.id;
    Refresh();
}

std::string ShopItemViral::ViralId() const { return viralTemplate ? std::string(viralTemplate->id) : std::string(); }

void ShopItemViral::Refresh() {
    if (!viralTemplate) return;
    UIUtils::SetKey(label, viralTemplate->nameKey);
    UIUtils::SetKey(descLabel, viralTemplate->descKey);
    ShowReward();
    // A viral offer without a button text leaves the button as it is, its enabled state included.
    if (ViralButton && !viralTemplate->buttonKey.empty()) {
        ViralButton->SetText(viralTemplate->buttonKey, true);
        UpdateAvailability();
    }
    UIUtils::SetImage(ImageWithPath, viralTemplate->spriteName);
    SetCrossBannerTexts({});
}

void ShopItemViral::ShowReward() {
    if (!RewardLabel) return;
    // The service is only tested for presence, as the lookup itself is static. Without a service,
    // or without a reward that can be written as a cost, the label is hidden.
    const auto reward =
        ViralsOrWarn("cost") ? ViralsGameService::GetRewardFromViralAsCost(*viralTemplate) : std::nullopt;
    RewardLabel->node().SetActive(reward.has_value());
    RewardLabel->SetCost(reward);
}

void ShopItemViral::UpdateAvailability() {
    const ViralsGameService* service = ViralsOrWarn("availability");
    if (ViralButton)
        ViralButton->SetEnabled(service && service->CanUserClaimViral(GameManager::currentProfile(), *viralTemplate));
}

void ShopItemViral::OnClick() {
    const auto check = [this](UserProfile& player) {
        return RequirementChecker::CanClaimViral(player, *viralTemplate);
    };
    const auto note = [](const char* what) {
        // Only the pointer is captured. That is enough for string literals, which live as long as
        // the program; a temporary string would not do.
        return [what] { Logger::DebugCh(LogChannels::Virals, "Viral claim ", what); };
    };
    // Leaving the dialog, refreshing and cancelling are merely logged; only a passed check leads
    // on to Claim.
    RequirementFlow::TryOperation(
        PlayerCheck(this, check), note("broken off"), note("refreshed"), [this] { Claim(); }, note("cancelled"));
}

void ShopItemViral::Claim() {
    const auto* service = GameServiceManager::GetService<ViralsGameService>();
    // The action comes before the reward: if it returns false, nothing is claimed and the button
    // stays as it was.
    if (!service || !service->DoViralAction(*viralTemplate)) return;
    // A reward that can be shown as a cost is claimed later, when the thank-you dialog is
    // answered. Other offers have nothing to show and are claimed at once.
    if (ViralsGameService::GetRewardFromViralAsCost(*viralTemplate)) {
        StartRoutine(ThankAndReward());
    } else {
        ViralsGameService::ClaimReward(*viralTemplate);
    }
    // On the path with the dialog the reward is not claimed yet at this point, so ThankAndReward
    // refreshes the card again afterwards.
    UpdateAvailability();
}

// It runs on the item, so the dialog that covers the shop also ends the routine of a second press.
Routine ShopItemViral::ThankAndReward() {
    co_await WaitSeconds(1);
    BasicDialog::ShowOnTop(Lang::GetString("TEXT_CLAIM_VIRAL_OFFER_DIALOGUE_MESSAGE"),
                           Lang::GetString("TEXT_CLAIM_VIRAL_OFFER_DIALOGUE_BUTTON"), Guarded(this, [this](bool) {
                               // The dialog's answer is ignored, so the reward is claimed however
                               // it is given. Refresh follows the claim so that the button
                               // reflects the new state.
                               ViralsGameService::ClaimReward(*viralTemplate);
                               Refresh();
                           }));
}

}  // namespace bramble
