/*
 * Reduces a battle to a short fingerprint after each frame, so that a second run of the same
 * battle can be checked against the first. Record appends one fingerprint per call and Compare
 * looks it up by the battle's frameCount, so recording has to begin at frame 1 and skip no frame.
 * A fingerprint is a four-byte hash over the entities, followed by one byte for each of them in
 * the order that Entities gives. Encode and Decode turn the frames into one compressed string and
 * back.
 */
#pragma once

#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "config/EntityTemplate.h"
#include "foundation/Compression.h"
#include "world/GameWorld.h"

namespace bramble {

/// A fingerprint of every frame of a battle: a hash of all entities, and one byte for each so as to name the culprit.
/// Villagers are left out, because they wander by the everyday generator.
class RaidTrace {
public:
    int Frames() const { return static_cast<int>(frames.size()); }

    void Record(const BattleManager& battle) { frames.push_back(Fingerprint(Entities(battle))); }

    /// Says how the frame just simulated differs from the recorded one, if it does.
    std::optional<std::string> Compare(const BattleManager& battle) const {
        const std::string where = "frame " + std::to_string(battle.frameCount);
        if (battle.frameCount > Frames()) return where + " lies beyond the end of the recording";
        const EntityList entities = Entities(battle);
        const std::string actual = Fingerprint(entities);
        // Frames count from 1 and the vector from 0, so the battle must have reached frame 1
        // before it is compared.
        const std::string& expected = frames[static_cast<size_t>(battle.frameCount - 1)];
        if (actual == expected) return std::nullopt;
        for (size_t i = 0; i < entities.size(); ++i) {
            // An entity beyond the end of the expected bytes has no counterpart, so it is reported
            // as different too.
            if (hashSize + i < expected.size() && actual[hashSize + i] == expected[hashSize + i]) continue;
            return where + ", entity " + std::to_string(i) + ": " + entities[i]->Template()->id + " at " +
                   entities[i]->tilePos.ToString() + " differs";
        }
        // The byte of each present entity agrees here, so either the recording holds more
        // entities, or the difference shows in the four-byte hash alone.
        return where + (actual.size() < expected.size() ? ": an entity is missing" : " differs");
    }

    std::string Encode() const {
        std::string bytes;
        for (const std::string& frame : frames) {
            // The length goes before the frame, high byte first: three entities make 4 + 3 = 7
            // bytes, announced as 0, 7. Two bytes reach 65535, which leaves room for 65531
            // entities.
            bytes += static_cast<char>(frame.size() >> 8);
            bytes += static_cast<char>(frame.size());
            bytes += frame;
        }
        return Compression::Compress(bytes);
    }

    static RaidTrace Decode(const std::string& packed) {
        const std::string bytes = Compression::Decompress(packed);
        RaidTrace trace;
        for (size_t at = 0; at < bytes.size();) {
            // Without the casts to uint8_t, bytes from 128 up would turn negative where char is
            // signed.
            const size_t size = static_cast<uint8_t>(bytes[at]) * size_t{256} + static_cast<uint8_t>(bytes.at(at + 1));
            trace.frames.push_back(bytes.substr(at + 2, size));
            at += 2 + size;
        }
        return trace;
    }

    static EntityList Entities(const BattleManager& battle) {
        EntityList entities;
        // The defender's entities come first. Compare matches entities by position, so both runs
        // must list them in the same order.
        for (const OwnerType side : {Owner_Defence, Owner_Offence}) {
            for (TileEntity* entity : battle.world->tilemap->getAllEntitiesByOwnerType(side)) {
                if (entity->entityType != EntityType_Villager) entities.push_back(entity);
            }
        }
        return entities;
    }

private:
    static constexpr size_t hashSize = 4;

    struct Hash {
        void Add(int word) {
            value = (value ^ static_cast<uint32_t>(word)) * 0x9E3779B1u;
            value ^= value >> 15;
        }
        // Processors disagree on the bits of a NaN.
        void Add(float real) { Add(std::isnan(real) ? -1 : std::bit_cast<int>(real)); }

        uint32_t value = 1;
    };

    static uint32_t HashOf(const TileEntity& entity) {
        Hash hash;
        for (const char c : entity.Template()->id) hash.Add(int{static_cast<uint8_t>(c)});
        for (const int word : {entity.id, static_cast<int>(entity.owner), static_cast<int>(entity.state),
                               entity.tilePos.x, entity.tilePos.y, int{entity.destroyed}, entity.trapChargesAvailable,
                               static_cast<int>(entity.activeBuffs.size())}) {
            hash.Add(word);
        }
        for (const float real : {entity.health, entity.tileOffset.x, entity.tileOffset.y, entity.velocity().x,
                                 entity.velocity().y, entity.verticalHeight}) {
            hash.Add(real);
        }
        return hash.value;
    }

    static std::string Fingerprint(const EntityList& entities) {
        std::string bytes(hashSize, '\0');
        Hash all;
        for (const TileEntity* entity : entities) {
            const uint32_t own = HashOf(*entity);
            all.Add(static_cast<int>(own));
            // Two different states may share this byte, but the whole of the value has already
            // gone into the common hash.
            bytes += static_cast<char>(own >> 24);
        }
        for (size_t i = 0; i < hashSize; ++i) bytes[i] = static_cast<char>(all.value >> (8 * i));
        return bytes;
    }

    std::vector<std::string> frames;
};

}  // namespace bramble
