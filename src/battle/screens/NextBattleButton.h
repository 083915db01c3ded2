#pragma once

#include <optional>
#include <string>

namespace bramble {

class CurrencyButtonSymbol;
class LabelWidget;
class UserProfile;

/// Shows the price of the next search, and disables the button until the player may raid.
void UpdateNextBattleButton(CurrencyButtonSymbol& button, const UserProfile& userProfile,
                            const std::optional<std::string>& requiredCollectableId = std::nullopt,
                            const std::optional<std::string>& text = std::nullopt);

/// For a plain button: its label names the price.
void UpdateNextBattleButton(LabelWidget& label, const UserProfile& userProfile,
                            const std::optional<std::string>& requiredCollectableId = std::nullopt,
                            const std::optional<std::string>& text = std::nullopt);

}  // namespace bramble
