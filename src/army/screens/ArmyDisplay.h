#pragma once

#include "economy/costs/PurchaseAnalyticContext.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class OwnedTroop;
class TroopInfoPanel;
class TroopProductionComponent;
struct RequirementResult;

// What the army's screens have in common.

void SortForDisplay(std::vector<const TroopTemplate*>& troops);
/// Whether the stack gets an icon in a picture of the army, which leaves out spells and empty stacks.
bool IsShownInArmy(const OwnedTroop& stack);
/// Whether a check failed for anything but the price.
bool IsLockedFor(const RequirementResult& check);
/// From 0 to 1; a job that takes no time counts as not begun.
float ShareDone(int secondsLeft, int totalSeconds);
/// The housing that the units in all working troop halls will need.
int TroopSpaceInTraining();
/// The text of `key`, with the time in place of [time].
std::string TextWithTime(const std::string& key, TimeSpan time);

TroopInfoPanel* ShowTroopInfo(const TroopTemplate* troop, TileEntity* smith = nullptr);
void SelectInVillage(const TroopProductionComponent& hall);
/// Replaces `opener` with the training panel of the first working hall, or says that there is none.
void GoToFirstTrainingHall(ClosablePanel& opener);
/// Checks the price and asks, then runs `skip` if `panel` is still there.
void OfferTrainingSkip(ClosablePanel& panel, int price, PurchaseAnalyticContext context, std::function<void()> skip);

}  // namespace bramble
