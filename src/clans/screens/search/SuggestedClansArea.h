#pragma once

#include "clans/Clan.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class UIDraggablePanel;

/// The clans that the server recommends.
class SuggestedClansArea : public Component {
public:
    static void Describe(ComponentType<SuggestedClansArea>& type);

    /// Asks only once.
    void Load();
    void SetMaxCount(int count) { MaxCount = count; }
    void SetActive();

    /// The player has asked to join one of them.
    std::function<void()> OnClose;

protected:
    void Start() override;
    void WhenDestroyed() override;

private:
    void OnRecommendedClansResp(const std::vector<ClanPtr>& clans);
    void HandleOnDragFinished();

    Ref<GridLayout> grid;
    Ref<UIDraggablePanel> dragPanel;
    int MaxCount = 100;
    bool loaded = false;
    float furthestScrollPercentage = 0;
};

}  // namespace bramble
