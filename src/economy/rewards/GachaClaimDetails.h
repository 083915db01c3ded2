#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bramble {

struct GachaClaimTimeTO;

// When the player last opened one reward chest, and what it has given so far.
class GachaClaimDetails {
public:
    explicit GachaClaimDetails(const GachaClaimTimeTO& claimTime);

    const std::string& GetGachaId() const { return gachaId; }
    std::int64_t GetLastClaimedTime() const { return lastClaimedTime; }
    void UpdateClaimedTime(std::int64_t unixMs) { lastClaimedTime = unixMs; }

    bool HasClaimedPrize(const std::string& prizeId) const;
    void ClaimPrize(const std::string& prizeId);

private:
    std::string gachaId;
    std::int64_t lastClaimedTime;
    std::vector<std::string> claimedPrizes;
};

}  // namespace bramble
