/*
 * Puts the price and state of the next search on a button. Both overloads get their data from
 * BattleHelper::DescribeNextBattleButton, so a currency button and a plain label work from the
 * same description for the same arguments.
 */
#include "battle/screens/NextBattleButton.h"

#include "battle/BattleHelper.h"
#include "platform/widgets/LabelWidget.h"
#include "ui/symbols/CurrencySymbols.h"

namespace bramble {

void UpdateNextBattleButton(CurrencyButtonSymbol& button, const UserProfile& userProfile,
                            const std::optional<std::string>& requiredCollectableId,
                            const std::optional<std::string>& text) {
    const NextBattleButtonState next = BattleHelper::DescribeNextBattleButton(userProfile, requiredCollectableId, text);
    button.SetEnabled(next.enabled);
    button.SetText(next.text);
    button.SetCostUnchecked(next.cost);
}

void UpdateNextBattleButton(LabelWidget& label, const UserProfile& userProfile,
                            const std::optional<std::string>& requiredCollectableId,
                            const std::optional<std::string>& text) {
    // Only the text is written here; the enabled flag of the description is not applied.
    label.text = BattleHelper::DescribeNextBattleButton(userProfile, requiredCollectableId, text).TextWithCost();
}

}  // namespace bramble
