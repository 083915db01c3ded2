/*
 * Asks the server connection whether a feature is on, and tells the player when it is not.
 */
#include "economy/requirements/FeatureEnabledRequirment.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/Lang.h"
#include "foundation/EnumNames.h"
#include "foundation/Presenter.h"
#include "net/RequestManager.h"
#include "proto/messages/Kinds.pb.h"

namespace bramble {

bool FeatureEnabledRequirment::IsAvailable(Features feature) {
    GameManager& game = GameManager::instance();
    // Mocked communication bypasses the connection, so every feature counts as on.
    if (game.mockedComms) return true;
    const RequestManager* connection = game.getRequestManager();
    // Having no connection counts as off.
    return connection && connection->IsFeatureAvailable(feature);
}

bool FeatureEnabledRequirment::CheckAndShowDialog(Features feature) {
    if (IsAvailable(feature)) return false;
    // The empty default reveals a feature without a text of its own, which then gets the general
    // message.
    std::string message = Lang::GetString("FeatureDisabled" + EnumText(feature), std::string());
    if (message.empty()) message = Lang::GetString("FeatureDisabled");
    Presenter<AppPresenter>().ShowDialog({.message = std::move(message), .okText = Lang::GetString("CONTINUE")});
    return true;
}

}  // namespace bramble
