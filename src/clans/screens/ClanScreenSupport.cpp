/*
 * Small helpers shared by the clan screens, covering the player's own clan, the question before
 * leaving it, and the look and size of controls and lists. The player's clan is looked up afresh
 * on each call, so joining or leaving shows at the next one.
 */
#include "clans/screens/ClanScreenSupport.h"

#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "config/GameConfig.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/HitBox.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {
namespace {

constexpr float kUnusableAlpha = 0.6f;

}  // namespace

ClanPtr PlayersClan() { return GameManager::profile() ? GameManager::profile()->clan : nullptr; }

bool IsPlayersClan(const std::string& clanId) {
    const ClanPtr own = PlayersClan();
    return own && own->GetId() == clanId;
}

int MaxMembersPerClan() { return GameManager::gameConfig()->globalSettings().maxMembersPerClan; }

void ConfirmLeavingClan(Node& panel) {
    BasicDialog::ShowRedContinue(Lang::GetString("ClanLeaveConfirm"), Lang::GetString("Confirm"),
                                 Lang::GetString("Cancel"), Guarded(&panel, [&panel](bool confirmed) {
                                     if (!confirmed) return;
                                     // The clan id is read when the player answers, not when the
                                     // question is asked.
                                     ClanHandler::GetInstance().LeaveClan(GameManager::profile()->GetClanId());
                                     panel.Destroy();
                                 }));
}

void SetUsable(Node& control, bool usable) {
    control.GetOrAdd<PanelAlpha>().SetAlpha(usable ? 1 : kUnusableAlpha);
    // Fading alone would not stop touches, so each hit box below the control is switched as well.
    for (HitBox* box : control.GetAllInChildren<HitBox>()) box->SetEnabled(usable);
}

void StripeRow(Node& row, int index) {
    if (auto* stripes = row.Get<CellBackgroundAlternater>()) stripes->SetListIndex(index);
}

void ExtendListTo(UIDraggablePanel& list, int height) {
    // A list that starts below the top has a negative y. With a height of 800 and y at -100, room
    // is 700, and the window is centred on -350 and 700 high, so it runs from the list's own
    // origin down to -700.
    const auto room = static_cast<float>(height + static_cast<int>(list.node().LocalPosition().y));
    Vector4& window = list.panel().clipRange;
    window.y = -room / 2;
    window.w = room;
}

}  // namespace bramble
