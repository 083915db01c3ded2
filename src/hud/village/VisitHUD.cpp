/*
 * Shows whose village is being visited and describes the one building selected in it. Start fills
 * in the owner's name, honour and level, then subscribes to the world editor. A selection change
 * goes through OnSelectionChanged, which boils the list down to one building or null, into
 * UpdateSelection, which stores it and refreshes the button and label. The click handler later
 * reads that stored building again.
 */
#include "hud/village/VisitHUD.h"

#include "app/GameManager.h"
#include "app/SceneDestination.h"
#include "battle/StartBattleData.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "clans/screens/ProfilePanel.h"
#include "economy/progress/UserXPLevel.h"
#include "hud/info/BuildingInfoPanel.h"
#include "platform/widgets/OverlayGui.h"
#include "profile/PlayerAniversaryUtils.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(VisitHUD);

void VisitHUD::Describe(ComponentType<VisitHUD>& type) {
    type.Field("nameLabel", &VisitHUD::nameLabel);
    type.Field("honorLabel", &VisitHUD::honorLabel);
    type.Field("SelectedItemLabel", &VisitHUD::SelectedItemLabel);
    type.Field("InfoButton", &VisitHUD::InfoButton);
    type.Field("PlayerLevel", &VisitHUD::PlayerLevel);
    type.Handler("OnHomeClicked", &VisitHUD::OnHomeClicked);
    type.Handler("OnInfoClicked", &VisitHUD::OnInfoClicked);
    type.Handler("ProfileClick", &VisitHUD::ProfileClick);
}

// Null when no world is active or the world has no owner profile, so callers test the result. The
// world keeps ownership: use the pointer at once and don't store it.
UserProfile* VisitHUD::Owner() {
    return GameManager::activeWorld() ? GameManager::activeWorld()->ownersProfile.get() : nullptr;
}

void VisitHUD::Start() {
    if (const UserProfile* owner = Owner()) {
        UIUtils::SetText(nameLabel, PlayerAniversaryUtils::GetUserNameWithAniversaryColours(*owner));
        if (honorLabel) honorLabel->SetValue(owner->honour, -1, false);
        if (PlayerLevel) PlayerLevel->SetXpLevel(owner->Level().Level);
    }
    if (WorldEditor* editor = WorldEditor::Current())
        editor->OnSelectionChange.Add(this,
                                      [this](const SelectionList& selections) { OnSelectionChanged(selections); });
    // Passing null puts the info button and the label into their hidden state, which otherwise
    // would not be set until the first selection change.
    UpdateSelection(nullptr);
    SoundEngine::SwitchLocation(SoundEngine::Locations::Canvas);
    SoundEngine::StartMusic("Canvas");
    if (GameManager::profile() && GameManager::profile()->IsAdmin()) OverlayGui::OnGui().Add(this, &OfferTestAttack);
}

void VisitHUD::OnSelectionChanged(const SelectionList& selections) {
    // Only a single, non-null entry counts. With two buildings selected, size() is 2, entity
    // becomes null and the details disappear, just as for an empty list. The size test must come
    // first, because front() on an empty list is undefined.
    const TileEntity* entity =
        selections.size() == 1 && selections.front() ? selections.front()->GetTileEntity() : nullptr;
    UpdateSelection(entity ? entity->StructureComponent() : nullptr);
}

bool VisitHUD::CanShowSelection() const { return selection && selection->CanShowVisitingInfo(); }

void VisitHUD::UpdateSelection(StructureTileEntityComponent* structure) {
    // Stored before anything else, since CanShowSelection reads the member and not the parameter.
    selection = structure;
    UIUtils::SetActiveIfExists(InfoButton, CanShowSelection());
    if (!SelectedItemLabel) return;
    SelectedItemLabel->SetEnabled(CanShowSelection());
    // The condition also guards the dereference, as selection may be null here.
    if (CanShowSelection()) SelectedItemLabel->text = selection->GetDescriptionText();
}

void VisitHUD::OnHomeClicked() { GameManager::instance().GotoHomeWorld(TransitionType::Bamboo); }

// By its template: given the building, the panel would add the visitor's own figures.
void VisitHUD::OnInfoClicked() {
    // Asked again at the click, because the answer may have changed since the button was last
    // refreshed.
    if (CanShowSelection()) BuildingInfoPanel::Create(*selection->Template(), selection->GetParent()->Variation());
}

void VisitHUD::ProfileClick() {
    if (Owner()) ProfilePanel::Show(Owner());
}

void VisitHUD::OfferTestAttack() {
    // The button is drawn by the same call that reports the click, so it has to come first in the
    // condition; the code below runs only in a pass where it was pressed and an owner exists.
    if (!OverlayGui::Button({100, 0, 100, 50}, "ATTACK") || !Owner()) return;
    PlayerStateTO defender = Owner()->CreateTO();
    // The world adds its part to the state made from the profile. This must happen before defender
    // is moved into the battle data.
    GameManager::activeWorld()->PopulateToTransferObject(defender);
    GameManager::instance().startBattle(StartBattleData(std::move(defender), GameManager::profile()->CreateTO()));
}

}  // namespace bramble
