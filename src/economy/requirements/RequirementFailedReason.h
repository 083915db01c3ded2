#pragma once

#include "economy/Cost.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/Replacements.h"

#include <optional>
#include <string>

namespace bramble {

class EntityTemplate;

// What a press on one of the dialog's action buttons means. Neither flag closes it as cancelled.
struct ButtonOutcome {
    bool shouldBreak = false;    // the player is sent elsewhere
    bool shouldSucceed = false;  // the requirement may now be met
};

// The fixed facts about one kind of failure; most reasons are little more than a row of these.
struct ReasonTraits {
    static constexpr const char* kOneButton = "UI/ReqNotMetOneButton";
    static constexpr const char* kWithImage = "UI/ReqNotMetWithImage";
    static constexpr const char* kWithCost = "UI/ReqNotMetWithCost";

    const char* prefix = "ReqNotMet";
    const char* viewAsset = "UI/ReqNotMetDialog";
    bool breaks = false;
    bool cancelButton = true;
    bool overwritesButtonText = true;
    bool costRelated = false;
    bool popup = true;
    bool messageOnly = false;
};

// Why an action was refused, with all that a dialog or a button needs to say so. Texts are the prefix followed by
// "Long", "Short" or "Button".
class RequirementFailedReason {
public:
    static constexpr int kButtonCount = 3;

    explicit RequirementFailedReason(const ReasonTraits& traits = {}) : traits(traits) {}
    virtual ~RequirementFailedReason() = default;

    virtual std::string GetLangPrefix() const { return traits.prefix; }
    virtual Replacements GetReplacements() const { return {}; }
    virtual std::string GetReasonString() const { return GetText("Long"); }
    std::string GetShortReasonString() const { return GetText("Short"); }
    std::string GetButtonString(int index) const;
    std::string GetText(const std::string& keySuffix) const;

    // For a button that is gated by this reason. Without a popup it is disabled.
    bool HasPopup() const { return traits.popup; }
    bool OverwritesButtonText() const { return traits.overwritesButtonText; }
    // Only resources are lacking, so panels still count the item as available.
    bool IsCostRelated() const { return traits.costRelated; }

    // True when the reason showed something else in place of the standard dialog.
    virtual bool ShowCustomDialog(const RequirementCallbacks&) { return false; }
    std::string GetViewAssetName() const { return traits.viewAsset; }
    // The dialog hides button 0 and the cancel button: there is nothing to offer.
    bool IsMessageOnly() const { return traits.messageOnly; }
    bool ShouldHaveCancelButton() const { return traits.cancelButton; }
    virtual bool ShouldHaveOkButton(int index) const { return index == 0; }
    virtual Cost GetButtonCost(int /*index*/) const { return {0, ResourceTypes::Premium}; }
    virtual const EntityTemplate* GetPortraitTemplate() const { return nullptr; }
    // Empty for no image.
    virtual std::string GetImagePath(int /*index*/) const { return {}; }
    // The extended dialog asks these every frame.
    virtual bool ShouldUpdateDialog() const { return false; }
    virtual bool ShouldHideDialog() const { return false; }

    virtual ButtonOutcome OnButtonClicked(int /*index*/) { return {.shouldBreak = traits.breaks}; }
    // Runs after the dialog has closed.
    virtual void DoAction(int /*index*/) {}

private:
    ReasonTraits traits;
};

}  // namespace bramble
