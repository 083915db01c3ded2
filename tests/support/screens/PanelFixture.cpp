/*
 * Builds a running game around one panel and checks its leftovers at the end. Built-in content is
 * decoded once and shared; a test may copy it into its own `content` before `Start`, which fills
 * in texts, starts the game and only then adds a camera and the UI root. Each frame moves clock,
 * stage and game in that order before the server may answer.
 */
#include "tests/support/screens/PanelFixture.h"

#include "platform/system/Resources.h"
#include "triggers/TriggersManager.h"

namespace bramble {
namespace {

constexpr Color kGrass{0.47f, 0.66f, 0.36f};

// Decoded on first use and then shared by reference. Missing data makes `value()` throw.
const GameConfigTo& BuiltInDocument() {
    static const auto document = Decode<GameConfigTo>(Resources::LoadData("config/gameConfig").value());
    return document;
}

// Its empty layer mask draws no nodes, so this low-order camera only paints the background colour.
void AddBackdrop() {
    auto& camera = Node::Create("Backdrop").Add<Camera>();
    camera.order = -100;
    camera.clears = true;
    camera.clearColor = kGrass;
    camera.layerMask = 0;
}

}  // namespace

PanelFixture::PanelFixture() { TriggersManager::SetEnabled(false); }

void PanelFixture::UseBuiltInContent() {
    content.document = BuiltInDocument();
    state = Decode<PlayerStateTO>(Resources::LoadData("sandbox/starter").value());
}

void PanelFixture::Start() {
    AddBuiltInTexts();
    GameFixture::Start();
    AddBackdrop();
    RootUI::FindOrCreateRootUI();
}

// The first text of a key counts, so the test's own win and the stand-in names come last.
void PanelFixture::AddBuiltInTexts() {
    for (const LangText& entry : BuiltInDocument().defaultLocale->lang) content.AddText(entry.key, entry.text);
    if (content.document.version == BuiltInDocument().version) return;
    for (const auto& building : content.document.buildings) {
        content.AddText(building.entityTo->nameKey, building.entityTo->type);
    }
    for (const auto& troop : content.document.troops) content.AddText(troop.entityTo->nameKey, troop.entityTo->type);
}

void PanelFixture::Frame() {
    clock.Advance(TimeSpan::FromSeconds(kFrameSeconds));
    ScreenDriver::Frame();
    // A test may run frames before `Start`, when there is no game yet.
    if (GameManager::HasInstance()) game().Update();
    if (answerRequests) server.AnswerAll();
}

void PanelFixture::TearDown() {
    // Here, because farewells may still use the members of the test's fixture.
    Stage::Get().Clear();
    EXPECT_THAT(MissingAssets::Take(), testing::IsEmpty());
    for (const std::string& warning : log->Texts(LogLevel::Warn)) {
        if (warning.starts_with("LangText Not found")) ADD_FAILURE() << warning;
    }
}

}  // namespace bramble
