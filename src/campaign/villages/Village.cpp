/*
 * Converts a village layout between its forms: JSON text, the server's message, a list of
 * PlacedEntity, and the buildings of a live GameWorld. The list is the common middle, so each form
 * is only read into it or written from it. PopulateWorld adds to the world it is given and removes
 * nothing, so the caller decides what stands there before.
 */
#include "campaign/villages/Village.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/state/Village.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Drives both reading and writing, so the two use the same keys. A new text member also needs
// adding to the two constructors, which fill PlacedEntity by position.
constexpr std::pair<const char*, std::string PlacedEntity::*> textMembers[] = {
    {"id", &PlacedEntity::id},         {"trigger", &PlacedEntity::trigger},         {"flag", &PlacedEntity::flag},
    {"macros", &PlacedEntity::macros}, {"variationId", &PlacedEntity::variationId},
};

/// A member that is missing or null leaves the value as it is.
template <class T>
void ReadMember(const Json& object, const char* name, T& value) {
    if (const auto member = object.find(name); member != object.end() && !member->is_null()) member->get_to(value);
}

/// JSON numbers have no limit; one that no int can hold stays a place far off the map.
int ReadCoordinate(const Json& object, const char* name) {
    constexpr double Farthest = 1 << 20;
    double value = 0;
    ReadMember(object, name, value);
    // Clamped while still a double, because converting a value outside int's range is undefined.
    // 1e12 becomes 1048576, and a fraction such as 3.7 is cut to 3.
    return static_cast<int>(std::clamp(value, -Farthest, Farthest));
}

void Place(const PlacedEntity& placed, GameWorld& world) {
    const BuildingTemplate* building = world.Config().getBuildingTemplate(placed.id);
    // An unknown id costs only that one building; the rest of the village is still placed.
    if (!building) return Logger::WarnCh(LogChannels::World, "Couldn't find template with id '" + placed.id + "'");

    const bool attacks = placed.macros.find("offense") != std::string::npos;
    if (attacks) Logger::DebugCh(LogChannels::World, "creating entity for the offense! " + placed.id);
    const auto* variation = world.Config().GetBuildingVariation(placed.variationId);
    const TileEntityPtr entity = building->createEntity(attacks ? Owner_Offence : Owner_Defence, variation);
    entity->tilePos = {placed.x, placed.y};
    // Ids are drawn from the owner's profile, so a world without an owner leaves the entity's id
    // alone.
    if (world.ownersProfile) entity->SetId(world.ownersProfile->NextItemId());
    entity->SetInstanceName(placed.trigger);
    entity->SetDestroyFlag(placed.flag);
    entity->SetMacros(placed.macros);
    if (!placed.variationId.empty()) entity->SetVariation(variation);
    world.AddEntity(entity);
}

}  // namespace

static void from_json(const Json& json, Village& village) {
    ReadMember(json, "name", village.name);
    // A missing "entities" member, or one that is no array, throws here, unlike the optional
    // members around it.
    for (const Json& object : json.at("entities").get_ref<const Json::array_t&>()) {
        // Added first and filled in place, so absent members keep the defaults of PlacedEntity,
        // such as 0 for a coordinate.
        PlacedEntity& entity = village.entities.emplace_back();
        entity.x = ReadCoordinate(object, "x");
        entity.y = ReadCoordinate(object, "y");
        for (const auto& [name, member] : textMembers) ReadMember(object, name, entity.*member);
    }
}

Village::Village(const VillageTO& to) : name(to.name) {
    for (const PlacedEntityTO& entity : to.entities) {
        entities.push_back(
            {entity.x, entity.y, entity.id, entity.trigger, entity.flag, entity.macros, entity.variationId});
    }
}

Village::Village(std::string villageName, const GameWorld& world) : name(std::move(villageName)) {
    world.tilemap->ForEachEntity([this](const TileEntity* entity) {
        // Anything on the tilemap that has no building template is left out of the layout.
        if (!entity->AsBuildingTemplate()) return;
        entities.push_back({entity->tilePos.x, entity->tilePos.y, entity->Template()->id, entity->GetInstanceName(),
                            entity->GetDestroyFlag(), entity->GetMacros(),
                            entity->Variation() ? entity->Variation()->id() : std::string()});
    });
}

std::optional<Village> Village::FromJson(std::string_view text) { return JsonWrapper::Deserialize<Village>(text); }

std::string Village::ToJson() const {
    Json list = Json::array();
    for (const PlacedEntity& entity : entities) {
        Json& object = list.emplace_back(Json{{"x", entity.x}, {"y", entity.y}});
        // Empty texts are written too, so each entity in the output carries the full set of keys.
        for (const auto& [key, member] : textMembers) object[key] = entity.*member;
    }
    return JsonWrapper::Serialize(Json{{"name", name}, {"entities", list}}, {.PrettyPrint = true});
}

void Village::PopulateWorld(GameWorld& world) const {
    for (const PlacedEntity& placed : entities) Place(placed, world);
    // Comes after the loop, so that all the buildings are in the world when the villagers are
    // added.
    world.PopulateVillagers();
}

}  // namespace bramble
