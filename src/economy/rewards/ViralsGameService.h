#pragma once

#include "app/GameServiceManager.h"
#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bramble {

struct ViralTemplate;

class IViralAction {
public:
    virtual ~IViralAction() = default;
    virtual bool TryDoAction(const ViralTemplate& viral) = 0;
};

// Offers that reward the player for spreading the game: visiting an address, or sharing a text.
class ViralsGameService : public IGameService {
public:
    using ActionData = std::map<std::string, std::string>;

    static constexpr char VIRAL_REPEATABILITY_ALWAYS[] = "always";
    static constexpr char VIRAL_REPEATABILITY_ONCE[] = "once";
    static constexpr char VIRAL_ACTION_GOTO_URL[] = "url";
    static constexpr char VIRAL_ACTION_SHARE_VIA[] = "share";
    static constexpr char VIRAL_ALL_PLATFORMS_KEY[] = "all";
    static constexpr char VIRAL_ANDROID_PLATFORM_KEY[] = "android";
    static constexpr char VIRAL_IOS_PLATFORM_KEY[] = "ios";
    static constexpr char VIRAL_UNKNOWN_PLATFORM_KEY[] = "unknown";

    void Initialize() override;
    void PostInitialize() override {}
    // The first action of a name stays.
    void RegisterViral(const std::string& actionName, std::unique_ptr<IViralAction> action);
    IViralAction* GetViralActionForViralTemplate(const ViralTemplate& viral) const;

    // Claimed already, and not repeatable.
    static bool IsUsedUp(const ViralTemplate& viral, const UserProfile& profile);
    bool CanUserClaimViral(const UserProfile& profile, const ViralTemplate& viral) const;
    bool HasAvailableVirals() const;

    bool DoViralAction(const ViralTemplate& viral) const;
    // Sent at once: the action may be about to put the game in the background.
    static void ClaimReward(const ViralTemplate& viral);
    static std::optional<Cost> GetRewardFromViralAsCost(const ViralTemplate& viral);

    // What the shop's button does when there is nothing else to choose from.
    void SetDefaultViral(const ViralTemplate* viral) { defaultViral = viral; }
    const ViralTemplate* GetDefaultViral() const { return defaultViral; }

    static std::string GetPlatformKey() { return VIRAL_ANDROID_PLATFORM_KEY; }
    static std::optional<std::string> GetPlatformActionData(const ViralTemplate& viral);
    // "android,keyA,all,keyB". Of two equal platforms the first wins.
    static ActionData ParsePlatformActionData(const ViralTemplate& viral);

private:
    class GotoUrlViralAction;
    class ShareViaViralAction;

    std::map<std::string, std::unique_ptr<IViralAction>> viralActions;
    const ViralTemplate* defaultViral = nullptr;
};

class ClaimViralOfferCommand : public AuditChangeCommand {
public:
    ClaimViralOfferCommand(UserProfile& profile, const ViralTemplate& viralTemplate)
        : profile(profile), viralTemplate(viralTemplate) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    const ViralTemplate& viralTemplate;
};

}  // namespace bramble
