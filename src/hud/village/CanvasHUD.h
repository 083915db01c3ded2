#pragma once

#include "economy/Cost.h"
#include "foundation/Routine.h"
#include "views/entities/BaseWorldComponent.h"
#include "world/TileEntity.h"

namespace bramble {

class BaseFeedItem;
class BattleOutcome;
class ButtonPathSymbol;
class EditModeHud;
class FeedCollection;
class GatherableComponent;
class NewsUIManager;
class OwnedHero;
class PanelAlpha;
class ProductionComponent;
class SelectableComponent;
class StarterPackUIManager;
class StructureTileEntityComponent;
class WorldEditor;
enum class FeatureFlags : std::int32_t;
struct NodeTemplate;

/// The overlay of the home village. It does nothing per frame: `Loop` brings it up to date ten times a second.
/// Any reference into its view may be missing.
class CanvasHUD : public BaseWorldComponent {
public:
    using Selections = std::vector<Ref<SelectableComponent>>;

    static constexpr char EARTHQUAKE_SHAKE_ID[] = "eq_shake";
    static constexpr char FIREWORK_EFFECT_ID[] = "fw_effect";
    /// Both count one frame's time for each pass of `Loop`.
    static constexpr float LabelUpdateDelay = 1;
    static constexpr float ContestUpdateDelay = 10;
    static constexpr std::int64_t INHIBIT_BUTTON_PRESS_DURATION_IN_MS = 500;
    static constexpr std::size_t kMaxActionButtons = 5;

    static void Describe(ComponentType<CanvasHUD>& type);
    /// That of the shown world; null anywhere but at home.
    static CanvasHUD* Current();

    // ---- Displays and edit mode (CanvasHUD.cpp) ----

    void SetEditMode(bool edit);
    void EnterEditMode() { SetEditMode(true); }
    void ExitEditMode() { SetEditMode(false); }
    void UpdateTrophies();
    void UpdateShieldLabel();
    void UpdateShieldArea() { UpdateShieldLabel(); }
    void UpdateClanLabel();
    void UpdateRoosters();
    void OnRequestCountRefresh(int count);
    /// For a battle that was cut short and has now been simulated to its end.
    void OnOutcomeReceived(const std::shared_ptr<BattleOutcome>& outcome);

    // ---- The selection (CanvasHUDSelection.cpp) ----

    TileEntity* selectedTileEntity() const;
    StructureTileEntityComponent* getStructureComponentOfSelection() const;
    void InvalidateSelectionDetails() { selectionDetailInvalidated = true; }
    void UpdateSelectionDetails();
    /// Beside the selection, or else near the middle of the screen.
    TilePosition findFreeTilePosition(const EntityTemplate& building) const;
    /// False while a panel is up, and for a second finger that lands with the first.
    bool TryPressButton();
    static void ShowInfoPanel(TileEntity& entity);

    // ---- Ways into the rest of the game (CanvasHUDFeatures.cpp) ----

    static void ShowWorldMap(const NodeTemplate* node);
    static void ShowContestDialog();
    static void ShowLeagueDialog();
    static void ShowRankingDialog(const std::string& tabId);
    /// `subtype` is a troop type, for a research building.
    static void ShowPanelForProduction(ProductionComponent* component, const std::string& subtype = {});
    void ShowBuyResourceUI(ResourceTypes resource);
    void RefreshContestTimers();
    void ShowSideMenu(bool instant);
    void HideSideMenu(bool instant);

    // ---- Contests and wars (CanvasHUDContests.cpp) ----

    void UpdateContestButton();
    void UpdateLeagueButton();
    void CalculateContestOrWarTime();

    float ActionTweenTime = 0.15f;
    float ActionTweenInitialScale = 0.2f;
    bool ActionTweenFromCenter = false;
    bool ActionTweenFromBottom = true;

    Ref<CurrencyBarSymbol> CoinBar, EssenceBar, DiamondBar, OnyxBar, GoldBar, CarpenterBar, ClanXPBar, HonorBar;
    std::vector<Ref<CurrencyBarSymbol>> ShieldBars;
    Ref<PlayerLevelSymbol> LevelSymbol;
    Ref<LabelWidget> PlayerNameLabel, selectionInfoLabel, networkIndicator, ContestName;
    Ref<SimpleButtonSymbol> BattleLogButton, InboxButton, MenuButton, EditButton, LeagueButton, ContestButton;
    Ref<SimpleButtonSymbol> troopButton, battleButton, achievementButton;
    Ref<Node> FeedbackButton, TournamentInfo, EditButtonBg, NonEditBg, EditModeContainer, NormalContainer;
    /// In the side menu, shown only while the player is in a clan.
    Ref<Node> RallyButton;
    /// The side bar's parent.
    Ref<Node> DynamicPanel;
    Ref<PanelAlpha> MenuBottomSlide;
    Ref<CountdownLabel> ContestTime;
    std::vector<Ref<Node>> ButtonsHiddenOnProd;
    Ref<Node> ActionButtonsHolder;
    /// The places of one button, then of two, and so on up to five.
    std::vector<Ref<Node>> ActionButtonPositions;
    Ref<StarterPackUIManager> specialOfferButton;
    Ref<NewsUIManager> newsManager;
    Ref<EditModeHud> EditHud;

    Ref<Node> sideBar;
    std::vector<Ref<CurrencyButtonSymbol>> actionButtons;
    bool editMode = false;
    bool sideMenuShown = false;
    bool fireworksActive = false;

protected:
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override;

private:
    using Structure = StructureTileEntityComponent;
    using Handler = void (CanvasHUD::*)();
    using Button = CurrencyButtonSymbol*;

    struct ActionSpec {
        std::string title;
        std::string icon;
        Handler onclick = nullptr;
        std::string actionHighlightKey{};
        std::optional<Cost> actionCost{};
        std::string viewAssetName = "UI/Symbols/HUDButtonCostSymb";
    };

    // CanvasHUD.cpp
    static bool IsOn(FeatureFlags flag);
    static bool IsEditFeatureEnabled();
    static WorldEditor* Editor();
    static Routine Loop(Ref<CanvasHUD> hud);
    static Routine ContentDiffRefresher();
    void RunPass();
    void Subscribe();
    void SetUpBars();
    void SetupCurrencyBar(CurrencyBarSymbol* bar);
    void SetUpOnyxBar();
    void HideForVillageEditor();
    void DoPlatformSpecificButtons();
    void NudgeServer();
    static void ConsiderDeepLink();
    static void ConsiderLanguageBundle();
    void UpdateEditButton();
    void UpdateUserLevel();
    void UpdateCarpenterBar();
    void UpdateTroopButtonShines();
    void UpdateHistoryButton();
    void OnUserNameChanged();
    void OnTroopsChanged() { UpdateTroopButtonShines(); }
    void LevelOnOnXpLevelChanged();
    void ConsiderLevellingUp();
    static void OnRecoverDialogClosed(bool success, std::shared_ptr<BattleOutcome> outcome);

    // CanvasHUDAmbience.cpp
    void ConsiderStartingEarthquakeInactivity();
    static bool ShouldShowEarthquakeShake();
    static void DoEarthquakeShake();
    void ConsiderStartingFootballGame();
    static void ConsiderSpawningGhost();
    static bool CanSpawnFireworks();
    static void SpawnFirework();
    void ToggleFireworks();
    void StopAmbience();

    // CanvasHUDSelection.cpp
    void HandleWorldViewcurrentonSelectionChange(const Selections& selections) { DoSelectionChange(selections, false); }
    void HandleWorldViewOnDoubleClicked();
    void DoSelectionChange(const Selections& selections, bool force);
    void RegisterSingleSelectedButtons(Structure& structure);
    void RegisterActionButtonIfExists(Button button);
    Button CreateActionButton(const ActionSpec& spec);
    void PlaceActionButtons();
    void HideActionButtons();
    void UpdateSelectionLabel(const Structure* structure);
    TilePosition findScreenCenteredFreeTilePosition(const EntityTemplate& building) const;

    // CanvasHUDActionButtons.cpp: each builder gives null when its button does not apply.
    Button CreateAction1(Structure& structure);
    Button CreateAction2(Structure& structure);
    Button CreateAction4(Structure& structure);
    Button CreateAction3(Structure& structure);
    Button CreateBoostAction(Structure& structure);
    Button CreateDonateWarchestAction(Structure& structure);
    Button CreateFireworkAction(Structure& structure);
    Button CreateGatherAction(Structure& structure);
    Button CreateConvertAction(Structure& structure);
    Button CreateBuildMoreAction(Structure& structure);
    Button CreateSkipCampCooldownAction(Structure& structure);
    Button CreateHeroUpgradeAction();
    Button CreateHeroDefenceAction();
    Button CreateHeroSkipAction(const char* titleKey, const char* icon, Handler onclick, Cost cost);
    Button CreateMainAction(Structure& structure);
    std::optional<ActionSpec> ChooseUseOfBuilding(Structure& structure);
    void RegisterMultiSelectedButtons();
    EntityList GetMultiUpgradableList() const;
    static GatherableComponent* GatherableOf(const TileEntity* mine);
    /// What buying another of the selected kind would buy.
    const BuildingTemplate* FirstLevelOfSelection() const;
    bool CanBuildCurrentSelection(bool allowBlockedByCost) const;

    // CanvasHUDActionHandlers.cpp
    template <class T>
    T* SelectedComponent() const {
        return selectedTileEntity() ? selectedTileEntity()->FindComponentType<T>() : nullptr;
    }
    OwnedHero* SelectedHero() const;
    bool IsSelectionOfType(std::string_view type) const;
    std::function<void()> RebuildLater();
    /// Checks the price, asks, runs `skip` unless its subject has gone by then, and rebuilds the buttons.
    void PayToSkip(Cost cost, const Tracked& subject, std::function<void()> skip);
    void DoSkip();
    void DoConversionSkip();
    void StartConversionClicked();
    void ConversionUnavailable();
    void DoUpgrade();
    void DoHeroUpgrade();
    void DoHeroUpgradeSkip();
    void SkipHeroHeal();
    void DoDefenceOn() { SetHeroDefence(true); }
    void DoDefenceOff() { SetHeroDefence(false); }
    void SetHeroDefence(bool enabled);
    void OnSelectHeroClicked();
    void SkipCampCooldown();
    bool OfferToSkipAllCamps();
    void DoTrapRefill();
    bool OfferToRefillAllTraps();
    void DoRemoveObstacle();
    void DoSellBuilding();
    void DoSellBuildingConfirmed();
    void DoSelectMore();
    void DoRotate();
    void DoModeSwitch();
    void DoSwitchVariant();
    void ShowUIForProductionComponent();
    void ShowMyArmy();
    void MakeTroopRequest();
    void BuildAnother();
    void TryRepeatBuildingCurrentSelection();
    void DoShowInfo();
    void DoBuildingBoost();
    void DoBuildingBoostNotEnabled();
    void OnDonateWarChestClicked();
    void OnFireworksClicked();
    void OnGatherAllClicked();

    // CanvasHUDFeatures.cpp
    static void DescribeFeatureButtons(ComponentType<CanvasHUD>& type);
    void CancelBuildInProgress();
    void LeaveSelectionAndMenu();
    void OnNewBuilding();
    void OnBattleLogClicked();
    void OnTroopHubClicked();
    void OnFindBattleClicked();
    void OnBattleSelfClicked();
    void OnVisitSelfClicked();
    void OnLeaderboardClicked();
    void LeagueClicked();
    void OnHallOfFameClicked();
    void OnAchievementsClicked();
    void FeedbackClicked();
    void AddEssenceClicked();
    void AddCoinsClicked();
    void NewsFeedClicked() { OpenNews(false); }
    void NewsEventClicked() { OpenNews(true); }
    void OpenNews(bool eventStory);
    void AdvertButtonClicked();
    void ContestClicked();
    void OnContestCountdownClicked() { ContestClicked(); }
    void SpecialOfferClicked();
    void ProfileClick();
    void OnSettingsClicked();
    void OnRallyButtonClicked();
    void OnBuyCarpenterClick();
    void ShowCarpenterUI();
    void OnCollectionsClicked();
    void OnHomelandClicked();
    void OnKamiTreeClicked();
    void OnKamiTreeResetClicked();
    void OnSideMenuButtonClicked();
    void UpdateSideMenuPosition(bool instant);
    void SideBarOpened() { HideSideMenu(true); }
    void ProcessSideMenuOutsideHit();

    // CanvasHUDContests.cpp
    void OnWarStartedOrFinishedNotification(const BaseFeedItem& item);
    /// Absent when the clan has no war to show.
    std::optional<bool> ShowWarCountdown();
    bool ShowContestCountdown();
    void CountDownTo(DateTime time, const std::string& name);

    Ref<UserProfile> userProfile;
    Ref<FeedCollection> feedCollection;
    std::vector<Ref<TileEntity>> selectedTileEntities;
    Ref<ButtonPathSymbol> _battleLogButtonPath;
    Handler doubleClickCallback = nullptr;
    /// Where the pointer went down while the side menu was open, until the next pass has looked at it.
    std::optional<Vector2> pressWithMenuOpen;
    std::int64_t lastButtonPressTime = 0;
    float labelUpdateRemaining = 0;
    float contestUpdateRemaining = 0;
    bool selectionDetailInvalidated = true;
    bool isShowingCampCooldownButton = false;
    /// Enough experience for the next level, and the level-up not sent yet.
    bool canLevelUp = false;
    bool firstUpdate = true;
};

}  // namespace bramble
