#pragma once

#include "clans/Clan.h"
#include "contests/ContestHelper.h"
#include "platform/scene/ComponentType.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// The ways to learn more of the clan's contest. It gives way to any panel.
class ClanContestContextMenu : public GameUiPanel {
public:
    static void Describe(ComponentType<ClanContestContextMenu>& type);
    static ClanContestContextMenu* AddToRootUI(Vector3 position, ClanPtr clan, std::shared_ptr<ContestHelper> contest);
    static void RemoveInstance();
    void close();

protected:
    void Start() override;

private:
    void ViewContribution();
    void ViewInfo();
    void ViewLeaderboard();

    ClanPtr clan;
    std::shared_ptr<ContestHelper> contest;
};

}  // namespace bramble
