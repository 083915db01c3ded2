/*
 * Chooses which contests get a marker on the campaign map and runs those markers.
 * `MapContests::Shown` filters the content's contests, and `SetupForContest` then binds one view
 * to one of them and picks its sprites from the contest's phase. The result is looked up again at
 * each tap instead of being stored, so a tap follows the contest's present state. The view holds
 * the generated flag texture until it is destroyed.
 */
#include "campaign/screens/MapContestNodeView.h"

#include "app/GameManager.h"
#include "clans/AllianceSettings.h"
#include "clans/ClanHandler.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagTextureGenerator.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "foundation/ServerTime.h"
#include "platform/render/Atlas.h"
#include "platform/render/WorldSprite.h"
#include "services/screens/RenderTexturePool.h"
#include "ui/Ui.h"

namespace bramble {

std::vector<ContestHelper*> MapContests::Shown(const GameConfig& content, UserProfile& profile) {
    std::vector<ContestHelper*> candidates;
    for (const ContestTemplate& contest : content.contests()) {
        ContestHelper* helper = content.GetContestHelper(contest);
        if (helper && helper->ShouldShowInMap(profile)) candidates.push_back(helper);
    }
    // Each contest is compared with the full candidate list, not the one being thinned out, so a
    // hidden contest can still hide others and the order of the content does not matter.
    std::vector<ContestHelper*> shown = candidates;
    std::erase_if(shown, [&](const ContestHelper* contest) {
        return std::ranges::any_of(candidates, [&](const auto* other) { return DoContestsOverlap(*contest, *other); });
    });
    return shown;
}

bool MapContests::DoContestsOverlap(const ContestHelper& contest, const ContestHelper& other) {
    return DoContestLocationsOverlap(contest, other) && DoContestDurationsOverlap(contest, other);
}

bool MapContests::DoContestLocationsOverlap(const ContestHelper& contest, const ContestHelper& other) {
    const Vector2 apart = contest.GetContestMapLocation() - other.GetContestMapLocation();
    // Compares the squared distance, which saves a root: markers 0.6 apart on both axes give 0.72
    // and share a spot, while those exactly 1 apart do not.
    return apart.x * apart.x + apart.y * apart.y < 1;
}

// A contest yet to start yields to any that starts earlier; one that has started yields only to a
// later one that has started too. At time 50 with starts 10, 30 and 70, the 30 hides the 10, and
// both hide the 70. The comparisons are strict, which also keeps a contest from hiding itself, as
// it is among the candidates it is compared with.
bool MapContests::DoContestDurationsOverlap(const ContestHelper& contest, const ContestHelper& other) {
    const std::int64_t now = ServerTime::NowMs();
    const std::int64_t start = contest.Template().registrationStart;
    const std::int64_t otherStart = other.Template().registrationStart;
    return now < start ? otherStart < start : now >= otherStart && otherStart > start;
}

BRAMBLE_COMPONENT(MapContestNodeView);

void MapContestNodeView::Describe(ComponentType<MapContestNodeView>& type) {
    type.Field("IconSprite", &MapContestNodeView::IconSprite);
    type.Field("BgSprite", &MapContestNodeView::BgSprite);
    type.Field("TimeSprite", &MapContestNodeView::TimeSprite);
    type.Field("FlagHolder", &MapContestNodeView::FlagHolder);
    type.Field("FlagPlaceholder", &MapContestNodeView::FlagPlaceholder);
    type.Handler("OnPointerTap", &MapContestNodeView::OnPointerTap);
    type.Handler("OnFlagMouseDown", &MapContestNodeView::OnFlagMouseDown);
}

MapContestNodeView* MapContestNodeView::Create() {
    const Node* made = Instantiate("World Map/MapContestNodeView");
    return made ? made->Get<MapContestNodeView>() : nullptr;
}

void MapContestNodeView::SetupForContest(ContestHelper& contest, Node& parent) {
    // Shares ownership, so the helper lives as long as the marker; the contest must already be
    // held by a `shared_ptr`.
    helper = contest.shared_from_this();
    const ContestTemplate& shown = contest.Template();
    node().name = shown.id;
    node().SetParent(&parent);
    if (!shown.mapNodePosition.empty()) {
        const Vector2 place = contest.GetContestMapLocation();
        // Only x and y come from the contest; z stays as the asset has it, which preserves the
        // drawing depth.
        node().SetLocalPosition({place.x, place.y, node().LocalPosition().z});
    }
    node().SetLocalScale(Vector3{1, 1, 1} / node().LocalScale().x);

    const ContestResultTO* result = Result();
    UIUtils::SetActiveIfExists(FlagHolder, result != nullptr);
    // The placeholder only lends its position, rotation and scale to the generated flag and is
    // itself never shown.
    UIUtils::SetActiveIfExists(FlagPlaceholder, false);
    if (result) RaiseFlag(*result);

    const bool announced = contest.IsInPreEventPhase();
    // A decided contest uses the plain names, an announced one "Locked" and a running one "Next".
    // The timer sprite thus becomes "IconTimerLocked" or "IconTimerNext", and `SetSprite` hides
    // whatever the collection lacks.
    const std::string suffix = result ? "" : announced ? "Locked" : "Next";
    SetSprite(IconSprite, shown.mapNodeIcon + suffix);
    SetSprite(TimeSprite, "IconTimer" + suffix);
    SetSprite(BgSprite, result ? "NodeUp" : announced ? "NodeGrey" : "NodeGold");
}

void MapContestNodeView::SetSprite(const Ref<WorldSprite>& sprite, const std::string& name) {
    if (!sprite) return;
    const bool known = sprite->Collection().HasSprite(name);
    sprite->node().SetActive(known);
    if (known) sprite->SetSprite(name);
}

const ContestResultTO* MapContestNodeView::Result() const {
    return helper ? helper->GetContestResult(GameManager::profile()) : nullptr;
}

void MapContestNodeView::RaiseFlag(const ContestResultTO& result) {
    constexpr int flagPixels = 64;
    const FlagSettings settings(result.flag.OrDefault());
    GeneratedFlag = ClanFlagTextureGenerator::GenerateForClan(&settings, flagPixels);
    if (!GeneratedFlag || !FlagPlaceholder) return;
    const Node& place = FlagPlaceholder->node();
    // The flag is added beside the placeholder, not under it, because a child of the inactive
    // placeholder would be hidden as well.
    Node& flag = place.Parent()->AddChild("flag");
    flag.SetLocalPosition(place.LocalPosition());
    flag.SetLocalRotation(place.LocalRotation());
    flag.SetLocalScale(place.LocalScale());
    flag.Add<WorldSprite>().SetTexture(GeneratedFlag, {0.5f, 0.5f});
}

// A result takes precedence over the phase, so a decided contest shows its outcome, an announced
// one its preview and one under way the leaderboard.
void MapContestNodeView::OnPointerTap() {
    if (!helper || RootUI::IsTouchHittingUI()) return;
    if (const ContestResultTO* result = Result()) return helper->ShowPostContestPopup(*result);
    if (helper->IsInPreEventPhase()) return helper->ShowPreContestPopup();
    LeaderboardPanel::Show({}, LeaderboardSelection::Contest);
}

void MapContestNodeView::OnFlagMouseDown() {
    const ContestResultTO* result = Result();
    // A result may name no clan, and then there are no details to open.
    if (!result || result->clanId.empty() || RootUI::IsTouchHittingUI()) return;
    ClanDetails::AddToRootUIWithClan(ClanHandler::GetInstance().FindOrCreateClan(result->clanId, result->clanName),
                                     ClanJoinType::Contest);
}

void MapContestNodeView::WhenDestroyed() { RenderTexturePool::Release(GeneratedFlag); }

}  // namespace bramble
