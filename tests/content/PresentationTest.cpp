/*
 * Checks that the views, pictures, animation clips and sounds which the built-in content or fixed
 * lists name can be found. Two tests walk every text of the content with ForEachText, pick fields
 * by name and gather what is missing in a set, so that one failure shows it all. The clip and
 * sound tests go through the templates of the started game and join a stem with fixed endings;
 * they call LoadAllSounds before they post an event. The last test needs no game and measures the
 * samples of the WAV files.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "config/BuildingTemplate.h"
#include "config/TroopTemplate.h"
#include "foundation/StringUtils.h"
#include "platform/audio/AudioEvents.h"
#include "platform/audio/SoundClips.h"
#include "platform/render/Atlas.h"
#include "platform/scene/ViewAsset.h"
#include "services/screens/SoundEngine.h"
#include "services/screens/SpritesLibrary.h"
#include "tests/content/BuiltInContent.h"

namespace bramble {
namespace {

using Endings = std::initializer_list<const char*>;

class Presentation : public BuiltInContent {
public:
    Presentation() { Start(); }

    // Looks up each record's entity id in the running game's config, so Start must have run. The
    // result follows the order of the records, one template for each.
    template <class Record>
    static std::vector<const EntityTemplate*> TemplatesOf(const std::vector<Record>& records) {
        std::vector<const EntityTemplate*> templates;
        for (const Record& record : records) {
            templates.push_back(GameManager::gameConfig()->FindEntityTemplateForId(record.entityTo->id));
        }
        return templates;
    }

    static void ExpectClips(const std::string& stem, Endings endings) {
        for (const char* ending : endings) EXPECT_TRUE(Atlas::World().HasClip(stem + ending)) << stem << ending;
    }

    // Posting is itself the test: the event is really sent, and a false result counts as a missing
    // event.
    static void ExpectEvents(const std::string& stem, Endings endings) {
        for (const char* ending : endings) EXPECT_TRUE(AudioEvents::Post(stem + ending)) << stem << ending;
    }

    static void LoadAllSounds() {
        SoundEngine::EnsureInitialized();
        using enum SoundLocation;
        for (const SoundLocation location : {Canvas, Battle, Map, Territory}) SoundEngine::LoadLocation(location);
    }
};

TEST_F(Presentation, EveryViewThatTheContentNamesExists) {
    // Maps a field to the folder that its names are relative to, so a `viewAsset` of "ram" is
    // looked up as "entities/ram". Fields that are not listed are passed over.
    const std::map<std::string, std::string> folders = {{"viewAsset", "entities/"},
                                                        {"attackFxOnEnemy", "entities/"},
                                                        {"groundEffectViewAsset", "entities/overlays/"},
                                                        {"effectViewAsset", ""}};
    std::set<std::string> missing;
    ForEachText(content.document, [&](const std::string& field, const std::string& name) {
        const auto folder = folders.find(field);
        if (folder != folders.end() && !ViewAsset::Exists(folder->second + name)) missing.insert(folder->second + name);
    });
    EXPECT_EQ(missing, std::set<std::string>{});
}

TEST_F(Presentation, EveryPictureThatTheContentNamesExists) {
    const std::set<std::string> worldSprites = {"shadowSprite", "destroySprite", "groundSprite"};
    std::set<std::string> missing;
    ForEachText(content.document, [&](const std::string& field, const std::string& text) {
        // The endings are case-sensitive: "uiImage" is caught by "Image", but "uiImageSmall" and a
        // plain "image" are not, so such fields are listed one by one.
        const bool namesPictures = field.ends_with("Image") || field.ends_with("Icon") || field.ends_with("Sprite") ||
                                   field == "uiImageSmall" || field == "perkIcons" || field == "spriteName" ||
                                   field == "image" || field == "icon" || field == "sprite";
        if (!namesPictures) return;
        for (const std::string& name : StringUtils::SplitByComma(text)) {
            // A name counts as found unless one of the lookups below rejects it. A bare name in a
            // field outside `worldSprites` is therefore let through, and so is "-".
            bool found = true;
            if (SpritesLibrary::IsDynamicLoadedPath(name)) {
                found = SpritesLibrary::LoadJPGTexture(name) != nullptr;
            } else if (name.find('.') != std::string::npos) {
                found = Atlas::SpriteAtPath(name) != nullptr;
            } else if (worldSprites.contains(field) && name != "-") {
                found = Atlas::World().HasSprite(name);
            }
            if (!found) missing.insert(name);
        }
    });
    // The walk above lets a bare name in an `icon` field pass, so the icons of buffs are looked up
    // in the world atlas here.
    for (const auto& buff : document().buffs) {
        if (!buff.icon.empty() && !Atlas::World().HasSprite(buff.icon)) missing.insert(buff.icon);
    }
    for (const auto& layer : document().clanFlagSprites) {
        if (!SpritesLibrary::LoadJPGTexture("flags/" + layer.sprite)) missing.insert("flags/" + layer.sprite);
    }
    EXPECT_EQ(missing, std::set<std::string>{});
}

TEST_F(Presentation, EveryPictureThatTheRulesNameExists) {
    // These paths are listed by hand, since a walk over the content cannot meet a name that is
    // held in code.
    for (const char* path : {"jpgs/Store/FillSolid0", "jpgs/Store/FillSolid2", "jpgs/Store/FillLiquid0",
                             "jpgs/Store/FillLiquid2", "jpgs/misc/diamond", "jpgs/misc/onyx_pile", "jpgs/misc/ingot_x3",
                             "jpgs/misc/War", "s3/OutOfEnergy", "s3/WcFull"}) {
        EXPECT_TRUE(SpritesLibrary::LoadJPGTexture(path)) << path;
    }
    for (const char* path : {"BrambleUICharactersArt.Camp_S", "BrambleUICharactersArt.Donated_S"}) {
        EXPECT_TRUE(Atlas::SpriteAtPath(path)) << path;
    }
}

TEST_F(Presentation, EveryBuildingHasItsClipAndSounds) {
    LoadAllSounds();
    for (const EntityTemplate* entity : TemplatesOf(document().buildings)) {
        // The cast to a reference throws if the config returns another kind of template, so a
        // mismatch fails the test here.
        const auto& building = dynamic_cast<const BuildingTemplate&>(*entity);
        ExpectClips(building.baseSprite(), {"_idle_f"});
        ExpectEvents(building.GetSoundPrefix(), {"_select"});
        if (!building.destroySprite().empty()) ExpectEvents(building.GetSoundPrefix(), {"_hit", "_death"});
        // Only a defence that deals damage needs an attack sound.
        if (building.category() == "Defence" && building.damagePerHit() > 0) {
            ExpectEvents(building.GetSoundPrefix(), {"_attack"});
        }
    }
}

TEST_F(Presentation, EveryTroopHasItsClipsPortraitsAndSounds) {
    LoadAllSounds();
    for (const EntityTemplate* entity : TemplatesOf(document().troops)) {
        const auto& troop = dynamic_cast<const TroopTemplate&>(*entity);
        ExpectEvents(troop.GetSoundPrefix(), {"_deploy"});
        if (!troop.hideInShop()) {
            EXPECT_FALSE(troop.uiImage().empty() || troop.uiImageSmall().empty()) << troop.id;
        }
        // Spells end here: they need a deploy sound and, if sold, both pictures, but no body clips
        // or fighting sounds.
        if (TroopTemplate::IsSpellOrFakeSpell(&troop)) continue;
        // Only the crew of a cart is animated.
        const TroopTemplate& figure =
            troop.viewAsset() == "ram" ? *config().getTroopTemplate(troop.transportedTroopId()) : troop;
        ExpectClips(figure.baseSprite(), {"_idle_f", "_idle_b", "_walk_f", "_walk_b", "_attack1_f", "_attack1_b"});
        // The sounds are those of the troop itself, even for a ram, whose clips were taken from
        // its crew.
        ExpectEvents(troop.GetSoundPrefix(), {"_attack", "_hit", "_death", "_trained"});
        if (troop.HasTag(EntityTemplateTags::stunOnDeath)) ExpectClips(troop.baseSprite(), {"_stun_f"});
    }
    for (const EntityTemplate* projectile : TemplatesOf(document().projectiles)) {
        ExpectEvents(projectile->GetSoundPrefix(), {"_death"});
    }
}

TEST_F(Presentation, EveryEventAndTuneThatTheGamePlaysExists) {
    LoadAllSounds();
    ExpectEvents("button_", {"action", "cancel", "open"});
    ExpectEvents("building_", {"start", "finish", "sell"});
    for (const char* work : {"upgrade", "training", "spelltraining", "researchtraining"}) {
        ExpectEvents(work, {"_start", "_finish"});
    }
    for (const char* resource : {"solid", "liquid", "gas", "gold", "premium"}) ExpectEvents(resource, {"_collect"});
    ExpectEvents("",
                 {"cannon_change",      "training_alldone",     "level_up",      "xp_up",         "entity_unlocked",
                  "UIMovedItem",        "battle_won",           "battle_lost",   "temple_select", "mercenary_deploy",
                  "ice_freeze",         "donatedtroops_deploy", "node_select",   "node_flaming",  "node_takes_damage",
                  "wrongaction_button", "rally_flag",           "add_stockade",  "solid_steal",   "liquid_steal",
                  "trap_active",        "trap_attack1",         "button_action", "button_open",   "button_cancel",
                  "firework",           "hedge_rustle",         "node_captured"});
    for (const auto& prompt : document().prompts) {
        if (!prompt.sound.empty()) ExpectEvents(prompt.sound, {""});
    }
    for (const char* music : {"Canvas", "WorldMap", "Territory", "PreBattle", "Battle", "VarrowMode", "PostBattle"}) {
        SoundEngine::LoadMusic(music);
        ExpectEvents("Music_", {music});
    }
    EXPECT_TRUE(SoundClips::Exists("audio/intro"));
    // Must stay last, so that it covers the warnings from all the events posted above.
    ExpectNoWarnings();
}

TEST(SynthesisedClips, AreAudibleLeaveHeadroomAndEndWithoutAClick) {
    constexpr std::size_t kWavHeader = 44;
    const std::vector<std::string> keys = Resources::List("audio", ".wav");
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        const std::string file = SoundClips::Load(key).value();
        // The samples are 16 bits wide, so a file of 1044 bytes gives (1044 - 44) / 2 = 500 of
        // them.
        std::vector<std::int16_t> samples((file.size() - kWavHeader) / 2);
        // Copied because the bytes of a string need not be aligned for 16-bit reads.
        std::memcpy(samples.data(), file.data() + kWavHeader, samples.size() * 2);
        const auto range = std::ranges::minmax(samples);
        // The minimum is negated as an int, so -32768 becomes 32768 without overflow. A peak of
        // 16384 is half of full scale, about -6.02 dB, and just passes; a silent clip gives minus
        // infinity and fails the lower limit.
        const double peakDecibels = 20 * std::log10(std::max<int>(-range.min, range.max) / 32768.0);
        EXPECT_LT(peakDecibels, -6) << key;
        EXPECT_GT(peakDecibels, -26) << key;
        // A clip that starts or stops far from zero makes the wave jump, which is heard as a
        // click; 100 is about 0.3% of full scale.
        EXPECT_LT(std::abs(samples.front()), 100) << key;
        EXPECT_LT(std::abs(samples.back()), 100) << key;
    }
}

}  // namespace
}  // namespace bramble
