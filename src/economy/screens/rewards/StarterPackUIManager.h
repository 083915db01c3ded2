#pragma once

#include <optional>

#include "foundation/DateTime.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

struct InAppPurchaseTemplate;

/// The HUD's button for the pack on offer. It opens the pack by itself when it is new, and once more before it ends.
class StarterPackUIManager : public Component {
public:
    static constexpr float LabelUpdateDelay = 1;

    static void Describe(ComponentType<StarterPackUIManager>& type);
    /// Of the logged-in player unless another is given. Asking may unlock one.
    static const InAppPurchaseTemplate* GetSpecialOfferTemplate(UserProfile* profile = nullptr);
    /// Null stands for the pack on offer. False when there is none, or it shows already.
    static bool TryShowSpecialOfferPanel(const InAppPurchaseTemplate* pack, bool userDriven);

    void ResetSpecialOfferButton();
    /// The same, but a pack that is shown stays.
    void StartSpecialOfferButton();
    /// The HUD forwards the button's press here, once its own guard lets it through.
    void SpecialOfferClicked();

protected:
    void Start() override;
    void FixedStep() override;

private:
    void Hold(const InAppPurchaseTemplate* pack);
    void SetSpecialOfferTemplate();
    void CheckSpecialOfferTemplate();
    void UpdateSpecialOfferButton();
    void SetUpValidAndExpiryTimes();
    void MoveOnToNextOffer();

    Ref<SimpleButtonSymbol> SpecialOfferButton;
    Ref<LabelWidget> SpecialOfferCountdown, SpecialOfferName;
    Ref<SpriteWidget> SpecialOfferImage;
    Ref<ButtonWidget> SpecialOfferUIButton;

    const InAppPurchaseTemplate* specialOfferTemplate = nullptr;
    std::optional<DateTime> validUntil, expiryPopAt;
    Ref<UserProfile> userProfile;
    /// A float on purpose: it runs out in ten steps, where a double takes eleven.
    float labelUpdateRemaining = 0;
};

}  // namespace bramble
