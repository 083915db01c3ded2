#include "ui/symbols/MoreInfoButtonSymbol.h"

#include "app/GameManager.h"
#include "platform/scene/ComponentType.h"
#include "profile/UserProfile.h"

namespace bramble {

BRAMBLE_COMPONENT(MoreInfoButtonSymbol);

void MoreInfoButtonSymbol::Describe(ComponentType<MoreInfoButtonSymbol>& type) {
    type.Handler("OnButtonClicked", &MoreInfoButtonSymbol::OnButtonClicked);
}

// TODO(social/screens): define popupHandle(): if (!popupHandle_) popupHandle_ = node().GetOrAdd<UserContextPopupHandle>();
// return *popupHandle_;

void MoreInfoButtonSymbol::SetClan([[maybe_unused]] std::shared_ptr<Clan> clan) {
    // TODO(social/screens): popupHandle().selectedClan = std::move(clan);
}

void MoreInfoButtonSymbol::SetClide(const std::string& clide) {
    // TODO(social/screens): popupHandle().memberClide = clide;
    const UserProfile* player = GameManager::profile();
    node().SetActive(!clide.empty() && !(player && player->clide == clide));
}

void MoreInfoButtonSymbol::SetUser([[maybe_unused]] const std::string& clide, [[maybe_unused]] const std::string& user) {
    // TODO(social/screens): popupHandle().memberClide = clide; popupHandle().username = user;
}

void MoreInfoButtonSymbol::OnButtonClicked() {
    callback();
    // TODO(social/screens): popupHandle().OpenUserContextPopup();
}

}  // namespace bramble
