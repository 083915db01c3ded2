#pragma once

#include "proto/RecordsFwd.h"

#include <set>
#include <string>
#include <vector>

namespace bramble {

/// A player's application to a clan.
struct MembershipRequest {
    std::string membershipID;
    std::string username;
    std::string clide;
    int honour = 0;
};

/// A clan's applications, and the ids of those that have been announced but not loaded.
class Inbox {
public:
    void populateFromTOs(const std::vector<InboxMembershipRequestTO>& requests);
    const std::vector<MembershipRequest>& GetJoinRequests() const { return joinRequests; }
    void addMembershipRequestID(const std::string& id);
    void removeProcessedRequestId(const std::string& id) { unloadedMemshipRequestID.erase(id); }
    /// Counts only those that are not loaded.
    int TotalNumOfRequests() const { return static_cast<int>(unloadedMemshipRequestID.size()); }

private:
    std::vector<MembershipRequest> joinRequests;
    std::set<std::string> unloadedMemshipRequestID;
};

}  // namespace bramble
