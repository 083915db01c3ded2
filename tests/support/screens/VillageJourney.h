#pragma once

#include "tests/support/screens/Journey.h"

namespace bramble {

/// A journey that stays at home, and asks what the gateway has been told.
class VillageJourney : public Journey {
public:
    using enum ResourceTypes;
    using Audit = AuditChangeType;

    /// Once everything that the player has done has arrived.
    std::vector<BaseAuditChange> Received(Audit type) {
        Flush();
        return gateway().Audits(type);
    }

    /// The kinds among `wanted` in the order they arrived, repeats included.
    std::vector<Audit> OrderOf(const std::set<Audit>& wanted) {
        Flush();
        std::vector<Audit> order;
        for (const BaseReq& batch : gateway().Requests(ReqRepType::AuditChange)) {
            for (const BaseAuditChange& change : batch.reqAuditChange->auditChanges) {
                if (wanted.contains(change.type)) order.push_back(change.type);
            }
        }
        return order;
    }

    static int Held(ResourceTypes kind) { return profile().GetResource(kind); }

private:
    void Flush() {
        game().SendCachedAuditChanges();
        Frames(3);
    }
};

}  // namespace bramble
