#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "platform/system/Resources.h"
#include "proto/codec/RecordRef.h"
#include "tests/support/GameFixture.h"

namespace bramble {

/// Calls `visit(field, text)` for every text that is set, at any depth.
inline void ForEachText(RecordRef record, const std::function<void(const std::string&, const std::string&)>& visit) {
    for (const FieldInfo& info : record.Info().fields) {
        const FieldRef field = record.Field(info);
        if (info.type == FieldType::Record) {
            for (size_t i = 0; i < field.Size(); ++i)
                ForEachText(field.IsList() ? field.RecordAt(i) : field.Record(), visit);
        } else if (info.type == FieldType::String && field.IsScalar()) {
            if (const auto text = field.GetText(); text && !text->empty()) visit(std::string(info.name), *text);
        }
    }
}

/// The game as it ships: the built-in content, and the sandbox's new player in `state`.
class BuiltInContent : public GameFixture {
public:
    static constexpr int kCastleLevels = 5;

    BuiltInContent() {
        content.document = Decode<GameConfigTo>(Resources::LoadData("config/gameConfig").value());
        state = Player("sandbox/starter");
    }

    static PlayerStateTO Player(const std::string& resource) {
        return Decode<PlayerStateTO>(Resources::LoadData(resource).value());
    }

    static std::vector<std::string> Rivals() { return Resources::List("sandbox/rivals", ".bin"); }

    /// A node's village as the state of a player, so that it can be loaded and raided like any other.
    static PlayerStateTO VillageOf(const NodeTemplate& node) {
        PlayerStateTO owner = PlayerState(node.battleVillageId);
        const auto village =
            nlohmann::json::parse(Resources::LoadData("config/villages/" + node.battleVillageId).value());
        for (const auto& placed : village.at("entities")) {
            BuildingTO& building =
                AddBuilding(owner, placed.at("id"), {placed.at("x").get<int>(), placed.at("y").get<int>()});
            building.macros = placed.value("macros", "");
            building.flagsOnDestroy = placed.value("flag", "");
            building.activeVariantId = placed.value("variationId", "");
            building.trapChargesRemaining = 1;
        }
        return owner;
    }

    const GameConfigTo& document() const { return content.document; }

    void ExpectNoWarnings() const {
        std::vector<std::string> warnings = log->Texts(LogLevel::Warn);
        // Any troop that ignores defenders logs this when it is dropped beside one, whatever the content.
        std::erase_if(warnings, [](const std::string& text) { return text.starts_with("targetType not on"); });
        EXPECT_EQ(warnings, std::vector<std::string>{});
    }
};

}  // namespace bramble
