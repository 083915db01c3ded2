/*
 * Pins the wire format of the codec byte by byte, in both directions. Tables of hex text are
 * decoded, encoded or both, and the result is compared with the canonical bytes or with the kind
 * of error expected. Further tests cover nesting limits, decoding into a record that already has
 * values, fields that the schema does not know, and randomly damaged input. The last two go
 * through the serializer that picks a type by its numeric key.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "proto/Content.h"
#include "proto/Messages.h"
#include "proto/State.h"
#include "tests/proto/Samples.h"

namespace bramble {
namespace {

using namespace samples;

// Returns a copy of the error, so a test can look at its kind, record and position. An operation
// that succeeds ends in a logic_error, and other exceptions pass through, so both fail the test.
template <class Operation>
CodecError ErrorOf(Operation operation) {
    try {
        operation();
    } catch (const CodecError& error) {
        return error;
    }
    throw std::logic_error("It should have failed");
}

// Decodes hex input and encodes it again, which turns each accepted form into the one that the
// encoder would write.
std::string Transcoded(std::string_view record, std::string_view hex) {
    return Hex(EncodeAny(DecodeAny(RecordNamed(record), Bytes(hex))));
}

TEST(Encoding, GivesTheBytesThatTheServerExpects) {
    // A negative int32 is widened to 64 bits before it is written, so -1 takes ten bytes of seven
    // bits each.
    const std::string minusOne = "ff ff ff ff ff ff ff ff ff 01";
    BuildingTO hut;
    hut.refID = "a";
    hut.x = 1;
    hut.y = 2;
    hut.id = 3;
    BaseReq recommend;
    recommend.type = ReqRepType::RecommendClan;
    recommend.reqRecommendClan.Ensure();

    // A header is the field number times 8 plus the wire type: 08 is field 1 as a varint, 0a is
    // field 1 with a length. 300 becomes ac 02, its low seven bits (2c) with the continuation bit,
    // then 2. Some fields are written even when zero, while others vanish at their default:
    // nextBuildingServerID is left out at -1 but written at 0. Negative zero equals the default 0
    // and vanishes, whereas NaN equals nothing and is written.
    const std::pair<std::string, std::string> cases[] = {
        {Encode(AttackCostTemplate{}), "10 00"},
        {Encode(AttackCostTemplate{.key = ""}), "0a 00 10 00"},
        {Encode(AttackCostTemplate{.key = "ab", .PVPAttackCost = 5}), "0a 02 61 62 10 05"},
        {Encode(AttackCostTemplate{.PVPAttackCost = -1}), "10 " + minusOne},
        {Encode(AddBonusUnitsTO{}), "08 00 10 00 18 00"},
        {Encode(ProfileTO{}), "18 00 20 00 30 00 38 00 d0 01 00"},
        {Encode(ProfileSettingsTO{.music = false}), "08 00"},
        {Encode(ResourceTO{ResourceTypeTO::Liquid, 300}), "08 02 10 ac 02"},
        {Encode(WorldTO{.buildings = {hut}, .nextItemId = 3}), "0a 09 0a 01 61 10 01 18 02 48 03 18 03"},
        {Encode(WorldTO{.nextBuildingServerID = 0}), "18 00 90 03 00"},
        {Encode(PersonalPerkDiffTemplate{.multiplier = 1.5f}), "45 00 00 c0 3f"},
        {Encode(PersonalPerkDiffTemplate{.constant = -0.0f}), ""},
        {Encode(PersonalPerkDiffTemplate{.constant = std::numeric_limits<float>::quiet_NaN()}), "4d 00 00 c0 7f"},
        {Encode(SaveOnboardingFlagsAuditChange{.flags = {1, 0}}), "08 01 08 00"},
        {Encode(BuildingTemplateTo{}), ""},
        {Encode(GlobalSettings{}), ""},
        {Encode(BaseReq{}), "08 00"},
        {Encode(BaseResp{}), "08 00 10 00"},
        {Encode(BaseAuditChange{}), "18 00"},
        {Encode(recommend), "08 00 10 31 d2 19 00"},
        {Encode(AuditChangeType::SaveProgressType), "08 0b"},
        {Encode(ClanPerkType::NoPerk), "08 00"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(Hex(bytes), expected);
}

// A length of 127 fits in one byte and 128 needs two; the other steps lie at 16384 and 2097152.
// The record is a few bytes longer than the text inside it, so starting 8 below a step takes both
// lengths across it.
TEST(Encoding, LengthsAreTheSmallestVarintOnBothSidesOfEachStep) {
    for (const std::size_t around : {128, 16'384, 2'097'152}) {
        for (std::size_t size = around - 8; size <= around + 1; ++size) {
            const RespSetLocaleConfig answer{.localeConfig = LocaleTO{.name = std::string(size, 'x')}};
            const std::string inner = Encode(*answer.localeConfig);
            // A string field of the same number frames the same bytes without any nesting.
            const std::string framed = Encode(IdentityTO{.clide = inner});
            // Comparing to a plain bool keeps a failure from printing two texts of up to two
            // million characters.
            ASSERT_TRUE(Encode(answer) == framed) << size;
        }
    }
}

TEST(Encoding, RefusesAValueThatIsNoMember) {
    // The outer record is the one being encoded, but the error names the inner ResourceTO, whose
    // type was not set to a member.
    const CodecError error = ErrorOf([] { Encode(SellBuildingAuditChange{.resourceEarned = ResourceTO{}}); });
    EXPECT_EQ(error.kind, CodecError::Kind::Enumeration);
    EXPECT_EQ(error.record, "ResourceTO");
    EXPECT_NE(error.Describe().find("com.tolvari.bramble.proto.ResourceTypeTO"), std::string::npos);

    TriggerTemplate trigger;
    // The first element is valid and the second is not, so each element of a list has to be
    // checked.
    trigger.cachedContexts = {StateContext::shop, StateContext{33}};
    EXPECT_THROW(Encode(trigger), CodecError);
    EXPECT_THROW(Encode(ClanMemberTO{.role = ClanRoleTO{0}}), CodecError);
    EXPECT_THROW(Encode(ReqRepType{8}), CodecError);
}

// The decoder is more lenient than the encoder. Each input is legal but not what Encode() would
// write, and the last column holds the bytes after one round trip.
TEST(Decoding, AcceptsFormsThatAreNeverWritten) {
    // Some rows worked out: 85 80 80 80 10 is 2^32 + 5, of which an int32 keeps 5. The fixed32
    // value fe ff ff ff is -2 and is widened with its sign for an int64. A repeated single record
    // is merged field by field, while two entries of a list stay two elements. Unknown fields keep
    // their own order but move behind the known ones.
    const struct {
        const char *what, *record, *input, *canonical;
    } cases[] = {
        {"any order", "BuildingLevelCap", "10 02 08 01", "08 01 10 02"},
        {"the last value wins", "EndBattleTO", "08 01 08 02", "08 02"},
        {"a default vanishes", "WorldTO", "90 03 ff ff ff ff ff ff ff ff ff 01", "18 00"},
        {"an empty text replaces a default", "GlobalSettings", "da 03 00", "da 03 00"},
        {"int32 keeps the low half", "EndBattleTO", "08 85 80 80 80 10", "08 05"},
        {"int32 as fixed32", "EndBattleTO", "0d ff ff ff ff", "08 ff ff ff ff ff ff ff ff ff 01"},
        {"int32 as fixed64", "EndBattleTO", "09 ff ff ff 7f 00 00 00 00", "08 ff ff ff ff 07"},
        {"int64 as fixed32", "TimeSpanConfig", "0d fe ff ff ff", "08 fe ff ff ff ff ff ff ff ff 01"},
        {"bool as fixed32", "RespSaveFullName", "0d 01 00 00 00", "08 01"},
        {"enumeration as fixed64", "ResourceTO", "09 05 00 00 00 00 00 00 00", "08 05"},
        {"float as double", "PersonalPerkDiffTemplate", "41 00 00 00 00 00 00 e0 3f", "45 00 00 00 3f"},
        {"infinite double", "PersonalPerkDiffTemplate", "41 00 00 00 00 00 00 f0 7f", "45 00 00 80 7f"},
        {"malformed UTF-8", "IdentityTO", "0a 02 ff c0", "0a 02 ff c0"},
        {"record as group", "RespGetIdentity", "0b 0a 01 61 0c", "0a 03 0a 01 61"},
        {"list of groups", "MessageParamTOList", "0b 0c 0b 0a 00 0c", "0a 00 0a 02 0a 00"},
        {"an empty record is present", "RespGetIdentity", "0a 00", "0a 00"},
        {"records merge", "RespSetLocaleConfig", "0a 03 12 01 62 0a 03 0a 01 61", "0a 06 0a 01 61 12 01 62"},
        {"elements do not", "LocaleTO", "22 02 0a 00 12 00 22 00", "12 00 22 02 0a 00 22 00"},
        {"bytes are joined", "RespGetNewsFeed", "12 02 01 02 12 01 03", "08 00 12 03 01 02 03"},
        {"packed, then single", "TroopTOList", "12 02 01 02 12 00 10 03", "10 01 10 02 10 03"},
        {"packed after another field", "TroopTOList", "10 01 18 00 12 01 02", "10 01 10 02 18 00"},
        {"packed floats", "TerritoryNodeTemplate", "1a 08 00 00 80 3f 00 00 00 40", "1d 00 00 80 3f 1d 00 00 00 40"},
        {"packed enumerations", "BaseResp", "3a 02 01 02", "08 00 10 00 38 01 38 02"},
        {"unknown fields go last, as they came", "XPLevel",
         "08 81 00 25 01 02 03 04 10 07 2b 33 08 01 34 2c 21 01 02 03 04 05 06 07 08 3a 01 61",
         "10 07 08 81 00 25 01 02 03 04 2b 33 08 01 34 2c 21 01 02 03 04 05 06 07 08 3a 01 61"},
    };
    for (const auto& each : cases) EXPECT_EQ(Transcoded(each.record, each.input), each.canonical) << each.what;
}

// Each input must fail with the kind Format, which keeps broken framing apart from a well-formed
// message with an unknown enumeration value.
TEST(Decoding, RefusesMalformedInput) {
    // Some rows worked out: the fixed64 value 2147483648 is one above the int32 range and is
    // refused, although an oversized varint is cut down. In 0a 02 0a 02 10 00 the inner record has
    // two bytes, so its text of two would have to be read from beyond its end. In 12 01 2b 2c the
    // entry is one byte long and opens group 5, and the end marker comes only after that entry.
    const struct {
        const char *what, *record, *input;
    } cases[] = {
        {"field number 0", "EndBattleTO", "00 00"},
        {"wire type 6", "EndBattleTO", "16 00"},
        {"wire type 7", "EndBattleTO", "17 00"},
        {"header beyond 32 bits", "EndBattleTO", "88 80 80 80 80 01 00"},
        {"no value", "EndBattleTO", "08"},
        {"varint cut short", "EndBattleTO", "08 80"},
        {"varint of eleven bytes", "EndBattleTO", "08 80 80 80 80 80 80 80 80 80 80 00"},
        {"fixed value cut short", "EndBattleTO", "0d 00 00 00"},
        {"int32 too large", "EndBattleTO", "09 00 00 00 80 00 00 00 00"},
        {"number as text", "EndBattleTO", "0a 00"},
        {"text as number", "IdentityTO", "08 00"},
        {"record as number", "RespGetIdentity", "08 00"},
        {"float as varint", "PersonalPerkDiffTemplate", "40 01"},
        {"double too large", "PersonalPerkDiffTemplate", "41 ff ff ff ff ff ff ef 7f"},
        {"bool of 2", "RespSaveFullName", "08 02"},
        {"length beyond the input", "IdentityTO", "0a 02 61"},
        {"enormous length", "IdentityTO", "0a ff ff ff ff ff ff ff ff ff 01"},
        {"enormous element", "WorldTO", "0a 00 0a ff ff ff ff 07"},
        {"value runs out of its record", "RespGetIdentity", "0a 02 0a 02 10 00"},
        {"value runs out of its packed run", "TroopTOList", "12 01 80 10 00"},
        {"part of a packed float", "TerritoryNodeTemplate", "1a 03 00 00 00"},
        {"packed straight after single", "TroopTOList", "10 01 12 01 02"},
        {"stray end marker", "EndBattleTO", "0c"},
        {"end marker inside an entry", "RespGetIdentity", "0a 01 0c"},
        {"group left open", "RespGetIdentity", "0b"},
        {"unknown group left open", "EndBattleTO", "13 08 00"},
        {"group closed by another", "RespGetIdentity", "0b 14"},
        {"group closed from an inner entry", "SellBuildingAuditChange", "12 01 2b 2c"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(ErrorOf([&] { DecodeAny(RecordNamed(each.record), Bytes(each.input)); }).kind,
                  CodecError::Kind::Format);
    }
}

TEST(Decoding, AnUnknownEnumerationValueFailsTheWholeMessageAndSaysWhere) {
    // 32 04 opens a notification list entry of four bytes, 0a 02 a notification of two, and 18 10
    // gives its field 3 the value 16.
    const CodecError error = ErrorOf([] { Decode<BaseResp>(Bytes("32 04 0a 02 18 10")); });
    EXPECT_STREQ(error.what(), "No com.tolvari.bramble.proto.NotificationType enum is mapped to the wire-value 16");
    EXPECT_EQ(error.kind, CodecError::Kind::Enumeration);
    EXPECT_EQ(error.record, "NotificationTO");
    // The position counts from the start of the whole message, not of the inner record, and lies
    // just past the bad value.
    EXPECT_EQ(error.position, 6u);

    // The packed run holds 4 and 0, and one bad element is enough to refuse all of it.
    EXPECT_THROW(Decode<TriggerTemplate>(Bytes("ca 01 02 04 00")), CodecError);
    EXPECT_THROW(Decode<ResourceTypeTO>(Bytes("08 00")), CodecError);
    // A bare enumeration travels as field 1 of a message, so empty input has no value to return.
    EXPECT_THROW(Decode<ResourceTypeTO>(""), CodecError);
    EXPECT_EQ(Decode<StateContext>(Bytes("08 0d")), StateContext::shop);
}

TEST(Decoding, StopsAtAHundredOpenRecordsOrGroups) {
    // The count includes the root. From there playerState and battleSession take turns, because
    // each holds a record that has the other as a field.
    const auto nestedStates = [](int records) {
        PlayerRivalTO root;
        RecordRef inner = root;
        for (int open = 1; open < records; ++open) {
            inner = inner.Find(open % 2 == 1 ? "playerState" : "battleSession").AddRecord();
        }
        return Encode(root);
    };
    EXPECT_NO_THROW(Decode<PlayerRivalTO>(nestedStates(100)));
    EXPECT_THROW(Decode<PlayerRivalTO>(nestedStates(101)), CodecError);

    // 0b opens group 1 and 0c closes it, so the first half goes down and the second comes back up.
    const auto nestedGroups = [](std::size_t groups) { return std::string(groups, 0x0b) + std::string(groups, 0x0c); };
    // The message itself counts as one open record, so 99 groups reach the limit of 100. The
    // second run of 99 passes only if closing a group gives its level back.
    EXPECT_NO_THROW(Decode<RespAuditChange>(nestedGroups(99) + nestedGroups(99)));
    EXPECT_THROW(Decode<RespAuditChange>(nestedGroups(100)), CodecError);
    // The depth has to be checked on the way down; recursion through a million levels could
    // exhaust the stack before an end marker is seen.
    EXPECT_THROW(Decode<RespAuditChange>(nestedGroups(1'000'000)), CodecError);
}

TEST(Decoding, IntoARecordKeepsWhatTheInputLeavesOutAndGrowsItsLists) {
    // Encoded fields can simply be strung together, so the appended 08 01 reads as an unknown
    // field 1 of the same record.
    const std::string bytes = Encode(TroopTO{.count = 4, .variantIds = {"ice"}}) + Bytes("08 01");
    TroopTO troop{.type = "archer", .count = 1};
    DecodeInto(troop, bytes);
    // The second pass shows the difference: single values are replaced again, while list elements
    // and unknown bytes are added once more.
    DecodeInto(troop, bytes);
    EXPECT_EQ(troop.type, "archer");
    EXPECT_EQ(troop.count, 4);
    EXPECT_EQ(troop.variantIds, (std::vector<std::string>{"ice", "ice"}));
    EXPECT_EQ(Hex(*troop.extensionObject), "08 01 08 01");
}

TEST(Codec, ANewerPeersFieldsSurviveACopyAndAChangeAtEveryLevel) {
    // Field 1 outside and field 3 inside the resource are unknown here. Both stand before known
    // fields in the input and are written after them, each at its own level.
    const auto received = Decode<BuildingResourceTO>(Bytes("08 07 22 06 18 09 08 01 10 05"));
    BuildingResourceTO changed = received;
    changed.resource->amount = 6;
    changed.gatherTime = 1;
    EXPECT_EQ(Hex(Encode(changed)), "22 06 08 01 10 06 18 09 28 01 08 07");
    // The original still has amount 5, so the copy shares neither the resource nor the unknown
    // bytes.
    EXPECT_EQ(Hex(Encode(received)), "22 06 08 01 10 05 18 09 08 07");
}

TEST(Codec, EveryRecordComesBackEqualAndEncodesTheSameAgain) {
    for (const KnownType& type : KnownTypes()) {
        if (!type.record) continue;
        SCOPED_TRACE(type.Name());
        const AnyRecord filled = Filled(*type.record);
        const std::string bytes = EncodeAny(filled);
        const AnyRecord decoded = DecodeAny(*type.record, bytes);
        EXPECT_TRUE(decoded == filled);
        EXPECT_TRUE(EncodeAny(decoded) == bytes);
        // A filled record may equal a fresh one only if its type has no fields. Without this
        // check, samples that were left empty would pass the round trip unnoticed.
        EXPECT_EQ(decoded == AnyRecord(*type.record), type.record->fields.empty());
    }
}

TEST(Codec, DamagedInputDecodesOrFailsButNeverDoesAnythingElse) {
    const std::string intact = EncodeAny(Filled(PlayerRivalTO::recordInfo));
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // An exact allocation, so that the address sanitiser sees a read past the end.
        std::vector<char> damaged(intact.begin(), round % 2 ? intact.end() : intact.end() - random() % intact.size());
        // Even rounds also cut the end off, by at most size - 1 bytes. At least one byte is
        // therefore left, and the remainder is never taken by zero.
        damaged[random() % damaged.size()] = static_cast<char>(random());
        try {
            const std::string again = Encode(Decode<PlayerRivalTO>({damaged.data(), damaged.size()}));
            // Damage may decode to a form that is not canonical, so the comparison is with the
            // first encoding and not with the damaged bytes.
            ASSERT_TRUE(Encode(Decode<PlayerRivalTO>(again)) == again);
        } catch (const CodecError&) {
            ++refused;
        }
    }
    // Both outcomes have to occur, or the loop would have tested only half of what it claims.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 3000);
}

// The pinned numbers catch a shift of the keys, from 0 for the first name to 445 for the last.
// Types that are not messages or enumerations of the schema get -1.
TEST(PersistenceSerializer, KeysFollowTheNamesWithCaseIgnored) {
    const PersistenceSerializer serializer;
    const std::pair<const std::type_info*, int> cases[] = {
        {&typeid(AchievementTemplate), 0},      {&typeid(BattleResultTOList), 24},
        {&typeid(BuildingTheftsTO), 37},        {&typeid(DeviceType), 112},
        {&typeid(WarchestOptionTemplate), 435}, {&typeid(XpRewardNotificationTO), 445},
        {&typeid(std::vector<WorldTO>), -1},    {&typeid(std::int32_t), -1},
    };
    for (const auto& [type, key] : cases) EXPECT_EQ(serializer.GetKeyImpl(*type), key) << type->name();
}

TEST(PersistenceSerializer, DispatchesByKeyAndChecksTheValueAgainstIt) {
    const PersistenceSerializer serializer;
    const int requestKey = serializer.GetKeyImpl(typeid(BaseReq));
    const std::string bytes = Bytes("08 07");
    WireReader in(bytes);
    WireWriter out;

    // These lie just outside the keys on either side. Reading then gives an empty object, and
    // writing adds nothing, as the bytes at the end confirm.
    for (const int noKey : {-1, 446}) {
        EXPECT_TRUE(serializer.Deserialize(noKey, {}, in) == TransferObject());
        serializer.Serialize(noKey, 1, out);
    }
    EXPECT_EQ(ErrorOf([&] { serializer.Deserialize(requestKey, AnyRecord(BaseResp::recordInfo), in); }).kind,
              CodecError::Kind::InvalidCast);
    EXPECT_THROW(serializer.Serialize(requestKey, 1, out), CodecError);
    // The refused calls must not have consumed any input, since the same reader is used for the
    // real one below.
    EXPECT_EQ(in.Position(), 0u);

    serializer.Serialize(requestKey, serializer.Deserialize(requestKey, {}, in), out);
    // An enumeration is passed as its number and written as field 1, which appends 08 02 to the
    // request.
    serializer.Serialize(serializer.GetKeyByName("Features"), 2, out);
    EXPECT_EQ(Hex(out.TakeBytes()), "08 07 08 02");
}

}  // namespace
}  // namespace bramble
