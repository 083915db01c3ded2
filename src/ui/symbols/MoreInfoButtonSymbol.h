#pragma once

#include <memory>
#include "foundation/Event.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class Clan;
class UserContextPopupHandle;

/// Opens the menu of things to do with another player.
class MoreInfoButtonSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<MoreInfoButtonSymbol>& type);

    /// The one on this node, added if there is none.
    UserContextPopupHandle& popupHandle();
    void SetClan(std::shared_ptr<Clan> clan);
    /// Also hides the button on the player's own row.
    void SetClide(const std::string& clide);
    void SetUser(const std::string& clide, const std::string& user);
    void OnButtonClicked();

    Ref<UserContextPopupHandle> popupHandle_;
    /// Raised before the menu opens.
    Event<> callback;
};

}  // namespace bramble
