/*
 * Turns a button into the opener of the popup that a UserContextPopupHandle on the same node
 * describes. The setters write the clan, clide and username into that handle and keep no copy
 * here.
 */
#include "ui/symbols/MoreInfoButtonSymbol.h"

#include "app/GameManager.h"
#include "platform/scene/ComponentType.h"
#include "profile/UserProfile.h"
#include "social/screens/UserContextPopupHandle.h"

namespace bramble {

BRAMBLE_COMPONENT(MoreInfoButtonSymbol);

void MoreInfoButtonSymbol::Describe(ComponentType<MoreInfoButtonSymbol>& type) {
    type.Handler("OnButtonClicked", &MoreInfoButtonSymbol::OnButtonClicked);
}

UserContextPopupHandle& MoreInfoButtonSymbol::popupHandle() {
    if (!popupHandle_) {
        popupHandle_ = &node().GetOrAdd<UserContextPopupHandle>();
        // Leaves the opening to OnButtonClicked, which raises callback first.
        popupHandle_->opensOnTap = false;
    }
    return *popupHandle_;
}

void MoreInfoButtonSymbol::SetClan(std::shared_ptr<Clan> clan) { popupHandle().selectedClan = std::move(clan); }

void MoreInfoButtonSymbol::SetClide(const std::string& clide) {
    popupHandle().memberClide = clide;
    const UserProfile* player = GameManager::profile();
    // An empty clide hides the button as well. Without a profile there is nothing to compare with,
    // so a clide that is not empty shows it.
    node().SetActive(!clide.empty() && !(player && player->clide == clide));
}

void MoreInfoButtonSymbol::SetUser(const std::string& clide, const std::string& user) {
    popupHandle().memberClide = clide;
    popupHandle().username = user;
}

void MoreInfoButtonSymbol::OnButtonClicked() {
    callback();
    popupHandle().OpenUserContextPopup();
}

}  // namespace bramble
