/*
 * Gives each parser of outside data a target function that takes raw bytes, and lists these
 * functions by name. Prepare has to run before the targets, since some of them use the global
 * configuration and the player's profile. Feed then runs one target on one input: an exception
 * counts as a proper refusal, while a failed Require aborts the process and so reaches the fuzzer
 * as a crash.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "campaign/villages/Village.h"
#include "config/GameContentDiffProcessor.h"
#include "foundation/Compression.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "net/Externalizer.h"
#include "net/transport/Frame.h"
#include "platform/text/LineBreaking.h"
#include "proto/Messages.h"
#include "services/bundles/AssetBundle.h"
#include "tests/battle/RaidCorpus.h"
#include "triggers/conditions/MacroCondition.h"
#include "triggers/macros/TriggerMacros.h"

/// Everything that reads bytes from outside. A target may throw, as the game catches that; it must not crash or hang.
namespace bramble::fuzz {

// Aborts where an exception would be swallowed by Feed, and unlike assert it stays active in
// builds with NDEBUG.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

template <class Record>
void ReadAndWriteBack(std::string_view bytes) {
    // The input itself may be encoded in an unusual way, so it is not compared. Its first
    // rewriting must be stable, though: reading and writing that again has to give the same bytes.
    const std::string written = Encode(Decode<Record>(bytes));
    Require(Encode(Decode<Record>(written)) == written);
}

inline void Codec(std::string_view bytes) {
    if (bytes.empty()) return;
    constexpr std::array readers{ReadAndWriteBack<BaseResp>, ReadAndWriteBack<BaseReq>, ReadAndWriteBack<GameConfigTo>,
                                 ReadAndWriteBack<PlayerStateTO>};
    // The first byte picks the record type and the rest is the message: 6 % 4 = 2 picks
    // GameConfigTo. The cast matters because a negative char would make a wild index.
    readers[static_cast<unsigned char>(bytes[0]) % readers.size()](bytes.substr(1));
}

/// The first byte chooses between the two forms of header.
inline void Frames(std::string_view bytes) {
    if (bytes.size() < 1 + Frame::FRAME_LENGTH_SIZE) return;
    const std::size_t length = Frame::BodyLength(bytes.substr(1, Frame::FRAME_LENGTH_SIZE));
    const Externalizer form = Externalizer::OfType(bytes[0] & 1);
    // The length comes from the input and may exceed what is left; substr then cuts it to the
    // available bytes, so a short body gets tested too.
    form.Parse<BaseResp>(Frame::DecodeResponse(bytes.substr(1 + Frame::FRAME_LENGTH_SIZE, length), form).payload);
}

inline void Gzip(std::string_view bytes) {
    // The input serves twice: as plain data that must survive the round trip, and then as
    // supposedly compressed data, where throwing is a valid answer.
    Require(Compression::Decompress(Compression::Compress(bytes)) == bytes);
    Compression::Decompress(bytes, 1 << 20);
}

inline void Bundle(std::string_view bytes) {
    const auto bundle = AssetBundle::Open(std::string(bytes));
    if (!bundle) return;
    // The results are dropped on purpose. Running the checksum reads the contents of every file,
    // so a bad offset or size in the bundle shows up.
    for (const auto& [name, contents] : bundle->Files()) AssetBundle::Crc(contents), bundle->Contains(name);
}

inline void VillageFile(std::string_view bytes) {
    const std::optional<Village> village = Village::FromJson(bytes);
    if (!village) return;
    // Building a world from the parsed village also reaches values that the parser accepts but the
    // game cannot place.
    const auto world = std::make_shared<GameWorld>(WorldSetup::FromVillage(*village, TileWorldMode::Visiting));
    village->PopulateWorld(*world);
}

/// Four lines: group, record, field and value.
inline void ContentDiffs(std::string_view bytes) {
    const std::vector<std::string> lines = StringUtils::SplitList(bytes, '\n');
    if (lines.size() < 4) return;
    // Works on a copy, so that one input's changes do not stay in the global configuration for the
    // next.
    GameConfigTo document = *GameManager::gameConfig()->gameConfigTo;
    document.contentDiffs = {
        {.startTime = 1, .endTime = 3, .group = lines[0], .refId = lines[1], .key = lines[2], .value = lines[3]}};
    GameConfig content(std::move(document));
    // The diff lasts from 1 to 3, so the run at 2 falls inside its time and the run at 4 after its
    // end.
    GameContentDiffProcessor::Run(&content, 2);
    GameContentDiffProcessor::Run(&content, 4);
}

inline void Conditions(std::string_view bytes) { MacroCondition::TestMultiLineMacro(GameManager::profile(), bytes); }

inline void Actions(std::string_view bytes) {
    const std::string text(bytes);
    TriggerMacros::ParseMacros(text);
    TriggerMacros::GetRectFromValue(text);
}

/// The first two bytes are the width and the number of lines.
inline void Wrapping(std::string_view bytes) {
    if (bytes.size() < 2) return;
    // Stands in for a font with fixed widths from 0 to 12: 'A' (65) gets 0 and 'B' gets 1.
    const auto widthOf = [](char32_t character) { return static_cast<int>(character % 13); };
    // The second byte holds two values: 11 gives 3 lines with the flag set. Where char is signed,
    // the first byte also tries negative widths.
    LineBreaking::Wrap(bytes.substr(2), bytes[0], bytes[1] & 7, bytes[1] & 8, widthOf);
}

inline void Replay(std::string_view bytes) {
    constexpr int kTicks = 200;
    const auto replay = Decode<BattleReplayTO>(bytes);
    const auto outcome = std::make_shared<BattleOutcome>();
    outcome->PopulateReplayFromTO(replay);
    // The outcome is built only for this check, which turns away replays without a starting state
    // before Watch sees them.
    if (!outcome->inputReplay || !outcome->inputReplay->initialAttackState) return;
    // The fixed number of ticks bounds the time that one input can take.
    RaidStage::Tick(*RaidStage::Watch(replay), kTicks);
}

using Target = void (*)(std::string_view);

inline const std::map<std::string, Target> kTargets{
    {"codec", Codec},           {"frames", Frames},       {"gzip", Gzip},
    {"bundle", Bundle},         {"village", VillageFile}, {"diffs", ContentDiffs},
    {"conditions", Conditions}, {"actions", Actions},     {"wrapping", Wrapping},
    {"replay", Replay}};

/// Installs the content of the recorded raids, and logs a player in.
inline void Prepare(const std::filesystem::path& sourceFolder) {
    RaidCorpus(sourceFolder / "tests/battle/corpus").InstallContent();
    RaidStage::LogIn(RaidStage::NewPlayer("player"));
}

inline void Feed(Target target, std::string_view bytes) {
    try {
        // Only std::exception is caught below; anything else that is thrown still ends the
        // process.
        target(bytes);
    } catch (const std::exception&) {
        // Refusing bad input is what it should do.
    }
}

}  // namespace bramble::fuzz
