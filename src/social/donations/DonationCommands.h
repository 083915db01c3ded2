#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"

#include <memory>
#include <string>

namespace bramble {

class EntityVariationTemplateWrapper;
class FeedTroopRequestItem;
class TroopTemplate;

/// Adds nothing to the feed: the request comes back from the server like anybody else's.
class RequestTroopsCommand : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

/// Pays to end the wait between two requests.
class SkipTroopRequestCommand : public AuditChangeCommand {
public:
    SkipTroopRequestCommand(UserProfile& userProfile, Cost cost) : userProfile(userProfile), cost(cost) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    UserProfile& userProfile;
    Cost cost;
};

struct SkipTroopRequestAlgorithm {
    static int GetCostToSkipCurrentTroopRequestTime(const UserProfile& profile);
};

/// One troop on its way to a clan mate. It holds ids, since the server's answer may come after a change of content.
struct TroopGift {
    TroopGift(std::shared_ptr<FeedTroopRequestItem> request, const TroopTemplate& troop,
              const EntityVariationTemplateWrapper* variation);
    /// Moves the troop from the player's army to the request, and credits the player.
    void Give() const;

    std::shared_ptr<FeedTroopRequestItem> troopRequest;
    std::string troopId;
    std::string variationId;
};

/// Donates at once.
class DonateTroopCommand : public AuditChangeCommand {
public:
    DonateTroopCommand(std::shared_ptr<FeedTroopRequestItem> request, const TroopTemplate& troop,
                       const EntityVariationTemplateWrapper* variation)
        : gift(std::move(request), troop, variation) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    bool HasTroopValidation() const override { return true; }

    TroopGift gift;
};

/// Donates a troop that is tagged `rpcDonate`, once the server accepts it. The donation takes effect here, before the
/// success callback, whether or not the panel that asked is still open.
class DonateTroopRpcCommand : public RpcCommand {
public:
    DonateTroopRpcCommand(std::shared_ptr<FeedTroopRequestItem> request, const TroopTemplate& troop,
                          const EntityVariationTemplateWrapper* variation)
        : gift(std::move(request), troop, variation) {}
    BaseReq buildReq() override;
    /// The key of the text that explains the answer; null when the troop was accepted.
    static const char* RefusalTextKey(const BaseResp& envelope);

private:
    void onResponseSuccess(const BaseResp& envelope) override;

    TroopGift gift;
};

}  // namespace bramble
