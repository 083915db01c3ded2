/*
 * Turns clan actions into audit changes, each tagged with a type and given the sub-record that
 * belongs to it. Updating the settings and asking to join also change local state, while the other
 * commands only fill in the change. For the settings, execute applies the differences and prepares
 * the record that executeAndPopulateAuditForRemote copies, so execute has to run first.
 */
#include "clans/ClanCommands.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "social/feed/FeedCollection.h"

namespace bramble {

// The record always has the type and the flag, but only the texts that changed.
void UpdateClanSettingsCommand::execute() {
    AllianceSettings& current = *clan.ClanSettings;
    // Compared now, because the type is overwritten further down.
    bool changed = current.clanType != targetSettings.clanType;
    // A text cleared goes as an empty one, so that the server can tell it from one left as it was.
    const auto applyText = [&](std::string AllianceSettings::*text, OptionalString& recorded) {
        if (current.*text == targetSettings.*text) return;
        current.*text = targetSettings.*text;
        // Both sides of the comparison are plain text, and only the recorded copy is encoded. An
        // unchanged text returned earlier, so its field stays absent.
        recorded = StringUtils::ToBase64(current.*text);
        changed = true;
    };
    applyText(&AllianceSettings::clanDescription, record.clanDescription);
    applyText(&AllianceSettings::clanMotD, record.clanMotD);
    applyText(&AllianceSettings::clanWebsite, record.clanWebsite);
    record.clanType = current.clanType = targetSettings.clanType;
    record.flagSetting = targetSettings.flagSetting.CreateTO();
    // Going through the clan raises OnClanFlagChanged. The call stands in its own condition
    // because joining it to changed with || would skip the flag whenever something else had
    // changed.
    if (clan.ApplyNewClanFlagSettings(*record.flagSetting)) changed = true;

    // Without a difference the base class is not called, so settings confirmed unchanged go no
    // further.
    if (changed) AuditChangeCommand::execute();
}

void UpdateClanSettingsCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::UpdateClanSettingsType;
    change.updateClanSettings.Ensure().clanSettings = record;
}

void StartRecruitmentCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::StartRecruitmentType;
    // Ensure has to come first: it creates the sub-record that the arrow on the next line reaches
    // into.
    change.startRecruitment.Ensure().message = StringUtils::ToBase64(message);
    change.startRecruitment->minHonour = minHonor;
}

void RallyClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::RallyTheAlliance;
    // The sub-record has no fields to fill here, but it is still created so that the change
    // carries one.
    change.rallyTheAlliance.Ensure();
}

void RequestJoinClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The feed is cleared and the present clan left right here, without waiting for an answer to
    // the request.
    GameManager::FeedCollection()->ClearClan();
    GameManager::profile()->LeaveClan();
    change.type = AuditChangeType::RequestJoinClanType;
    change.requestJoinClan.Ensure().clanId = clanId;
}

void ApproveJoinClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ApproveJoinClanType;
    change.approveJoinClan.Ensure().targetClide = targetClide;
}

void DeclineJoinClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::DeclineJoinClanType;
    change.declineJoinClan.Ensure().targetClide = targetClide;
}

void KickFromClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    // The spellings of the type and the field are those of the generated record, so they must stay
    // as they are. The member list is not touched here.
    change.type = AuditChangeType::KickFromnClanType;
    change.kickFronmClan.Ensure().targetClide = targetClide;
}

void InviteToJoinClanCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::InviteToJoinClanType;
    change.inviteToJoinClan.Ensure().targetClide = targetClide;
}

void DemoteFromElderCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::DemoteFromElderType;
    change.demoteFromElder.Ensure().targetClide = targetClide;
}

void ChangeClanRoleCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ChangeRoleType;
    change.changeRole.Ensure().targetClide = targetClide;
    // The new role travels with the change, unlike in a demotion from elder, which names only the
    // target.
    change.changeRole->role = targetRole;
}

}  // namespace bramble
