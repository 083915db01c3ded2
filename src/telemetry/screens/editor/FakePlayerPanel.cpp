/*
 * Turns a filled-in form into a batch of `CreateFakeVillage` commands, or into one command that
 * deletes. `Start` gives the server list a selection and the counter its label before the handlers
 * read them. `createFakePlayer` checks the text, copies the world in view once and queues one
 * command per player. The requests then run outside the panel, which closes without waiting for
 * them.
 */
#include "telemetry/screens/editor/FakePlayerPanel.h"

#include "app/GameManager.h"
#include "foundation/Console.h"
#include "foundation/NumberFormat.h"
#include "platform/widgets/DropList.h"
#include "platform/widgets/InputWidget.h"
#include "telemetry/screens/editor/FakeVillages.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {

BRAMBLE_COMPONENT(FakePlayerPanel);

void FakePlayerPanel::Describe(ComponentType<FakePlayerPanel>& type) {
    type.Field("namePrefixInput", &FakePlayerPanel::namePrefixInput);
    type.Field("trophiesInput", &FakePlayerPanel::trophiesInput);
    type.Field("clannameInput", &FakePlayerPanel::clannameInput);
    type.Field("countLabel", &FakePlayerPanel::countLabel);
    type.Field("serverSelection", &FakePlayerPanel::serverSelection);
    type.Field("serverPaths", &FakePlayerPanel::serverPaths);
    type.Handler("createFakePlayer", &FakePlayerPanel::createFakePlayer);
    type.Handler("deleteAllFakePlayers", &FakePlayerPanel::deleteAllFakePlayers);
    type.Handler("incrementCount", &FakePlayerPanel::incrementCount);
    type.Handler("decrementCount", &FakePlayerPanel::decrementCount);
}

FakePlayerPanel* FakePlayerPanel::AddToRootUI() { return RootUI::Queue<FakePlayerPanel>("UI/FakePlayerPanel"); }

void FakePlayerPanel::Start() {
    // The list needs at least one entry, since `front` has no meaning on an empty one.
    serverSelection->SetSelection(serverSelection->items.front());
    SetCount(count);
}

// The buttons change the count only through here, so it stays within 1 and 50 and agrees with the
// label. At 50, a further increment asks for 51 and gets 50.
void FakePlayerPanel::SetCount(int wanted) {
    count = std::clamp(wanted, 1, kMostPlayers);
    UIUtils::SetText(countLabel, std::to_string(count));
}

// The two lists run in parallel: the position of the selected name is the index of its host. They
// must keep the same order and length, or a name leads to another's host or `at` throws.
std::string FakePlayerPanel::GetSelectedServerHost() const {
    const auto& names = serverSelection->items;
    return serverPaths.at(
        static_cast<std::size_t>(std::ranges::find(names, serverSelection->Selection()) - names.begin()));
}

void FakePlayerPanel::createFakePlayer() {
    const std::string prefix = namePrefixInput->Text();
    const std::string trophiesText = trophiesInput->Text();
    const auto trophies = NumberFormat::TryParseInt(trophiesText);
    Console::Log("creating " + prefix + " " + trophiesText);
    if (prefix.empty() || !trophies) {
        // One toast at a time: a missing prefix is reported before bad trophies. The panel stays
        // open, so the entries can be corrected.
        AlertToast::AddToRootUI(prefix.empty()         ? "Name prefix is missing"
                                : trophiesText.empty() ? "Trophies is missing"
                                                       : "Trophies is not a whole number");
        return;
    }
    PlayerStateTO state;
    Ref(WorldView::current())->world()->PopulateToTransferObject(state);
    AlertToast::AddToRootUI("Creating " + std::to_string(count) + " players...");
    std::vector<CreateFakeVillage> commandQueue;
    for (int i = 1; i <= count; ++i) {
        // Numbers start at 1 and are added even to a single player: prefix "bot" with a count of 3
        // gives bot1, bot2 and bot3.
        commandQueue.push_back({GetSelectedServerHost(), state.world.OrDefault(), prefix + std::to_string(i), *trophies,
                                clannameInput->Text()});
    }
    CreateFakeVillage::ExecuteInTurn(std::move(commandQueue));
    Close();
}

void FakePlayerPanel::deleteAllFakePlayers() { DeleteAllFakeVillages{GetSelectedServerHost()}.execute(); }

}  // namespace bramble
