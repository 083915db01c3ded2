/*
 * Declares the context menu for a clan on a war board and the row type it is built from. The menu
 * fills its rows through Set; outside code only opens, closes or removes the menu.
 */
#pragma once

#include "clans/Clan.h"
#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class WarContributionContextRow : public Component {
public:
    static void Describe(ComponentType<WarContributionContextRow>& type);

    void Set(int position, const std::string& name, int points, bool isPlayer);

private:
    Ref<LabelWidget> PositionLabel, NameLabel, PointsLabel;
    Color SelfHighlightColor = Color::Red();
};

/// A clan's best fighters, beside its row on a war board.
class ClanWarContextMenu : public Component {
public:
    static void Describe(ComponentType<ClanWarContextMenu>& type);
    static ClanWarContextMenu* AddToRootUI(Vector3 position, ClanPtr clan, bool showRewards);
    static void RemoveInstance();

    void close();

protected:
    void Start() override;
    void WhenDestroyed() override;

private:
    void ShowContent();
    void ViewContribution();
    void ViewProfile();

    Ref<Node> LoadingSpanner, ContentHolder;
    // The length of this list sets how many places are shown; its last entry is reserved for the
    // player.
    std::vector<Ref<WarContributionContextRow>> TopContributionRows;
    // Handed over after opening, and replaced by the loaded clan when Start had to request the
    // members.
    ClanPtr clan;
    bool ShowRewards = false;
};

}  // namespace bramble
