/*
 * Overlays a running replay with its figures and controls. Start finds the battle manager and sets
 * up what stays fixed, then FrameStep polls the manager each frame for destruction, stars, loot
 * left, the clock and the rows of troop statistics. Each row keeps a shared pointer to a battle
 * record and rereads it by itself, so the panel has to add rows but not refresh them. Without a
 * manager Start and FrameStep do nothing, while the button handlers use it unchecked and so need a
 * Start that found one.
 */
#include "battle_ui/results/BattleReplayPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleRecoverer.h"
#include "battle_ui/StarsEarnedViewComp.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/DateUtils.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "social/screens/reports/ShareReplayPanel.h"
#include "ui/Ui.h"
#include "world/GameWorld.h"
#include "world/parameters/EntityStats.h"

namespace bramble {

BRAMBLE_COMPONENT(TroopStatSymbol);
BRAMBLE_COMPONENT(BattleReplayPanel);

void TroopStatSymbol::Describe(ComponentType<TroopStatSymbol>& type) {
    type.Field("TroopHead", &TroopStatSymbol::TroopHead);
    type.Field("DeployLabel", &TroopStatSymbol::DeployLabel);
    type.Field("AliveLabel", &TroopStatSymbol::AliveLabel);
    type.Field("UnitKillsLabel", &TroopStatSymbol::UnitKillsLabel);
    type.Field("BuildingKillsLabel", &TroopStatSymbol::BuildingKillsLabel);
    type.Field("TotalDamageLabel", &TroopStatSymbol::TotalDamageLabel);
}

// The record and the picture are set independently: null stats keep the record that the row
// already had, and a row without a picture widget still takes the record. The two group ids get
// fixed pictures and return before the template lookup, which is left for real troop ids.
void TroopStatSymbol::SetStats(const std::string& id, std::shared_ptr<EntityStats> stats) {
    if (stats) SetStat(std::move(stats));
    if (!TroopHead) return;
    if (id == EntityStats::BONUS_TROOPS) return TroopHead->SetPath("BrambleUICharactersArt.Camp_S");
    if (id == EntityStats::DONATED_TROOPS) return TroopHead->SetPath("BrambleUICharactersArt.Donated_S");
    TroopHead->SetTemplate(GameManager::gameConfig()->getTroopTemplate(id), /*useSmall=*/true);
}

// Polls the shared record, so the labels follow the battle without being told of changes. Until a
// record is set they keep the text of the view.
void TroopStatSymbol::FrameStep() {
    if (!stat) return;
    const auto show = [](const Ref<LabelWidget>& label, const char* caption, float value) {
        // The record holds floats, and the fraction is dropped: 149.8 damage reads 149.
        UIUtils::SetText(label, caption + std::to_string(TruncateToInt(value)));
    };
    const EntityStats::Table& done = stat->stats;
    show(DeployLabel, "Deployed: ", done[EntityStat::deployed]);
    // No count of survivors is read, so it is derived: 10 deployed and 3 dead give 7 alive.
    show(AliveLabel, "Alive: ", done[EntityStat::deployed] - done[EntityStat::dead]);
    show(UnitKillsLabel, "Troops Killed: ", done[EntityStat::troopsKilled]);
    show(BuildingKillsLabel, "Buildings Destroyed: ", done[EntityStat::buildingsDestroyed]);
    show(TotalDamageLabel, "Total Damage: ", done[EntityStat::damageDone]);
}

// The strings are the names by which the view refers to fields and handlers. They are separate
// from the C++ names, so a change to one of them must be matched in the view.
void BattleReplayPanel::Describe(ComponentType<BattleReplayPanel>& type) {
    using Panel = BattleReplayPanel;
    type.Field("DragArea", &Panel::DragArea);
    type.Field("Grid", &Panel::Grid);
    type.Field("Table", &Panel::Table);
    type.Field("starsComp", &Panel::starsComp);
    type.Field("lblComplete", &Panel::lblComplete);
    type.Field("lblTimeMessage", &Panel::lblTimeMessage);
    type.Field("lblClock", &Panel::lblClock);
    type.Field("timeRemainingBG", &Panel::timeRemainingBG);
    type.Field("shareButton", &Panel::shareButton);
    type.Field("playerName", &Panel::playerName);
    type.Field("clanName", &Panel::clanName);
    type.Field("solid", &Panel::solid);
    type.Field("liquid", &Panel::liquid);
    type.Field("honourWin", &Panel::honourWin);
    type.Field("honourLose", &Panel::honourLose);
    type.Field("playerLevel", &Panel::playerLevel);
    type.Field("honourContainer", &Panel::honourContainer);
    type.Field("QuitButton", &Panel::QuitButton);
    type.Field("SpeedUpButton", &Panel::SpeedUpButton);
    type.Field("SpeedDownButton", &Panel::SpeedDownButton);
    type.Handler("SpeedUp", &Panel::SpeedUp);
    type.Handler("SpeedDown", &Panel::SpeedDown);
    type.Handler("RestartBattle", &Panel::RestartBattle);
    type.Handler("ShareReplay", &Panel::ShareReplay);
    type.Handler("endBattle", &Panel::endBattle);
}

void BattleReplayPanel::Start() {
    battleManager = GetBattleManager();
    if (!battleManager) return;
    // FrameStep skips the time before the battle, so this call supplies the 0% and the empty stars
    // that are seen until the fighting starts.
    UpdateDestruction(0);
    // Runs ahead of ShowDetails, so that the honour and the defender are read after the macros
    // have done their work.
    if (battleManager->IsPVE()) SetUpCampaignReplay();

    const UserProfile* player = GameManager::profile();
    // Sharing needs a profile, a clan to share with and the manager's consent. The result is kept
    // because RestartBattle passes it on.
    canShare = player && player->GetClan() && battleManager->CanShareReplay();
    UIUtils::SetActiveIfExists(shareButton, canShare);
    const NodeOf controls[] = {QuitButton, SpeedUpButton, SpeedDownButton};
    // When skipping is not allowed, all three go. FrameStep brings the quit button back at the
    // end, but not the speed buttons.
    for (const NodeOf& control : controls) UIUtils::SetActiveIfExists(control, battleManager->CanSkipReplay());
    ShowDetails();

    SoundEngine::SwitchLocation(SoundLocation::Battle);
    SoundEngine::StartMusic("Battle");
    UIUtils::SetActiveIfExists(honourContainer, false);
    // Read once here, so the table's visibility and the filling of its rows agree for the whole
    // replay.
    shouldShowStats = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::TrackReplayStats);
    UIUtils::SetActiveIfExists(DragArea, shouldShowStats);
    UIUtils::SetActiveIfExists(Table, shouldShowStats);
}

// The intro's macros may have changed the battle, so the replay needs them too.
void BattleReplayPanel::SetUpCampaignReplay() {
    // FrameStep goes on writing the clock's text in a campaign replay; it is just not seen.
    const NodeOf clock[] = {lblTimeMessage, lblClock, timeRemainingBG};
    for (const NodeOf& part : clock) UIUtils::SetActiveIfExists(part, false);
    const std::string& prompts = battleManager->GetNodeTemplate()->introPrompts;
    if (!prompts.empty()) BattleNode::RunMacrosFromRandomPrompt(prompts);
}

// The honour figures come from the manager and are set first, so a battle with no defender profile
// still shows them. Name, clan and level then stay as the view has them.
void BattleReplayPanel::ShowDetails() {
    UIUtils::SetText(honourLose, fmt::format("{}", battleManager->GetHonourLoss()));
    UIUtils::SetText(honourWin, fmt::format("{}", battleManager->GetHonourGain()));
    const UserProfile* defender = battleManager->GetDefenderProfile();
    if (!defender) return;
    UIUtils::SetText(playerName, defender->username());
    UIUtils::SetText(clanName, defender->GetClanName());
    if (playerLevel) playerLevel->SetXpLevel(defender->Level().Level);
}

void BattleReplayPanel::FrameStep() {
    if (!battleManager || battleManager->GetState() == BattleState_PreBattle) return;
    UpdateDestruction(battleManager->GetPercentageComplete100());
    // Also after the end, as the blow that ends a battle can still win loot.
    UpdateLootLeft();
    // This branch runs on every frame after the end and returns early, which leaves the clock at
    // its last reading and adds no more rows.
    if (battleManager->GetState() == BattleState_PostBattle) {
        // A campaign replay hid the message with its clock, and a defence can end with raiders still standing about,
        // so without the message nothing would tell the player that it is over.
        UIUtils::SetKey(lblTimeMessage, "BattleReplayHUDEndedText");
        UIUtils::SetActiveIfExists(lblTimeMessage, true);
        return UIUtils::SetActiveIfExists(QuitButton, true);
    }
    const TimeSpan left = TimeSpan::FromSeconds(TruncateToInt(battleManager->GetTimer()));
    UIUtils::SetText(lblClock, DateUtils::CreateFriendlyTimeSpanString(left));
    UpdateStatRows();
}

// Takes a percentage from 0 to 100, not a fraction of 1. Truncating means that 99.9 still reads
// 99, so 100 is not shown before everything is destroyed.
void BattleReplayPanel::UpdateDestruction(float percentage) {
    UIUtils::SetKey(lblComplete, "PercentageComplete", {{"percentage", std::to_string(TruncateToInt(percentage))}});
    // The village is scored only when the fighting starts, and until then counts as wrecked.
    if (starsComp)
        starsComp->SetStars(battleManager->GetState() == BattleState_PreBattle ? 0 : battleManager->GetStarsEarned());
}

// Redrawn only on a change. Until the first one the view's own rows show none of each, with their own icons.
void BattleReplayPanel::UpdateLootLeft() {
    if (!battleManager->outcome) return;
    // `shown` refers to the member that remembers the last figure drawn, so each resource is
    // compared with its own past. With 5000 to steal and 1200 stolen, 3800 is stored and drawn,
    // and later frames skip the label until more is taken.
    const auto show = [this](const Ref<CurrencyLabelSymbol>& label, int& shown, ResourceTypes kind) {
        const int left =
            battleManager->outcome->GetTotalResourceStealable(kind) - battleManager->GetTotalResourceStolenByType(kind);
        if (shown == left) return;
        shown = left;
        if (label) label->SetCost(Cost(left, kind));
    };
    show(liquid, liquidStolen, ResourceTypes::Liquid);
    show(solid, solidStolen, ResourceTypes::Solid);
}

// Comparing the two sizes makes the usual frame cheap. It works because each record gets one row
// and no row is removed here, so equal sizes mean that there is nothing to add.
void BattleReplayPanel::UpdateStatRows() {
    if (!shouldShowStats || !Table || battleManager->BattleStats.size() == troopStatSymbols.size()) return;
    for (const auto& entry : battleManager->BattleStats) {
        // Compares pointers, not contents, so two kinds of troop with equal numbers still get a
        // row each.
        const auto showsIt = [&](const Ref<TroopStatSymbol>& row) { return row->GetStat() == entry.second; };
        if (std::ranges::any_of(troopStatSymbols, showsIt)) continue;
        auto& row = *Ref(UIUtils::AddChild<TroopStatSymbol>(Table, "UI/Symbols/TroopStatSymbol"));
        // The row is named before it joins the list, so the first is 00. The padding keeps text
        // order the same as creation order for up to 100 rows: 02 comes before 10, but a bare 2
        // would come after it.
        row.node().name = fmt::format("{:02}", troopStatSymbols.size());
        row.SetStats(entry.first, entry.second);
        troopStatSymbols.emplace_back(row);
    }
    // One layout after the loop covers all the rows added in this frame.
    Grid->sorted = true;
    Grid->Reposition();
}

// Moves the speed by one step, as SpeedDown does with -1. No limit is applied here.
void BattleReplayPanel::SpeedUp() { battleManager->IncSpeed(1); }

void BattleReplayPanel::SpeedDown() { battleManager->IncSpeed(-1); }

// Starts the same recording again with the same recovery flag and campaign node, so the new replay
// is of the same kind. Once shared from this panel, it restarts as not shareable.
void BattleReplayPanel::RestartBattle() {
    GameManager::instance().StartReplay(battleManager->recordedOutcome, canShare, /*snapshot=*/true,
                                        battleManager->IsBattleRecovery(), battleManager->world->battleNode);
}

// Opening the share panel does not use up the share; the button goes when that panel calls back.
// The callback is bound to this panel through Guarded, as the two need not close together.
void BattleReplayPanel::ShareReplay() {
    ShareReplayPanel::Show(Guarded(this, [this] { OnShareReplay(); }));
}

void BattleReplayPanel::OnShareReplay() {
    canShare = false;
    UIUtils::SetActiveIfExists(shareButton, false);
}

// A recovered battle has its result sent to the server first, while an ordinary replay saves
// nothing here. The temporary config is undone before going home, so that the village is not
// entered with the replay's settings.
void BattleReplayPanel::endBattle() {
    if (battleManager->IsBattleRecovery())
        BattleRecoverer::SaveCompletedBattleResultToServer(battleManager->recordedOutcome);
    GameManager::instance().RestoreFromTemporaryGameConfigDiff();
    battleManager->ReturnHomeAfterBattle();
}

}  // namespace bramble
