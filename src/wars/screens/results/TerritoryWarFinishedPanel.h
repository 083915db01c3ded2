/*
 * Declares the panel that presents a finished territory war and the element inside it for the
 * player's own clan. The panel is made from the war's notification through AddToRootUI;
 * SetUpResultBars returns the scores in the order of its bars, the same form that the element's
 * Populate takes.
 */
#pragma once

#include "platform/scene/Component.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/UiFwd.h"
#include "wars/WarPlacingUtils.h"
#include "wars/screens/results/ClanWarPanels.h"
#include "wars/screens/tabs/RivalSymbols.h"

namespace bramble {

/// The place of the player's clan, and what it has won.
class TerritoryWarWinnerElement : public Component {
public:
    static void Describe(ComponentType<TerritoryWarWinnerElement>& type);

    /// `scores` is in the order of the result's bars.
    void Populate(const TerritoryWarFinishedNotificationTO& result, const std::vector<RivalScorePair>& scores);

private:
    void ShowRewards(const TerritoryWarFinishedNotificationTO& result);

    Ref<LabelWidget> PlaceLabel, WinngsLabel, Winngs2Label;
    Ref<UIImageWithPathSymbol> WinningsSprite;
};

class TerritoryWarFinishedPanel : public WarNewsPanel {
public:
    static void Describe(ComponentType<TerritoryWarFinishedPanel>& type);
    static TerritoryWarFinishedPanel* AddToRootUI(const TerritoryWarFinishedNotificationTO& result);

    void Close() override;

protected:
    void Start() override;

private:
    std::vector<RivalScorePair> SetUpResultBars();
    // Goes through the virtual Close, so the panel's own override runs here as well.
    void OnContinueClicked() { Close(); }
    void OnVisitBlackMarketClicked();

    Ref<Node> VisitBlackMarketButton;
    Ref<TerritoryWarWinnerElement> WinnerElement;
    std::vector<Ref<ClanTerritoryProgressSymbol>> ClanProgressIndicators;
    // Held by value, so once filled it does not depend on the lifetime of the reference given to
    // AddToRootUI.
    TerritoryWarFinishedNotificationTO TerritoryWarFinishedTo;
};

}  // namespace bramble
