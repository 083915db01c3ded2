/*
 * Checks what records promise to the code that uses them: copies that share nothing, assignment
 * from their own insides, and a difference between absent and empty. It then reaches fields by
 * name, through text, through a plain struct that lists its members, and through JSON. Several
 * tests run over KnownTypes(), so a new record is covered without a test of its own.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "proto/Content.h"
#include "proto/State.h"
#include "proto/codec/RecordJson.h"
#include "proto/codec/ReflectionUtils.h"
#include "proto/messages/BaseReq.pb.h"
#include "tests/proto/Samples.h"

namespace bramble {
namespace {

using namespace samples;
using nlohmann::json;

TEST(Records, ACopyOfAStateSharesNothingWithIt) {
    PlayerStateTO original;
    original.battleSession.Ensure().playerState.Ensure().profile.Ensure().username = "Rival";
    // The encoded bytes serve as a snapshot that a change through shared sub-records could not
    // alter as well.
    const std::string before = Encode(original);

    PlayerStateTO copy = original;
    EXPECT_TRUE(copy == original);
    copy.battleSession->playerState->profile->username = "Changed";
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(Encode(original), before);
    EXPECT_TRUE(Decode<PlayerStateTO>(Encode(copy)) == copy);
}

TEST(Records, CanBeOverwrittenWithSomethingTheyHold) {
    PlayerStateTO outer;
    PlayerStateTO& rival = outer.battleSession.Ensure().playerState.Ensure();
    // The text is too long for the string's own buffer and lives on the heap, so reading it after
    // its owner was freed would show up.
    rival.personalPerks.push_back({.type = "a name too long to be stored in place"});
    const PlayerStateTO expected = rival;

    PlayerStateTO copied = outer;
    // The source is part of the target. The assignment has to take the value out before it
    // releases the old sub-records, or it would copy from freed memory.
    copied = *copied.battleSession->playerState;
    // The same applies to a move. Afterwards `rival` no longer refers to a live record, which is
    // why `expected` was copied earlier.
    outer = std::move(rival);
    EXPECT_TRUE(copied == expected);
    EXPECT_TRUE(outer == expected);
}

TEST(Records, UsingAnAbsentSubRecordThrows) {
    PlayerStateTO state;
    EXPECT_THROW(state.profile->level = 1, std::runtime_error);
    // Reading through OrDefault() gives the default values without creating the sub-record, as the
    // next check shows.
    EXPECT_EQ(state.world.OrDefault().nextBuildingServerID, -1);
    EXPECT_FALSE(state.world);

    EXPECT_EQ(state.GetExtensionObject(false), nullptr);
    // Passing true creates the store for unknown bytes, and later calls return that same one.
    const std::string* const store = state.GetExtensionObject(true);
    EXPECT_EQ(state.GetExtensionObject(false), store);
}

TEST(Records, AnAbsentStringReadsAsEmptyButIsNotTheSameOnTheWire) {
    IdentityTO absent;
    const IdentityTO empty{.clide = ""};
    // As text the two are equal, but the records differ: the empty one encodes to 0a 00 and the
    // absent one to nothing.
    EXPECT_TRUE(absent.clide == empty.clide);
    EXPECT_FALSE(absent == empty);
    EXPECT_EQ(fmt::format("[{}]", absent.clide), "[]");

    // Appending to an absent string makes it present, and only assigning nullopt makes it absent
    // again.
    absent.clide += "a";
    EXPECT_EQ(Hex(Encode(absent)), "0a 01 61");
    absent.clide = std::nullopt;
    EXPECT_EQ(Encode(absent), "");
}

TEST(FieldsByName, TextIsConvertedToTheFieldsTypeOrLeavesItAlone) {
    // Spaces around numbers and booleans are ignored, but a text keeps them. 2147483648 is one too
    // many for HP and fits in dateEnd, and 1e39 is beyond the largest float. A comma is no decimal
    // point, and a boolean has to be spelled out.
    const struct {
        const char *record, *field, *text, *stored;  // null: refused
    } cases[] = {
        {"EntityTemplateTo", "HP", " +250\t", "250"},
        {"EntityTemplateTo", "HP", "-2147483648", "-2147483648"},
        {"EntityTemplateTo", "HP", "2147483648", nullptr},
        {"EntityTemplateTo", "HP", "1.5", nullptr},
        {"EntityTemplateTo", "HP", "+-1", nullptr},
        {"EntityTemplateTo", "HP", "", nullptr},
        {"EntityTemplateTo", "spriteScale", "2.5e-1", "0.25"},
        {"EntityTemplateTo", "spriteScale", "0.33333334", "0.33333334"},
        {"EntityTemplateTo", "spriteScale", "1,5", nullptr},
        {"EntityTemplateTo", "spriteScale", "1e39", nullptr},
        {"SeasonTemplate", "dateEnd", "2147483648", "2147483648"},
        {"GachaRewardTemplate", "winOnce", " TRUE ", "true"},
        {"GachaRewardTemplate", "winOnce", "1", nullptr},
        {"PromptTemplate", "template", " Wide ", " Wide "},
        {"ClanLevel", "ClanPerkType", "TroopSpace", nullptr},
        {"GlobalSettings", "featuresEnabled", "a", nullptr},
        {"TroopTemplateTo", "entityTo", "a", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} = {}", each.field, each.text));
        const AnyRecord record(RecordNamed(each.record));
        const FieldRef field = record.Get().Find(each.field);
        ASSERT_TRUE(field);
        if (each.stored) {
            field.SetText(each.text);
            EXPECT_EQ(field.GetText(), each.stored);
        } else {
            EXPECT_THROW(field.SetText(each.text), std::invalid_argument);
            // A refused text must not have changed the record, so it still equals a new one.
            EXPECT_TRUE(record == AnyRecord(RecordNamed(each.record)));
        }
    }
}

TEST(FieldsByName, EveryScalarCanBeChangedAndPutBackExactly) {
    for (const KnownType& type : KnownTypes()) {
        if (!type.record) continue;
        // The filled record supplies a value for each field that differs from the fresh one, which
        // the first assertion relies on.
        const AnyRecord fresh(*type.record), record(*type.record), source = Filled(*type.record, 0);
        for (const FieldInfo& info : type.record->fields) {
            const FieldRef field = record.Get().Find(info.name);
            if (!field.IsScalar()) continue;
            const auto previous = field.GetText();
            const auto wanted = source.Get().Field(info).GetText();
            field.SetText(wanted);
            ASSERT_TRUE(field.GetText() == wanted && record != fresh) << type.Name() << "." << info.name;
            // The previous value may be absent rather than empty. Since records tell the two
            // apart, putting it back has to clear the field and not store an empty text.
            field.SetText(previous);
            ASSERT_TRUE(record == fresh) << type.Name() << "." << info.name;
        }
    }
}

TEST(FieldsByName, ReachesATemplateFromTheRoot) {
    GameConfigTo content;
    content.troops.resize(2);
    content.troops[1].entityTo.Ensure();
    // The reference points into `content` and holds no copy, so the change made by name below is
    // visible in the struct.
    const FieldRef troops = RecordRef(content).Find("troops");

    troops.RecordAt(1).Find("entityTo").Record().Find("HP").SetText("90");
    EXPECT_EQ(content.troops[1].entityTo->HP, 90);
    EXPECT_EQ(troops.RecordAt(1).As<TroopTemplateTo>(), &content.troops[1]);
    EXPECT_EQ(troops.RecordAt(1).As<HeroTemplate>(), nullptr);
    EXPECT_EQ(troops.TypeName(), "list of com.tolvari.bramble.proto.TroopTemplateTo");
    // The first troop has no entityTo. Looking further inside it gives a field that tests as
    // false, where a C++ access would throw.
    EXPECT_FALSE(troops.RecordAt(0).Find("entityTo").Record().Find("HP"));
    EXPECT_FALSE(RecordRef(content).Find("Troops"));
    EXPECT_THROW(troops.RecordAt(2), std::out_of_range);
}

// Stands for an ordinary class that takes part in copying by listing its names and members.
// VisitFields() takes any kind of self, so one function serves both reading and writing.
struct Squad {
    std::string type;
    int count = 0;
    std::vector<std::string> variantIds;
    float morale = 1;

    static void VisitFields(auto& self, auto visit) {
        visit("type", self.type);
        visit("count", self.count);
        visit("variantIds", self.variantIds);
        visit("morale", self.morale);
    }
};

TEST(FieldsByName, AreCopiedToAndFromTheNamesakesInAPlainObject) {
    // The type is present but empty, and has to come back that way although a plain std::string
    // cannot be absent.
    const TroopTO sent{.type = "", .count = 4, .variantIds = {"ice"}};
    Squad squad;
    ReflectionUtils::CopyFromProtobuf(squad, sent);
    TroopTO returned;
    ReflectionUtils::CopyToProtobuf(squad, returned);
    EXPECT_TRUE(returned == sent);
    // TroopTO has no such field, so the member keeps its value and does not count as an error.
    EXPECT_EQ(squad.morale, 1);

    // Its `type` is an enumeration.
    EXPECT_THROW(ReflectionUtils::CopyFromProtobuf(squad, BaseReq()), std::invalid_argument);
}

TEST(RecordJson, EveryRecordSurvivesItsText) {
    for (const KnownType& type : KnownTypes()) {
        if (!type.record) continue;
        // The fresh record tests absent fields and defaults, the filled one real values.
        for (const AnyRecord& record : {AnyRecord(*type.record), Filled(*type.record, 1)}) {
            json written;
            RecordToJson(written, *type.record, record.Get().Address());
            const AnyRecord read(*type.record);
            // Reading the dumped text, and not the object, tests number formatting and escaping
            // too. With Reject, a member written under a name that the reader does not know fails
            // the test.
            RecordFromJson(json::parse(written.dump()), read.Get(), UnknownMembers::Reject);
            EXPECT_TRUE(read == record) << type.Name();
        }
    }
}

TEST(RecordJson, ReadsAsAPersonWouldWriteIt) {
    // Enumerations are written by name, and members come out in alphabetical order because the
    // JSON library sorts them. A float is written in its shortest form, 0.1 and not the digits of
    // its nearest double.
    EXPECT_EQ(json(ResourceTO{ResourceTypeTO::Gas, 3}).dump(), R"({"amount":3,"resourceType":"Gas"})");
    EXPECT_EQ(json(EnergyScaleTemplate{.rechargeRateMultiplier = 0.1f}).dump(),
              R"({"appliesAfterMinutes":0,"id":null,"rechargeRateMultiplier":0.1,"scaleType":""})");

    // An enumeration may also be given by number. The unknown note is ignored by get() and refused
    // only when Reject is asked for.
    const json chest = json::parse(R"({"resources": [{"resourceType": 5, "note": "x"}]})");
    EXPECT_EQ(chest.get<WarChestTO>().resources.at(0).resourceType, ResourceTypeTO::Gold);
    WarChestTO strict;
    EXPECT_THROW(RecordFromJson(chest, strict, UnknownMembers::Reject), std::invalid_argument);

    // In turn: a list for a record, a number for a list, an unknown enumeration name, a fraction
    // for an integer, and an object for a number. Each has to surface as invalid_argument, not as
    // an exception type of the JSON library.
    for (const char* bad : {"[]", R"({"resources": 1})", R"({"resources": [{"resourceType": "Wood"}]})",
                            R"({"resources": [{"amount": 1.5}]})", R"({"resources": [{"amount": {}}]})"}) {
        EXPECT_THROW(json::parse(bad).get<WarChestTO>(), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace bramble
