// Guards what servers and stored files rely on against a careless edit of the .proto files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/system/Resources.h"
#include "proto/Content.h"
#include "proto/Messages.h"
#include "proto/State.h"
#include "tests/proto/Samples.h"

namespace bramble {
namespace {

using namespace samples;

// The result points into the record's own field list, and is null when no field has that number.
const FieldInfo* FieldNumbered(const RecordInfo& record, int number) {
    const auto found = std::ranges::find(record.fields, number, &FieldInfo::number);
    return found == record.fields.end() ? nullptr : &*found;
}

// The case is ignored because the callers join a lower-case prefix to an enumeration name, and the
// member may spell the same words with other capitals.
const FieldInfo* FieldNamedIgnoringCase(const RecordInfo& record, const std::string& name) {
    const auto found =
        std::ranges::find_if(record.fields, [&](const FieldInfo& field) { return EqualsIgnoreCase(field.name, name); });
    return found == record.fields.end() ? nullptr : &*found;
}

TEST(Schema, ADocumentThatLeavesFieldsOutGetsTheDeclaredDefaults) {
    // The bytes hold an empty field 1, a field 3 whose two bytes are an empty field 1 of its own,
    // and an empty field 41 (tag ca 02). The sub-records are therefore present but carry no
    // values, and what is read below comes from the defaults.
    const auto content = Decode<GameConfigTo>(Bytes("0a 00 1a 02 0a 00 ca 02 00"));
    EXPECT_EQ(content.globalSettings->battleTime, 180.0f);
    EXPECT_EQ(content.globalSettings->wallCrossCostPerHP, 0.01f);
    EXPECT_EQ(content.globalSettings->buyResourceTiers, "0.1,0.5,1");
    EXPECT_EQ(content.buildings.at(0).walkableEdgeSize, 0.3f);
    EXPECT_EQ(content.buildings.at(0).entityTo->tileWidth, 1);
    // A field without a value can still be told from one that was sent, which the plain value
    // would not show.
    EXPECT_FALSE(content.buildings.at(0).entityTo->id.IsSet());
    EXPECT_EQ(content.buildingBoosts.at(0).HP, 0.0f);
    EXPECT_FALSE(content.version.IsSet());

    EXPECT_EQ(Decode<ProfileTO>("").clanRole, ClanRoleTO::None);
    // An empty message must give -1 and, below, true, so a decoder that merely zeroes its fields
    // would fail here.
    EXPECT_EQ(Decode<BattleResultTO>("").solidStolenFromDefender, -1);
    EXPECT_TRUE(Decode<ResourceRewardNotificationTO>("").autoConsume);
}

TEST(Schema, TheContentCompilerAndTheGameEncodeAlike) {
    const std::string compiled = Resources::LoadData("config/gameConfig").value();
    // Decoding and encoding again must give the same bytes, so field order, written defaults and
    // number formats all have to agree. Comparing inside EXPECT_TRUE keeps a failure from printing
    // both documents.
    EXPECT_TRUE(Encode(Decode<GameConfigTo>(compiled)) == compiled);
}

TEST(Schema, EveryRequestKindHasAMemberAndAllButFourAnswersShareItsNumber) {
    // Collects the kinds whose answer has another number than the request, as request number and
    // answer number.
    std::map<std::string_view, std::pair<int, int>> moved;
    for (const auto& kind : EnumEntries<ReqRepType>()) {
        if (kind.name.starts_with("Unknown")) continue;
        const FieldInfo* const request = FieldNamedIgnoringCase(BaseReq::recordInfo, "req" + std::string(kind.name));
        const FieldInfo* const answer = FieldNamedIgnoringCase(BaseResp::recordInfo, "resp" + std::string(kind.name));
        // A Debug kind may lack an answer, but no kind that gets here may lack a request.
        ASSERT_TRUE(request && (answer || kind.name.starts_with("Debug"))) << kind.name;
        if (answer && answer->number != request->number) moved[kind.name] = {request->number, answer->number};
    }
    // The whole map is compared, so a further mismatch fails the test just as a changed number in
    // one of these four does. GetFriends, for example, asks in field 108 and is answered in 305.
    EXPECT_EQ(moved, (decltype(moved){{"GetFriends", {108, 305}},
                                      {"GetClidesByFacebook", {109, 306}},
                                      {"GetBattleReplay", {305, 307}},
                                      {"DebugAttackPlayer", {10010, 10006}}}));
}

TEST(Schema, EveryAuditKindTravelsInTheMemberOfItsNumber) {
    ReqAuditChange batch;
    for (const auto& kind : EnumEntries<AuditChangeType>().subspan(1)) {
        const int value = static_cast<int>(kind.value);
        // Kinds below 100 sit 89 above their value, so kind 71 travels in field 160. Kinds from
        // 100 up share field 132.
        const FieldInfo* const member = FieldNumbered(BaseAuditChange::recordInfo, value < 100 ? value + 89 : 132);
        ASSERT_NE(member, nullptr) << kind.name;
        BaseAuditChange& change = batch.auditChanges.emplace_back();
        change.type = kind.value;
        // One level fills the member and its direct sub-records, but leaves anything deeper
        // absent.
        Fill(RecordRef(change).Field(*member).AddRecord(), 1);
    }
    EXPECT_TRUE(Decode<ReqAuditChange>(Encode(batch)) == batch);
}

TEST(Schema, TheStarterPackChangesCanBeSent) {
    BaseAuditChange unlock;
    unlock.type = AuditChangeType::UnlockStarterPackType;
    unlock.unlockStarterPack.Ensure().starterPackId = "a";
    // Field 2 holds the kind, 47 hex or 71, and field 3 is written although it is zero. The tag 82
    // 0a means field 160, which is 71 + 89, followed by three bytes that hold "a" in field 1.
    EXPECT_EQ(Hex(Encode(unlock)), "10 47 18 00 82 0a 03 0a 01 61");

    BaseAuditChange reminder;
    reminder.type = AuditChangeType::SetPackLastPopUpTimeType;
    reminder.setPackLastPopUpTime.Ensure().starterPackId = "a";
    // Here the kind is 5f hex, or 95, and the tag c2 0b means field 184, again 89 higher.
    EXPECT_EQ(Hex(Encode(reminder)), "10 5f 18 00 c2 0b 03 0a 01 61");
}

TEST(Schema, NotificationsOfEveryKindDecodeWithTheirPayloads) {
    NotificationsTO sent;
    for (const auto& kind : EnumEntries<NotificationType>()) {
        NotificationTO& notification = sent.notifications.emplace_back();
        notification.notificationType = kind.value;
        // These kinds have no payload to look up, but they stay in the list with their type alone
        // and so are still part of the round trip.
        if (kind.value < NotificationType::Message || kind.value == NotificationType::Deprecated) continue;
        const FieldInfo* const payload = FieldNumbered(NotificationTO::recordInfo, static_cast<int>(kind.value));
        ASSERT_NE(payload, nullptr) << kind.name;
        Fill(RecordRef(notification).Field(*payload).AddRecord(), 1);
    }
    EXPECT_TRUE(Decode<NotificationsTO>(Encode(sent)) == sent);

    // The support kinds are one above their fields.
    const auto adjustment = Decode<NotificationTO>(Bytes("18 f5 03 a2 1f 02 08 09"));
    // The bytes give kind 501 (f5 03) in field 3 and a payload in field 500 (tag a2 1f), whose
    // field 1 is 9.
    EXPECT_EQ(adjustment.notificationType, NotificationType::AdminTrophyAdjust);
    EXPECT_EQ(adjustment.adminTrophyAdjustNotification->trophies, 9);
}

TEST(Schema, EnumerationsAnswerToTheirNames) {
    // The text must be matched to a member as a whole. A text that names no member gives nullopt,
    // not some default value.
    EXPECT_EQ(ParseEnum<DeviceType>("Android_Standard_Bramble_Production"), DeviceType{9});
    EXPECT_EQ(ParseEnum<Features>("pvp"), std::nullopt);
    EXPECT_EQ(EnumName(WarWeaponPlaceResult{4}), "warChestCantAfford");
    EXPECT_EQ(EnumName(ResourceTypeTO{0}), "");
}

}  // namespace
}  // namespace bramble
