/*
 * Shows one past attack as a table row and runs its replay and revenge buttons. PopulateWithBattle
 * stores the outcome, which the Show methods and the button handlers then read, so it must run
 * before a click. A row can be refilled with another attack, which is why optional parts are
 * switched off as well as on and troop symbols are kept for reuse. Revenge passes through a shield
 * question where needed, then a server command whose static reply handlers do not depend on the
 * row.
 */
#include "battle_ui/results/BattleLogTableItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "army/troops/OwnedTroop.h"
#include "battle/BattleCommands.h"
#include "battle/BattleOutcome.h"
#include "battle/BattleResultAlgorithm.h"
#include "battle/StartBattleData.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/TroopTemplate.h"
#include "foundation/Constants.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "hud/village/ShieldPanels.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/TroopDisplaySymbol.h"

namespace bramble {
namespace {

const GameConfig& Content() { return *GameManager::gameConfig(); }

bool IsFromNewerGame(const BattleOutcome& attack) {
    const std::optional<int> version = NumberFormat::TryParseInt(attack.clientVersion);
    if (!version) {
        Logger::Error(ErrorCode::REPLAY_VERSION_ERROR, "Error comparing replay versions: ", attack.clientVersion,
                      " is not a number");
    }
    // An empty optional compares as less than any number, so a version that cannot be parsed
    // counts as not newer, and the player is told that the replay is old.
    return version > NumberFormat::ParseInt(Constants::BATTLE_CLIENT_VERSION);
}

}  // namespace

BRAMBLE_COMPONENT(BattleLogTableItem);

void BattleLogTableItem::Describe(ComponentType<BattleLogTableItem>& type) {
    using Row = BattleLogTableItem;
    type.Field("btnRevenge", &Row::btnRevenge);
    type.Field("btnReplay", &Row::btnReplay);
    type.Field("attackerName", &Row::attackerName);
    type.Field("attackerClanName", &Row::attackerClanName);
    type.Field("damage", &Row::damage);
    type.Field("solidStolen", &Row::solidStolen);
    type.Field("liquidStolen", &Row::liquidStolen);
    type.Field("honour", &Row::honour);
    type.Field("warPointLabel", &Row::warPointLabel);
    type.Field("stolenItemLabel", &Row::stolenItemLabel);
    type.Field("timeLabel", &Row::timeLabel);
    type.Field("lootSymbol", &Row::lootSymbol);
    type.Field("WarPointsHolder", &Row::WarPointsHolder);
    type.Field("troopGrid", &Row::troopGrid);
    type.Field("lootIcon", &Row::lootIcon);
    type.Field("star1", &Row::star1);
    type.Field("star2", &Row::star2);
    type.Field("star3", &Row::star3);
    type.Field("ClanFlag", &Row::ClanFlag);
    type.Handler("OnReplayClicked", &Row::OnReplayClicked);
    type.Handler("OnRevengeClicked", &Row::OnRevengeClicked);
}

// ---- Filling ----

void BattleLogTableItem::PopulateWithBattle(std::shared_ptr<BattleOutcome> outcome) {
    // Compares pointers, not contents: an outcome that was changed in place is not drawn again by
    // passing it in once more.
    if (battle == outcome) return;
    battle = std::move(outcome);
    ShowAttacker();
    ShowLosses();
    ShowStolenCollectable();
    // The age is worked out once per filling, from a time in Unix milliseconds, and does not
    // advance while the row is on show.
    const TimeSpan since = ServerTime::Now() - DateTime::FromUnixMs(battle->attackTime);
    UIUtils::SetText(timeLabel, DateUtils::CreateShortTimeSpanString(since));
    node().name = fmt::format("item{}-{}", battle->attackerClide, battle->attackTime);
    // With the popup, the button stays on to explain why an old replay will not play.
    if (btnReplay) btnReplay->SetEnabled(Content().FeatureEnabled(FeatureFlags::ReplayPopup) || CanBeReplayed());
    if (btnRevenge) btnRevenge->SetEnabled(!battle->revenged);
    ShowStars();
    ShowTroops();
}

void BattleLogTableItem::ShowAttacker() {
    UIUtils::SetText(attackerName, battle->attackerName);
    UIUtils::SetText(attackerClanName, battle->attackerClanName);
    UIUtils::SetActiveIfExists(ClanFlag, static_cast<bool>(battle->attackerClanFlag));
    if (ClanFlag && battle->attackerClanFlag) ClanFlag->DrawUsingSettings(*battle->attackerClanFlag);
}

void BattleLogTableItem::ShowLosses() {
    const auto stolen = [this](ResourceTypes kind) {
        return StringUtils::AddCommasToNumber(battle->GetTotalResourceStolenForBattleLogDisplay(kind), 0);
    };
    UIUtils::SetText(damage, std::to_string(battle->percentageComplete) + " %");
    UIUtils::SetText(solidStolen, stolen(ResourceTypes::Solid));
    UIUtils::SetText(liquidStolen, stolen(ResourceTypes::Liquid));
    UIUtils::SetText(honour, std::to_string(battle->defenceTrophiesEarned));
    // Hidden only at exactly zero, so a loss of war points is shown too.
    UIUtils::SetActiveIfExists(WarPointsHolder, battle->defenceWarPointsEarned != 0);
    UIUtils::SetText(warPointLabel, std::to_string(battle->defenceWarPointsEarned));
}

void BattleLogTableItem::ShowStolenCollectable() {
    // The loot ends up null in two cases: nothing was stolen, or the theft names no known
    // collectable. Only the second is logged, and both hide the icon and clear the text.
    const bool stolen = battle->stolenCollectable && battle->stolenCollectable->stolen;
    const Collectable* loot = stolen ? battle->stolenCollectable->collectable : nullptr;
    if (stolen && !loot)
        Logger::Warn("Battle history contained loot which didn't exist. Not showing loot for this battle.");
    UIUtils::SetText(stolenItemLabel, loot ? GameConfigHelper::GetLocalName(loot) : "");
    // An empty path hides the picture but leaves the symbol active, for the next attack that this row shows.
    UIUtils::SetImage(lootSymbol, loot ? loot->sprite : "");
    UIUtils::SetActiveIfExists(lootIcon, loot != nullptr);
}

void BattleLogTableItem::ShowStars() {
    // Worked out with the config now loaded, so the same attack can show other stars after the
    // config changes.
    const int stars =
        BattleResultAlgorithm::GetStarsEarned(battle->percentageComplete, battle->castleDestroyed, Content());
    // With 2 stars the first two tests hold and the third, 2 > 2, fails.
    UIUtils::SetActiveIfExists(star1, stars > 0);
    UIUtils::SetActiveIfExists(star2, stars > 1);
    UIUtils::SetActiveIfExists(star3, stars > 2);
}

void BattleLogTableItem::ShowTroops() {
    // The last attack may have used more troops than this one, so every symbol is hidden first and
    // TakeSymbol turns on those in use.
    for (const auto& symbol : troopItems) symbol->node().SetActive(false);
    std::size_t position = 0;
    // A troop that the game no longer knows leaves its place empty.
    for (const auto& [id, count] : battle->troopsSpent) {
        // Advanced before the lookup, so an unknown id still uses up a number and the troops after
        // it keep their own.
        const std::size_t place = position++;
        if (const TroopTemplate* troop = Content().getTroopTemplate(id, false)) {
            ShowTroop(TakeSymbol(place), *troop, count);
        } else if (const HeroTemplate* hero = Content().getHeroTemplate(id, false)) {
            // A hero's symbol keeps the name that it had; only the others are named by their position.
            TakeSymbol(place, /*nameByPosition=*/false).SetHero(hero);
        }
    }
    // Donated and bonus troops follow the listed ones with one symbol each and no count.
    if (battle->spentDonatedAttackingTroops) TakeSymbol(position++).SetToDonatedTroopIcon();
    if (battle->spentBonusTroops) TakeSymbol(position++).SetToBonusTroopIcon();
    troopGrid->sorted = true;
    // Has to come after the loop, when the symbols have their final names and active states.
    troopGrid->Reposition();
}

void BattleLogTableItem::ShowTroop(TroopDisplaySymbol& symbol, const TroopTemplate& troop, int count) const {
    symbol.SetTroop(&troop, count);
    if (const OwnedTroop* owned = GameManager::profile()->GetOwnedTroopByType(troop.type))
        symbol.SetVariation(owned->GetActiveVariation());
}

TroopDisplaySymbol& BattleLogTableItem::TakeSymbol(std::size_t position, bool nameByPosition) {
    // Past the end of the list a new symbol is added to it, whatever place it stands for.
    if (position >= troopItems.size())
        troopItems.emplace_back(UIUtils::AddChild<TroopDisplaySymbol>(troopGrid, "UI/Symbols/BattlelogTroop"));
    // The index can be lower than the position. If the list is empty and place 0 was skipped,
    // place 1 adds a symbol at index 0, and the minimum of 1 and 0 finds it.
    TroopDisplaySymbol& symbol = *troopItems[std::min(position, troopItems.size() - 1)];
    // Padding makes text order match number order: "000002" sorts before "000010", whereas "2"
    // would sort after "10".
    if (nameByPosition) symbol.node().name = fmt::format("{:06}", position);
    symbol.node().SetActive(true);
    // Undoes what its last troop may have left on it.
    symbol.SetVariation(nullptr);
    UIUtils::SetActiveIfExists(symbol.levelLabel, true);
    return symbol;
}

// ---- Buttons ----

bool BattleLogTableItem::CanBeReplayed() const {
    // Both versions must match exactly; a replay from the same client with other battle content is
    // refused.
    return battle->clientVersion == Constants::BATTLE_CLIENT_VERSION &&
           battle->contentVersion == Content().globalSettings().battleContentVersion;
}

void BattleLogTableItem::OnReplayClicked() {
    // Tested again at the click, because the popup feature leaves the button enabled for replays
    // that cannot play.
    if (CanBeReplayed()) {
        GameManager::instance().StartReplay(battle, /*shareable=*/false, /*snapshot=*/true, /*isRecovery=*/false,
                                            nullptr);
    } else {
        // If only the content version differs, the client versions are equal and the message is
        // the one for an old replay.
        BasicDialog::Show(
            Lang::GetString(IsFromNewerGame(*battle) ? "BattleReplayIsNewVersion" : "BattleReplayIsOldVersion"));
    }
}

void BattleLogTableItem::OnRevengeClicked() {
    const UserProfile& player = *GameManager::profile();
    // Going ahead costs the player the shield, hence the question. It is skipped when the
    // remaining time is below zero or shield info is not to be shown; a remainder of exactly zero
    // can still ask.
    if (player.GetShieldRemaining() < TimeSpan::Zero() || !player.ShouldShowShieldInfo()) return TakeRevenge(*battle);
    if (auto* question = ShieldAreYouSurePanel::CreateAndAddToRoot()) {
        // The lambda holds its own shared pointer, so a yes applies to the attack that was asked
        // about even if the row has since been refilled or destroyed.
        question->yesClicked.Add(question, [attack = battle] { TakeRevenge(*attack); });
    }
}

void BattleLogTableItem::TakeRevenge(const BattleOutcome& attack) {
    // The cover goes up before the request is sent, and a refusal in onAttackPlayerResp is what
    // calls TransitionOut.
    Presenter<AppPresenter>().ShowCover();
    std::make_shared<AttackPlayerCommand>(attack.attackerClide, attack.sequenceTime)->Send(onAttackPlayerResp, OnError);
}

void BattleLogTableItem::onAttackPlayerResp(const BaseResp& response) {
    const RespAttackPlayer& answer = response.respAttackPlayer.OrDefault();
    const PlayerRivalTO& rival = answer.playerRival.OrDefault();
    UserProfile* player = GameManager::profile();
    // The rival's state is dereferenced below and the profile may be gone by the time the answer
    // arrives, so either one missing is handled like a refusal by the server.
    if (!answer.canBeAttacked || !rival.playerState || !player) {
        Presenter<AppPresenter>().TransitionOut();
        BasicDialog::Show(Lang::GetString("BattleLogHUDErrorDialog"));
        return;
    }
    // Removed only once the server has agreed, so a refused revenge costs no shield. It comes
    // before CreateTO, which therefore reads the profile without it.
    player->RemoveShield();
    StartBattleData start(*rival.playerState, player->CreateTO());
    start.SetDataFromRivalData(rival);
    start.isSnapshot = true;
    GameManager::instance().startBattle(start);
}

void BattleLogTableItem::OnError(const BaseResp& /*response*/) {
    // A failed request takes the restart path, unlike a refusal, which only shows a dialog and
    // leaves the player where they were.
    GameManager::instance().RestartDueToError("Revenge error", false, ErrorCode::REVENGE_ERROR);
}

}  // namespace bramble
