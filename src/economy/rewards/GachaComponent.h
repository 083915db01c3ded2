#pragma once

#include "foundation/DateTime.h"
#include "foundation/Ref.h"
#include "world/TileEntityComponent.h"

#include <string>

namespace bramble {

struct BaseResp;
struct GachaTemplate;

// A building with a reward chest that recharges. The server draws the prize and grants it; the client only records and
// shows it.
class GachaComponent : public TileEntityComponent {
public:
    // A chest that is not active now stays empty for the life of this entity.
    explicit GachaComponent(const std::string& gachaId) : gachaTemplate(GetGachaById(gachaId)) {}

    static const GachaTemplate* GetGachaById(const std::string& gachaId);
    static bool IsGachaTemplateActive(const GachaTemplate* gacha);

    void Update(float timeDelta) override;
    void Destroy() override;

    const GachaTemplate* GetGacha() const { return gachaTemplate; }
    bool HasActiveGacha() const { return IsGachaTemplateActive(gachaTemplate); }
    // Says nothing about the recharge; IsReadyToCollect does.
    bool CanClaim() const;
    // When the bubble shows, and a tap may claim.
    bool IsReadyToCollect() const;
    void Claim();

    void CalculateClaimTimes();
    DateTime GetLastClaimTime() const;
    DateTime GetNextClaimTime() const { return nextClaimTime; }
    TimeSpan GetRemainingTimeUntilCollect() const;
    TimeSpan GetRemainingTimeUntilExpires() const;
    bool HaveTimeToClaimBeforeExpires() const;

private:
    // Static, because the answer may outlive the building.
    static void onClaimGachaSuccess(Ref<GachaComponent> chest, const GachaTemplate& gacha, const BaseResp& response);
    static void onClaimGachaFailure(Ref<GachaComponent> chest, const BaseResp& response);
    void OnGachaClaimed(const std::string& gachaId);

    bool setInitialClaimTime = false;
    DateTime lastClaimTime;
    DateTime nextClaimTime;
    const GachaTemplate* gachaTemplate;
    bool claimingGacha = false;
};

}  // namespace bramble
