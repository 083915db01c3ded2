/*
 * Declares the panels that announce a war's start and end, with the elements that show its scores
 * and winner. The panels share one way of closing, which reports to a callback and then removes
 * the panel. Panels and elements are made through their static functions, which return null when
 * the view could not be made.
 */
#pragma once

#include "clans/screens/flags/ClanFlagSymbol.h"
#include "platform/scene/Component.h"
#include "proto/state/Resources.pb.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/UiFwd.h"
#include "ui/root/GameUiPanel.h"
#include "wars/ClanWar.h"

namespace bramble {

/// News of the war, which a tap beside it does not dismiss.
class WarNewsPanel : public GameUiPanel {
public:
    static void Describe(ComponentType<WarNewsPanel>& type);

    // An override has to call this one as well, or OnClose does not run and the node stays.
    virtual void Close();

    // Runs at most once, as Close empties it before calling it.
    std::function<void()> OnClose;

private:
    void CloseFromBackground(CloseResult& result) { result.done = true; }
};

/// For both kinds of war.
class ClanWarStartedPanel : public WarNewsPanel {
public:
    static void Describe(ComponentType<ClanWarStartedPanel>& type);
    static ClanWarStartedPanel* AddToRootUI(std::shared_ptr<ClanWar> war, std::function<void()> onClose = {});

protected:
    void Start() override;

private:
    Ref<LabelWidget> RemainingLabel, header, Label, ContinueLabel;
    std::vector<Ref<LabelWidget>> clanLabels;
    std::vector<Ref<ClanFlagSymbol>> clanFlags;
    std::vector<Ref<SimpleLabelSymbol>> clanLevels;
    // Set by AddToRootUI after queueing; Start does nothing while it is null.
    std::shared_ptr<ClanWar> war;
};

/// A bar of war points for each clan.
class ClanWarScoresElement : public Component {
public:
    static void Describe(ComponentType<ClanWarScoresElement>& type);
    static ClanWarScoresElement* AddToParent(Node& parent, std::shared_ptr<ClanWar> war);

    // Reads the war's points afresh, so it can be called again after they change.
    void UpdateTrophies(bool animated);

private:
    std::vector<Ref<ProgressBarPlaceholder>> progressBars;
    std::shared_ptr<ClanWar> clanWar;
};

// Shows either the player's winnings or the name of the winning clan, as chosen once at creation.
class ClanWarWinnerElement : public Component {
public:
    static void Describe(ComponentType<ClanWarWinnerElement>& type);
    static ClanWarWinnerElement* AddToParent(Node& parent, const ClanWarFinishedTO& result);

private:
    void ShowDefeat(const ClanWarFinishedTO& result);
    void ShowVictory(const ClanWarFinishedTO& result);

    Ref<ClanFlagSymbol> ClanFlag;
    Ref<LabelWidget> winningClanLabel, playerWinningsLabel;
};

/// The end of a classic war: first the scores, then the winner.
class ClanWarFinishedPanel : public WarNewsPanel {
public:
    static void Describe(ComponentType<ClanWarFinishedPanel>& type);
    static ClanWarFinishedPanel* AddToRootUI(const ClanWarFinishedTO& result);

protected:
    void Start() override;

private:
    void OnOKClicked();
    void OnContributionsClicked();

    Ref<Node> ContributionsButton, scoresPlaceholder, winnerPlaceholder;
    ClanWarFinishedTO clanWarTo;
    // 0 while the scores are shown, 1 once the winner has taken their place.
    int continueStep = 0;
};

// Accepts a null reward, which only logs a warning.
struct ClanWarUtils {
    static void ShowWarContributions(const ResourceTO* resourceReward);
};

}  // namespace bramble
