/*
 * Keeps the ids of the collectables that a player owns and answers questions about them by
 * searching that list. The raid picker asks it what the attacker lacks, and claiming a group's
 * reward removes the group's members from it. Loading and saving a profile copy the list in and
 * out.
 */
#include "economy/shop/UserCollectables.h"

#include "foundation/Containers.h"
#include "proto/content/Rewards.pb.h"
#include "proto/state/Profile.pb.h"

namespace bramble {

bool UserCollectables::Owns(const std::string& id) const { return Contains(ownedCollectableIds, id); }

bool UserCollectables::OwnsCollectable(const Collectable& collectable) const { return Owns(collectable.id); }

void UserCollectables::AddCollectable(const Collectable& collectable) {
    // Removal takes out a single entry, so a duplicate would survive the claim of its group and
    // count towards the next one.
    if (!OwnsCollectable(collectable)) ownedCollectableIds.push_back(collectable.id);
}

void UserCollectables::RemoveCollectable(const Collectable& collectable) {
    RemoveFirst(ownedCollectableIds, collectable.id);
}

void UserCollectables::RemoveAllCollectablesFromGroup(const CollectableGroup& group) {
    for (const Collectable& collectable : group.collectables) RemoveCollectable(collectable);
}

int UserCollectables::GetNumberOfCollectablesBelongingToGroup(const CollectableGroup& group) const {
    // For a group of 6 of which 2 are lacking, 6 - 2 gives 4. The filter returns at most one id
    // for each member, so the unsigned subtraction cannot wrap.
    return static_cast<int>(group.collectables.size() - FilterNotOwnedCollectableIdsUsing(group.collectables).size());
}

std::vector<std::string> UserCollectables::FilterNotOwnedCollectableIdsUsing(const UserCollectables& other) const {
    std::vector<std::string> lacking = other.ownedCollectableIds;
    std::erase_if(lacking, [&](const std::string& id) { return Owns(id); });
    return lacking;
}

std::vector<std::string> UserCollectables::FilterNotOwnedCollectableIdsUsing(
    const std::vector<Collectable>& collectables) const {
    std::vector<std::string> lacking;
    for (const Collectable& collectable : collectables) {
        if (!OwnsCollectable(collectable)) lacking.push_back(collectable.id);
    }
    return lacking;
}

void UserCollectables::PopulateFromTransferObject(const ProfileTO& to) { ownedCollectableIds = to.collectableItemIDs; }

void UserCollectables::PopulateToTransferObject(ProfileTO& to) const {
    // Appends, while loading replaces: ids already in the transfer object stay there.
    to.collectableItemIDs.insert(to.collectableItemIDs.end(), ownedCollectableIds.begin(), ownedCollectableIds.end());
}

}  // namespace bramble
