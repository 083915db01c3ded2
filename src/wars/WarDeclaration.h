#pragma once

#include "proto/state/ClanWars.pb.h"
#include "wars/ClanWar.h"

namespace bramble {

class UserProfile;

/// The rules of declaring a war; the screens put their questions between `MayBegin` and `Declare`.
struct WarDeclaration {
    /// Neither looking for rivals nor fighting.
    static bool IsAtPeace(const ClanWar* war);
    static bool MayBegin(const UserProfile& profile);
    static bool HasRank(const UserProfile& profile);
    /// Sends the declaration, or gives the text that says which cool-down forbids it.
    static std::optional<std::string> Declare(DeclareTypeTO type);
};

}  // namespace bramble
