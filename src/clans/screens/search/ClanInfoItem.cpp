/*
 * Fills the rows of clan lists and handles taps on them. ClanInfoItem and SuggestedClanItemSlot
 * open the clan's details themselves; they differ in the view they load and in the join type that
 * OnClick gets from the virtual GetJoinType. ClanSearchItem passes its clan to a callback instead.
 * A row needs SetClan before a tap has a clan to work with.
 */
#include "clans/screens/search/ClanInfoItem.h"

#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/GameConfig.h"
#include "foundation/CharUtil.h"
#include "platform/widgets/UIInteraction.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A finger that has moved this many pixels was scrolling.
constexpr float kTapSlop = 9;

}  // namespace

BRAMBLE_COMPONENT(SuggestedClanItemSlot);
BRAMBLE_COMPONENT(ClanInfoItem);

void ClanInfoItem::Describe(ComponentType<ClanInfoItem>& type) {
    type.Field("ClanName", &ClanInfoItem::ClanName);
    type.Field("MembersLabel", &ClanInfoItem::MembersLabel);
    type.Field("OpenCloseLabel", &ClanInfoItem::OpenCloseLabel);
    type.Field("HonorLabel", &ClanInfoItem::HonorLabel);
    type.Field("MessageLabel", &ClanInfoItem::MessageLabel);
    type.Field("ClanLevel", &ClanInfoItem::ClanLevel);
    type.Field("ClanFlag", &ClanInfoItem::ClanFlag);
    type.Handler("OnClick", &ClanInfoItem::OnClick);
}

ClanInfoItem* ClanInfoItem::CreateForParent(Node& parent) {
    return UIUtils::AddChild<ClanInfoItem>(parent, "UI/clan/ClanInfoItem");
}

void ClanInfoItem::SetClan(ClanPtr shown) {
    // Null leaves the row as it was.
    if (!shown) return;
    clan = std::move(shown);
    node().name = clan->GetId();
    UIUtils::SetText(ClanName, clan->GetName());
    ClanLevel->SetText(std::to_string(clan->Level));
    ClanFlag->DrawUsingSettings(clan->ClanSettings->flagSetting);
    UIUtils::SetKey(
        MembersLabel, "ClanMembersCount",
        {{"count", std::to_string(clan->GetMembers().size())}, {"max", std::to_string(MaxMembersPerClan())}});
    UIUtils::SetText(OpenCloseLabel, clan->GetClanTypeLocalised());
    UIUtils::SetText(HonorLabel, std::to_string(clan->GetClanHonourPoints()));
    UIUtils::SetText(MessageLabel, clan->ClanRecruitment ? CharUtil::RemoveUtf16(clan->ClanRecruitment->message) : "");
}

void ClanInfoItem::OnClick() {
    const Vector2 travel = UIInteraction::PointerTravel();
    // Both directions count together: a travel of (6, 6) is about 8.5 and still a tap, while (7,
    // 6) is about 9.2 and taken as scrolling. Exactly 9 is scrolling too.
    if (!clan || std::hypot(travel.x, travel.y) >= kTapSlop) return;
    // OnJoined is handed on at the moment of the tap, so it has to be set on the row before then.
    // The details may not open, hence the test.
    if (ClanDetails* details = ClanDetails::AddToRootUIWithClan(clan, GetJoinType())) details->OnJoined = OnJoined;
}

SuggestedClanItemSlot* SuggestedClanItemSlot::CreateForParent(Node& parent) {
    return UIUtils::AddChild<SuggestedClanItemSlot>(parent, "UI/SuggestedClanItem");
}

ClanJoinType SuggestedClanItemSlot::GetJoinType() const {
    // Only a non-empty message counts as recruiting; a recruitment part with blank text, or a row
    // without a clan, falls back to Recommended.
    const bool recruiting = clan && clan->ClanRecruitment && !clan->ClanRecruitment->message.empty();
    return recruiting ? ClanJoinType::Recruiting : ClanJoinType::Recommended;
}

BRAMBLE_COMPONENT(ClanSearchItem);

void ClanSearchItem::Describe(ComponentType<ClanSearchItem>& type) {
    type.Field("nameLabel", &ClanSearchItem::nameLabel);
    type.Field("typeLabel", &ClanSearchItem::typeLabel);
    type.Field("memberLabel", &ClanSearchItem::memberLabel);
    type.Field("trophiesLabel", &ClanSearchItem::trophiesLabel);
    type.Field("buttonLabel", &ClanSearchItem::buttonLabel);
    type.Field("ClanFlag", &ClanSearchItem::ClanFlag);
    type.Handler("OnClickClan", &ClanSearchItem::OnClickClan);
}

// The clan must not be null here, as it is read at once.
void ClanSearchItem::SetClan(ClanPtr shown) {
    clan = std::move(shown);
    UIUtils::SetText(nameLabel, clan->GetName());
    UIUtils::SetText(trophiesLabel, std::to_string(clan->GetClanHonourPoints()) + " " + GameConfig::GetHonorText());
    // Twelve members under a limit of 50 would read "12/50", as plain text and not through a key
    // as in ClanInfoItem.
    UIUtils::SetText(memberLabel,
                     std::to_string(clan->GetMembers().size()) + "/" + std::to_string(MaxMembersPerClan()));
    UIUtils::SetKey(buttonLabel, "AllianceSearchButton");
    UIUtils::SetText(typeLabel, clan->GetClanTypeLocalised());
    ClanFlag->SetClan(clan);
}

void ClanSearchItem::OnClickClan() {
    if (onClickClan) onClickClan(clan);
}

}  // namespace bramble
