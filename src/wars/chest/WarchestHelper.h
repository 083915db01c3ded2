#pragma once

#include <cstdint>

#include "economy/Cost.h"
#include "net/RpcCommand.h"

namespace bramble {

/// The war chest of the player's clan: its own, or during a territory war the one that it carried in.
struct WarchestHelper {
    static std::int64_t GetMyWarchest(ResourceTypes resource);
    static std::int64_t GetMyWarchestCap(ResourceTypes resource);
    /// Only during a territory war. It changes our copy; the server keeps its own account.
    static void SpendFromMyWarchest(const Cost& cost);

    /// What a donation button offers: a share of the player's storage, as far as the chest has room.
    static Cost CalculateAmountForButton(int index, ResourceTypes resource);
    static int GetAmountForIndexAndTotal(int index, int total);
};

/// The player pays what the server says it took, when the answer comes.
class DonateWarChestCommand : public RpcCommand {
public:
    DonateWarChestCommand(ResourceTypes resourceType, int resourceAmount)
        : resource(resourceType), amount(resourceAmount) {}
    BaseReq buildReq() override;

private:
    void onResponseSuccess(const BaseResp& response) override;
    void Pay(const ResourceTO& taken) const;

    ResourceTypes resource;
    int amount;
};

}  // namespace bramble
