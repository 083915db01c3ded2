/*
 * Runs the HUD button for the pack on offer: which pack it stands for, its countdown, and the
 * moments at which the pack opens by itself. The held template and its two optional times are one
 * state, and Hold replaces them together. Start and the profile's unlock event both begin afresh
 * through ResetSpecialOfferButton, which fetches the pack, sets up the button and draws the
 * countdown. From then on FixedStep redraws it and moves on when the pack ends. Presses and
 * automatic openings meet in TryShowSpecialOfferPanel.
 */
#include "economy/screens/rewards/StarterPackUIManager.h"

#include "app/GameManager.h"
#include "economy/screens/rewards/StarterPackPanel.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

void Track(const char* event, const char* idParameter, const InAppPurchaseTemplate& pack) {
    Analytics::TrackEvent(event, {{idParameter, pack.id}, {"local_currency", pack.USDAmount}});
}

// Only the current panel is asked, and an empty PurchaseTemplateId never matches, even if the
// pack's id is empty too.
bool IsShowing(const InAppPurchaseTemplate& pack) {
    const auto* panel = RootUI::HasPanels() ? dynamic_cast<StarterPackPanel*>(RootUI::GetCurrentPanel()) : nullptr;
    return panel && !panel->PurchaseTemplateId.empty() && panel->PurchaseTemplateId == pack.id;
}

}  // namespace

BRAMBLE_COMPONENT(StarterPackUIManager);

void StarterPackUIManager::Describe(ComponentType<StarterPackUIManager>& type) {
    type.Field("SpecialOfferButton", &StarterPackUIManager::SpecialOfferButton);
    type.Field("SpecialOfferCountdown", &StarterPackUIManager::SpecialOfferCountdown);
    type.Field("SpecialOfferName", &StarterPackUIManager::SpecialOfferName);
    type.Field("SpecialOfferImage", &StarterPackUIManager::SpecialOfferImage);
    type.Field("SpecialOfferUIButton", &StarterPackUIManager::SpecialOfferUIButton);
}

void StarterPackUIManager::Start() {
    userProfile = GameManager::profile();
    if (userProfile) userProfile->OnUnlockStarterPack.Add(this, [this] { ResetSpecialOfferButton(); });
    // Hidden first, because SetSpecialOfferTemplate only ever switches it on.
    UIUtils::SetActiveIfExists(SpecialOfferUIButton, false);
    ResetSpecialOfferButton();
}

void StarterPackUIManager::FixedStep() {
    // The counter starts at 0, so the first step takes it to -0.1 and updates at once. After that
    // it is set back to 1, which gives one update in ten steps.
    labelUpdateRemaining -= 0.1f;
    if (labelUpdateRemaining > 0) return;
    labelUpdateRemaining = LabelUpdateDelay;
    UpdateSpecialOfferButton();
}

const InAppPurchaseTemplate* StarterPackUIManager::GetSpecialOfferTemplate(UserProfile* profile) {
    if (!profile) profile = GameManager::profile();
    return profile ? profile->GetActivePackTemplate() : nullptr;
}

// The times belong to the pack that was held before. SetUpValidAndExpiryTimes leaves a validUntil
// that is set alone, so without the reset a new pack would run on the old one's clock.
void StarterPackUIManager::Hold(const InAppPurchaseTemplate* pack) {
    specialOfferTemplate = pack;
    validUntil.reset();
    expiryPopAt.reset();
}

void StarterPackUIManager::ResetSpecialOfferButton() {
    Hold(nullptr);
    StartSpecialOfferButton();
}

// The order counts: the fetch decides what the check shows, and the countdown needs a pack to read
// its times from.
void StarterPackUIManager::StartSpecialOfferButton() {
    SetSpecialOfferTemplate();
    CheckSpecialOfferTemplate();
    UpdateSpecialOfferButton();
}

void StarterPackUIManager::SetSpecialOfferTemplate() {
    if (specialOfferTemplate) return;
    specialOfferTemplate = GetSpecialOfferTemplate(userProfile.Get());
    Logger::DebugCh(LogChannels::UI,
                    "specialOfferTemplate is now '" + (specialOfferTemplate ? specialOfferTemplate->id : "") + "'.");
    if (!specialOfferTemplate) return;
    Logger::DebugCh(LogChannels::UI, "SpecialOfferUIButton SetActive true");
    UIUtils::SetActiveIfExists(SpecialOfferUIButton, true);
}

void StarterPackUIManager::CheckSpecialOfferTemplate() {
    if (!SpecialOfferButton) return;
    SpecialOfferButton->node().SetActive(specialOfferTemplate != nullptr);
    if (!specialOfferTemplate) return SpecialOfferButton->StopShine();

    const InAppPurchaseTemplate& pack = *specialOfferTemplate;
    UIUtils::SetSprite(SpecialOfferImage, pack.starterPackIcon);
    SpecialOfferButton->AddShine();
    Track("starter_pack_seen_on_hud", "starter_pack_id", pack);
    if (!userProfile || !userProfile->PackWasUnlockedThisSession(pack)) return;
    // The mark goes before the panel opens, so that a later check of the same pack does not open
    // it again. It is used up even if the pack shows already and the call below returns false.
    userProfile->ResetUnlockedThisSession(pack);
    TryShowSpecialOfferPanel(&pack, false);
}

// Needs a pack and a profile, which UpdateSpecialOfferButton has checked. The times are read once
// for each held pack, then kept until Hold clears them.
void StarterPackUIManager::SetUpValidAndExpiryTimes() {
    if (validUntil) return;
    validUntil = userProfile->GetTimePackValidUntil(*specialOfferTemplate);
    // The two are equal once the pop-up has shown.
    const DateTime pop = userProfile->GetTimeUntilPackPop(*specialOfferTemplate);
    // With an end at 12:00 and a pop-up time of 11:00, the pack is due to open at 11:00. If both
    // are 12:00, nothing is left to open and expiryPopAt stays empty.
    if (!expiryPopAt && pop != *validUntil) expiryPopAt = pop;
}

void StarterPackUIManager::UpdateSpecialOfferButton() {
    if (!specialOfferTemplate || !userProfile) return;
    SetUpValidAndExpiryTimes();
    const DateTime now = ServerTime::Now();
    // A pack that ends at this very moment counts as ended, so the countdown below gets a span
    // above zero.
    if (*validUntil <= now) return MoveOnToNextOffer();

    UIUtils::SetText(SpecialOfferCountdown, DateUtils::GetHMSTimeDigitString(*validUntil - now));
    if (!expiryPopAt || *expiryPopAt > now) return;
    // Without this the next update would find the same time passed and try to open the pack again.
    // The profile is told as well, because the times are read from it anew after a Hold.
    expiryPopAt.reset();
    userProfile->UpdatePackPopUpTime(*specialOfferTemplate);
    TryShowSpecialOfferPanel(specialOfferTemplate, false);
}

void StarterPackUIManager::MoveOnToNextOffer() {
    Logger::WarnCh(LogChannels::UI, "Special offer '" + specialOfferTemplate->id + "' expired. Updating button.");
    if (!SpecialOfferButton) return;
    // Hold also empties the times, so the next update reads those of the new pack. If no pack
    // follows, the button is hidden and later updates end at their first check.
    Hold(GetSpecialOfferTemplate(userProfile.Get()));
    SpecialOfferButton->node().SetActive(specialOfferTemplate != nullptr);
    // Else the button would show the next pack with the icon of the one that ended.
    if (specialOfferTemplate) UIUtils::SetSprite(SpecialOfferImage, specialOfferTemplate->starterPackIcon);
}

// The refusals come before the tracking, so a call that opens nothing leaves no event. A press and
// an automatic opening differ in the event's name and in the key that carries the id.
bool StarterPackUIManager::TryShowSpecialOfferPanel(const InAppPurchaseTemplate* pack, bool userDriven) {
    if (!pack) pack = GetSpecialOfferTemplate();
    if (!pack || IsShowing(*pack)) return false;
    userDriven ? Track("starter_pack_opened", "starter_pack_id", *pack)
               : Track("IAP.BundleTriggered", "purchase_id", *pack);
    StarterPackPanel::Show(*pack);
    return true;
}

void StarterPackUIManager::SpecialOfferClicked() {
    // If no pack is held, the null makes TryShowSpecialOfferPanel ask the profile once more before
    // the player is told that the offer is gone.
    if (TryShowSpecialOfferPanel(specialOfferTemplate, true) || !SpecialOfferButton) return;
    BasicDialog::Show(Lang::GetString("OfferNoLongerAvailable"));
    SpecialOfferButton->node().SetActive(false);
}

}  // namespace bramble
