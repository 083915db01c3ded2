#pragma once

#include <string>
#include <vector>

namespace bramble {

struct Collectable;
struct CollectableGroup;
struct ProfileTO;

// The collectables that a player has won in raids and not yet traded for a group's reward.
class UserCollectables {
public:
    static constexpr int QUANTITY_COLLECTABLES_PER_GROUP = 6;

    bool OwnsCollectable(const Collectable& collectable) const;
    void AddCollectable(const Collectable& collectable);
    void RemoveCollectable(const Collectable& collectable);
    void RemoveAllCollectablesFromGroup(const CollectableGroup& group);
    int GetNumberOfCollectablesBelongingToGroup(const CollectableGroup& group) const;

    // The ids that this collection lacks, in the argument's order.
    std::vector<std::string> FilterNotOwnedCollectableIdsUsing(const UserCollectables& other) const;
    std::vector<std::string> FilterNotOwnedCollectableIdsUsing(const std::vector<Collectable>& collectables) const;

    void PopulateFromTransferObject(const ProfileTO& to);
    void PopulateToTransferObject(ProfileTO& to) const;

private:
    bool Owns(const std::string& id) const;

    std::vector<std::string> ownedCollectableIds;
};

}  // namespace bramble
