#include "profile/login/VillageLayoutRepair.h"

#include <algorithm>

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "village/BuildingCommands.h"
#include "village/CanvasSizeUtils.h"
#include "village/placement/BuildingPositionValidator.h"
#include "village/placement/EntityPlacementHelper.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

GameWorld* HomeWorld() {
    const UserProfile* profile = GameManager::profile();
    return profile ? profile->world.Get() : nullptr;
}

int Footprint(const EntityTemplate* building) { return building->tileWidth() * building->tileHeight(); }

// One entry for each held building. The largest go first, while there is still room for them.
std::vector<const EntityTemplate*> HeldLargestFirst(const TileMap& map) {
    std::vector<const EntityTemplate*> buildings;
    for (const auto& [id, held] : map.GetHoldingArea()) {
        for (const TileEntity* entity : held) buildings.push_back(entity->Template());
    }
    std::stable_sort(buildings.begin(), buildings.end(), [](auto* a, auto* b) { return Footprint(a) > Footprint(b); });
    return buildings;
}

std::string DescribeHeld(const TileMap& map) {
    std::string lines;
    for (const auto& [id, held] : map.GetHoldingArea()) {
        if (!held.empty()) lines += id + " x" + std::to_string(held.size()) + "\n";
    }
    return lines;
}

void GiveUp(const std::string& remaining) {
    Logger::FatalCh(LogChannels::Map, ErrorCode::CANNOT_AUTOMATICALLY_LAYOUT_CANVAS,
                    "Cannot fit all buildings out on the canvas. Remaining buildings:\n" + remaining);
    GameManager::instance().RestartDueToError("Cannot lay out the village", true,
                                              ErrorCode::CANNOT_AUTOMATICALLY_LAYOUT_CANVAS);
}

}  // namespace

std::vector<TileEntity*> VillageLayoutRepair::FindInvalidBuildings(const UserProfile& owner, const GameWorld& world) {
    using Validator = BuildingPositionValidator;
    const CanvasSizeTemplate& canvas = CanvasSizeUtils::GetCanvasSize(owner.canvasSizeId);
    std::vector<TileEntity*> invalid;
    world.tilemap->ForEachEntity([&](TileEntity* entity) {
        if (!entity->IsBuildingType()) return;
        const auto verdict =
            Validator::Validate(entity->GetTilePos(), entity->Template()->id, &canvas, Validator::LoggingType::Warning);
        if (verdict == Validator::ValidationResult::Invalid) invalid.push_back(entity);
    });
    return invalid;
}

void VillageLayoutRepair::EnsureValidVillageLayout(Action onValid) {
    const GameWorld* home = HomeWorld();
    const std::size_t invalidCount = home ? FindInvalidBuildings(*GameManager::profile(), *home).size() : 0;
    if (invalidCount == 0) return onValid();

    Logger::ErrorCh(LogChannels::Map, ErrorCode::BUILDINGS_INVALID_ON_STARTUP_ERROR,
                    fmt::format("Found {} invalid buildings. Relaying out village.", invalidCount));
    AppPresenter::Dialog warning;
    warning.message = Lang::GetString("CanvasLoadInvalidBuildingWarningMessage");
    warning.okText = Lang::GetString("OK");
    warning.aboveLoadingPanel = true;
    warning.onClosed = [onValid = std::move(onValid)](bool) { RelayoutBuildingsAndSellDecorationsIfRequired(onValid); };
    Presenter<AppPresenter>().ShowDialog(std::move(warning));
}

void VillageLayoutRepair::RelayoutBuildingsAndSellDecorationsIfRequired(const Action& onSuccess) {
    Logger::WarnCh(LogChannels::Map, "Attempting to layout buildings.");
    RelayoutAllBuildings(onSuccess, [&](const std::string& remaining) {
        Logger::WarnCh(LogChannels::Map, "Failed to layout canvas.");
        if (!GameManager::gameConfig()->FeatureEnabled(FeatureFlags::SellDecorativeBuildingsIfCannotRelayout)) {
            Logger::WarnCh(LogChannels::Map, "Not selling decorative buildings as feature disabled.");
            return GiveUp(remaining);
        }
        SellRebuyableDecorativeBuildings();
        Logger::WarnCh(LogChannels::Map, "Attempting to re-layout again.");
        RelayoutAllBuildings(onSuccess, &GiveUp);
    });
}

void VillageLayoutRepair::RelayoutAllBuildings(const Action& onSuccess,
                                               const std::function<void(const std::string&)>& onFailure) {
    if (!HomeWorld()) return;
    TileMap& map = *HomeWorld()->tilemap;
    map.RecordStartPositionOfAllBuildings();
    map.MoveAllBuildingsToHoldingArea();

    const auto buildings = HeldLargestFirst(map);
    const CanvasSizeTemplate& canvas = CanvasSizeUtils::GetCanvasSize(GameManager::profile()->canvasSizeId);
    int buildingArea = 0;
    for (const EntityTemplate* building : buildings) buildingArea += Footprint(building);
    Logger::DebugCh(LogChannels::Map,
                    fmt::format("CanvasArea: {}, TotalBuildingArea: {}", canvas.width * canvas.height, buildingArea));

    const TilePosition centre{canvas.width / 2, canvas.height / 2};
    for (const EntityTemplate* building : buildings) {
        const TilePosition tile = EntityPlacementHelper::FindFreeTilePosition(*building, centre, map, Owner_Defence);
        if (map.PlaceBuldingFromHoldingArea(building->id, tile)) continue;
        const std::string remaining = DescribeHeld(map);
        map.ResetAllBuildingsToStartOfEdit();
        return onFailure(remaining);
    }
    map.CommitEditModeChanges();
    onSuccess();
}

void VillageLayoutRepair::SellRebuyableDecorativeBuildings() {
    Logger::WarnCh(LogChannels::Map, "Selling decorative buildings.");
    if (!HomeWorld()) return;
    TileMap& map = *HomeWorld()->tilemap;
    // One that is hidden in the shop was a prize, which the player could not get back.
    for (TileEntity* entity : EntityList(map.getAllEntitiesByOwnerType(Owner_Defence))) {
        if (entity->entityType != EntityType_Decoration || entity->Template()->hideInShop()) continue;
        Logger::WarnCh(LogChannels::Map, "Sell: " + entity->Template()->id);
        SellBuildingCommand(*GameManager::profile(), *entity).execute();
    }
    // Takes the sold ones off the grid.
    map.PreBattleUpdate(0);
}

}  // namespace bramble
