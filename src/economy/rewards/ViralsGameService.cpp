/*
 * Decides which viral offers a player may claim, carries out their actions and claims their
 * rewards. Initialize fills a map from action name to handler, and an offer finds its handler
 * through the name in its template. DoViralAction and ClaimReward do not call each other, so the
 * caller has to run both and judge the action's result. A claim runs as an audit change command:
 * it updates the profile, fills the audit record and is then sent with the cached changes.
 */
#include "economy/rewards/ViralsGameService.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/EconomyEvent.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "net/AuditChangeManager.h"
#include "platform/system/Device.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "services/device/DeviceBridge.h"

namespace bramble {
namespace {

// Logs a warning and gives false, so that a failing path can explain itself and return in one
// statement.
template <class... Values>
bool Refuse(const Values&... values) {
    Logger::Warn(ErrorCodeDetails(ErrorCode::VIRALS_GENERAL_ERROR), values...);
    return false;
}

}  // namespace

// The action data is the key of a text, so that each language can have its own address.
class ViralsGameService::GotoUrlViralAction : public IViralAction {
public:
    // True means that a key was found for the platform and the address was handed to the device,
    // not that the page opened.
    bool TryDoAction(const ViralTemplate& viral) override {
        const auto addressKey = GetPlatformActionData(viral);
        if (addressKey) Device::Get().OpenAddress(Lang::GetString(*addressKey));
        return addressKey.has_value();
    }
};

// The share sheet never tells whether anything was sent, so opening it counts.
class ViralsGameService::ShareViaViralAction : public IViralAction {
public:
    bool TryDoAction(const ViralTemplate&) override {
        const std::string subject = Lang::GetString("VRL_SHARE_VIA_SUBJECT_ANDROID");
        const std::string message = Lang::GetString("VRL_SHARE_VIA_MESSAGE_ANDROID");
        // An empty translation of the subject means sharing the message alone.
        if (subject.empty()) {
            TolvariShare::Instance().ShareText(message);
        } else {
            TolvariShare::Instance().ShareText(subject, message);
        }
        return true;
    }
};

void ViralsGameService::Initialize() {
    RegisterViral(VIRAL_ACTION_GOTO_URL, std::make_unique<GotoUrlViralAction>());
    RegisterViral(VIRAL_ACTION_SHARE_VIA, std::make_unique<ShareViaViralAction>());
}

void ViralsGameService::RegisterViral(const std::string& actionName, std::unique_ptr<IViralAction> action) {
    // When the name is taken, try_emplace leaves the map as it was, and the rejected handler is
    // destroyed on return.
    if (viralActions.try_emplace(actionName, std::move(action)).second) return;
    Logger::Error(ErrorCode::VIRALS_GENERAL_ERROR,
                  fmt::format("Couldn't register viral action '{}' as one already existed.", actionName));
}

IViralAction* ViralsGameService::GetViralActionForViralTemplate(const ViralTemplate& viral) const {
    // The map keeps ownership, so callers must not delete the result. An unknown action name gives
    // null.
    const auto* action = FindValue(viralActions, viral.action);
    return action ? action->get() : nullptr;
}

bool ViralsGameService::IsUsedUp(const ViralTemplate& viral, const UserProfile& profile) {
    // Any repeatability other than "always" counts as once, including an empty or unknown word.
    return viral.repeatability != VIRAL_REPEATABILITY_ALWAYS && Contains(profile.claimedVirals, viral.id);
}

bool ViralsGameService::CanUserClaimViral(const UserProfile& profile, const ViralTemplate& viral) const {
    if (IsUsedUp(viral, profile) || viral.hideInShop != 0) return false;
    // Group 0 is open to everyone. An offer for group 2 is refused while the settings say 1.
    if (viral.abGroup != 0 && viral.abGroup != GameManager::gameConfig()->globalSettings().viralOffersAbGroup)
        return false;
    // Checked last, so the log line below appears only for offers that would otherwise be
    // claimable.
    if (GetViralActionForViralTemplate(viral)) return true;
    Logger::Log(
        fmt::format("Cannot claim viral '{}' because viral action '{}' couldn't be found.", viral.id, viral.action));
    return false;
}

bool ViralsGameService::HasAvailableVirals() const {
    UserProfile* profile = GameManager::profile();
    return profile && profile->FindNumberOfAvailableVirals() > 0;
}

// Each refusal is logged with its reason: no action named, no handler for the name, or a handler
// that failed. No reward is given here.
bool ViralsGameService::DoViralAction(const ViralTemplate& viral) const {
    if (viral.action.empty()) return Refuse("Viral action '", viral.id, "' action was null.");
    IViralAction* action = GetViralActionForViralTemplate(viral);
    if (!action) return Refuse("Viral action '", viral.action, "' isn't supported.");
    // Refuse runs only when the action returns false, and its own false becomes the result.
    return action->TryDoAction(viral) || Refuse("Failed to do viral action '", viral.id, "'.");
}

void ViralsGameService::ClaimReward(const ViralTemplate& viral) {
    // Needs a profile, as the pointer is not checked. The command keeps references to the profile
    // and the offer, and runs before either can go away.
    ClaimViralOfferCommand(*GameManager::profile(), viral).execute();
    const auto ignore = [](const BaseResp&) {};
    // Both callbacks are empty, so neither success nor failure of the sending is reported to the
    // caller.
    if (auto* audits = GameManager::instance().AuditChangeManager()) audits->SendCachedAuditChanges(ignore, ignore);
}

std::optional<Cost> ViralsGameService::GetRewardFromViralAsCost(const ViralTemplate& viral) {
    // An offer without a resource has no reward to show, which differs from a reward with an
    // amount of zero.
    if (viral.rewardResource.empty()) return std::nullopt;
    return Cost(viral.rewardAmount, ResourceTypesUtil::ResourceFromString(viral.rewardResource));
}

std::optional<std::string> ViralsGameService::GetPlatformActionData(const ViralTemplate& viral) {
    const ActionData data = ParsePlatformActionData(viral);
    // The platform's own entry goes before the common one. On "android", the data
    // "android,keyA,all,keyB" gives keyA, "ios,keyA,all,keyB" gives keyB, and "ios,keyA" gives
    // nothing but a warning.
    if (const std::string* own = FindValue(data, GetPlatformKey())) return *own;
    if (const std::string* common = FindValue(data, VIRAL_ALL_PLATFORMS_KEY)) return *common;
    Logger::Warn(fmt::format("Couldn't find platform action data for platform '{}' and ViralTemplate action data '{}'.",
                             GetPlatformKey(), viral.actionData));
    return std::nullopt;
}

ViralsGameService::ActionData ViralsGameService::ParsePlatformActionData(const ViralTemplate& viral) {
    if (viral.actionData.empty()) return {};
    const std::vector<std::string> pieces = StringUtils::Split(viral.actionData, ',');
    // One missing piece spoils the whole list, since it is unclear which pair is broken:
    // "android,keyA,all" has three pieces and yields an empty map.
    if (pieces.size() % 2 != 0) {
        Logger::Error(ErrorCode::VIRALS_GENERAL_ERROR,
                      fmt::format("Platform action data from viral template '{}' do not have sufficient elements to be "
                                  "key value pairs.",
                                  viral.id));
        return {};
    }
    ActionData data;
    // Steps over pairs, key first. The even count checked above keeps i + 1 within the list, and
    // emplace does not overwrite an earlier key.
    for (std::size_t i = 0; i < pieces.size(); i += 2) data.emplace(pieces[i], pieces[i + 1]);
    return data;
}

void ClaimViralOfferCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    profile.ClaimViralOffer(&viralTemplate);
    change.type = AuditChangeType::ClaimViralType;
    change.claimViral.Ensure().viralId = viralTemplate.id;
    EconomyEvent("claim_viral_reward").Item(viralTemplate.id).Track();
}

}  // namespace bramble
