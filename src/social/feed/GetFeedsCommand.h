#pragma once

#include "net/RpcCommand.h"

#include <cstdint>
#include <optional>

namespace bramble {

/// Fetches a page of the clan's feed, which replaces what the store has for that stretch of time.
class GetFeedsCommand : public RpcCommand {
public:
    /// The end is in Unix milliseconds; without one the page reaches up to now.
    explicit GetFeedsCommand(std::optional<std::int64_t> endTimestamp = std::nullopt) : endTimestamp(endTimestamp) {}
    BaseReq buildReq() override;

private:
    void onResponseSuccess(const BaseResp& envelope) override;
    /// The error callback is not called.
    void onResponseError(const BaseResp& envelope) override;

    std::optional<std::int64_t> endTimestamp;
};

}  // namespace bramble
