/*
 * Carries out the shop's purchases and describes each one in a change record. A command does its
 * work in executeAndPopulateAuditForRemote, where it applies its effect, sets the type of the
 * change and fills the part of the record that belongs to that type. All but the homeland change
 * also track an economy event. The commands hold references to the profile, templates and entities
 * that they are given, so those must outlive them.
 */
#include "economy/shop/ShopCommands.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/EconomyEvent.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "village/CanvasSizeUtils.h"
#include "village/VillagePresenter.h"
#include "world/GameWorld.h"

namespace bramble {

// A placeholder that is gone has been bought already, by the first tap of a double one.
void BuyBuildingCommand::execute() {
    // A second command for the same placeholder therefore spends nothing and leaves its own
    // BoughtEntity null.
    if (!theEntity->destroyed) AuditChangeCommand::execute();
}

void BuyBuildingCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const Cost price = building.purchaseCost();
    // This stops nothing: the price is still spent on the next line.
    if (!profile.CanAfford(price)) Logger::LogCh(LogChannels::World, "Buy from shop panel where not affordable... ?");
    profile.SpendResource(price);
    if (placeholder) ReplacePlaceholder();

    Sound::Get().PostEvent("building_start");
    EconomyEvent("BuildingStarted")
        .Item(building.id)
        .Price(price)
        .Quantity(1)
        .Category("BuyBuilding")
        .Balances(profile)
        .Track();

    change.type = AuditChangeType::BuyBuildingType;
    // Read after ReplacePlaceholder has pointed theEntity at the new building, so the record
    // carries that building with its new id and not the placeholder.
    change.buyBuilding.Ensure().building = theEntity->ToTransferObject();
}

void BuyBuildingCommand::ReplacePlaceholder() {
    const TileEntityPtr bought = building.createEntity(Owner_Defence);
    bought->SetId(profile.NextItemId());
    bought->SetTilePosition(theEntity->GetTilePos());
    // The position and the data have to be taken over before the placeholder is destroyed on the
    // next line. It goes before the new building enters the world, so the two do not stand on the
    // same tile together.
    theEntity->CopyDataTo(bought.get());
    theEntity->ImmediateDestroy();
    theEntity = BoughtEntity = bought.get();

    StructureTileEntityComponent& structure = *bought->StructureComponent();
    structure.StartBuilding();
    // The time runs from the start of construction, not from its end.
    if (building.HasExpiryTime()) structure.SetExpireTimeInMillisFromNow(building.expireTimeMilliseconds());

    VillagePresenter& screen = Presenter<VillagePresenter>();
    // Asked for ahead of AddEntity, so that the request is already in place when the building
    // joins the world.
    screen.SelectWhenAdded(*bought);
    profile.world->AddEntity(bought);
    profile.world->tilemap->SendVillagerToEntityUnderConstruction(bought.get());
    screen.PanTo(bought->GetRenderPosition().XZ());
}

void BuyShieldCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    profile.BuyShield(shieldTemplate, shieldCost);

    change.type = AuditChangeType::BuyShieldType;
    change.buyShield.Ensure().shieldId = shieldTemplate.id;

    // Currency and cost come from the template, while the profile was handed shieldCost. The two
    // agree only if the caller worked out shieldCost from the same template.
    EconomyEvent("BuyShield")
        .Item(shieldTemplate.id)
        .With("currency", shieldTemplate.currency)
        .With("cost", shieldTemplate.amount)
        .Quantity(1)
        .Category("BuyShield")
        .StoredBalances(profile)
        .Track();
}

// A caller that builds tokenCost with this spends the same amount of the same resource that the
// event below reports from the template.
Cost BuyTokenCommand::PriceOf(const RewardTokenTemplate& token) {
    return {token.purchasePrice, ResourceTypesUtil::ResourceFromString(token.purchaseResource)};
}

void BuyTokenCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    profile.SpendResource(tokenCost);
    profile.AddRewardToken(tokenTemplate.id);

    change.type = AuditChangeType::BuyRewardTokenType;
    change.buyRewardToken.Ensure().RewardTokenId = tokenTemplate.id;

    EconomyEvent("BuyToken")
        .Item(tokenTemplate.id)
        .With("currency", tokenTemplate.purchaseResource)
        .With("cost", tokenTemplate.purchasePrice)
        .Quantity(1)
        .Category("BuyToken")
        .Track();
}

void UpgradeCanvasSizeCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // This command is not handed a profile as the other purchases are, so it acts on whichever one
    // the game currently holds.
    UserProfile& profile = *GameManager::profile();
    profile.canvasSizeId = canvasSizeTemplate.id;
    profile.world->tilemap->Resize({canvasSizeTemplate.width, canvasSizeTemplate.height});
    profile.SpendResource(CanvasSizeUtils::GetCost(canvasSizeTemplate));

    change.type = AuditChangeType::UpgradeCanvasSize;
    change.upgradeCanvasSize.Ensure().canvasSizeTemplateId = canvasSizeTemplate.id;

    EconomyEvent("UpgradeCanvas")
        .Item(canvasSizeTemplate.id)
        .With("currency", StringUtils::ToLower(canvasSizeTemplate.purchaseResource))
        .With("cost", canvasSizeTemplate.purchasePrice)
        .Quantity(1)
        .Category("UpgradeCanvas")
        .Track();
}

void ChangeHomelandCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ChangeHomelandType;
    change.changeHomeland.Ensure().homeland = homeland;
}

void ClaimCollectableGroupRewardCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // Whether the group is complete is not tested here; the caller has to make sure of it before
    // placing the reward.
    profile.Collectables().RemoveAllCollectablesFromGroup(group);
    EconomyEvent("Collection.Redeemed").Item(group.id).Track();

    change.type = AuditChangeType::ClaimCollectionRewardType;
    auto& record = change.claimCollectionReward.Ensure();
    record.collectionId = group.id;
    // The reward building is recorded together with the group given up for it, so one change holds
    // both sides of the trade.
    record.buildingAdded = building.ToTransferObject();
}

}  // namespace bramble
