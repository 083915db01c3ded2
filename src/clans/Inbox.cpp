/*
 * Keeps two views of a clan's applications: full records loaded from the server, and bare ids
 * announced since. Loading replaces the records and empties the ids.
 */
#include "clans/Inbox.h"

#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "proto/state/Clans.pb.h"

namespace bramble {

void Inbox::populateFromTOs(const std::vector<InboxMembershipRequestTO>& requests) {
    joinRequests.clear();
    unloadedMemshipRequestID.clear();
    for (const InboxMembershipRequestTO& to : requests) {
        joinRequests.push_back({to.membershipID, to.memberName, to.memberClide, to.trophies});
    }
    Console::Log("loaded requests: " + std::to_string(joinRequests.size()));
}

// An id that is already loaded is ignored, and the set drops repeats, so an application announced
// twice counts once.
void Inbox::addMembershipRequestID(const std::string& id) {
    const auto hasId = [&](const MembershipRequest& request) { return request.membershipID == id; };
    if (!FindIf(joinRequests, hasId)) unloadedMemshipRequestID.insert(id);
}

}  // namespace bramble
