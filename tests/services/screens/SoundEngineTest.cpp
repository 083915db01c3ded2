/*
 * Checks the sound engine from the request for a tune, event or click down to the clip that is
 * played. Two recorders listen at different levels: `Loudspeaker` replaces the audio output and
 * notes clips, so it shows what gets past the switches and missing content, while `RecordingSound`
 * replaces the event interface and notes event names. Most sound content is made of views defined
 * in the tests, which have to exist before the engine can load them. Two tests hide the root view
 * first and supply it later, to go through failure and recovery.
 */
#include "services/screens/SoundEngine.h"

#include "foundation/Console.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSources.h"
#include "platform/render/Camera.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/system/Preferences.h"
#include "platform/system/Resources.h"
#include "platform/system/Sound.h"
#include "platform/widgets/Buttons.h"
#include "services/screens/SoundComponents.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps a readable diary of starts, stops and pauses. A voice sounds until it is stopped and never
// ends by itself, so a "stop" shows wherever the engine cuts a clip off.
struct Loudspeaker : AudioOutput {
    Voice Play(const std::string& clip, float, bool) override {
        heard.push_back(clip);
        clips.push_back(clip);
        // The voice is the number of clips so far, starting at 1. `clips` is never shortened, so
        // numbers are not reused and `ClipOf` can turn voice 1 back into index 0.
        return *sounding.insert(static_cast<Voice>(clips.size())).first;
    }
    bool IsPlaying(Voice voice) const override { return sounding.contains(voice); }
    void Stop(Voice voice) override {
        // Only a voice that still sounds is noted, so a repeated stop leaves no second entry.
        if (sounding.erase(voice)) heard.push_back("stop " + ClipOf(voice));
    }
    void SetPaused(Voice voice, bool paused) override {
        heard.push_back((paused ? "hold " : "resume ") + ClipOf(voice));
    }
    const std::string& ClipOf(Voice voice) const { return clips.at(static_cast<std::size_t>(voice) - 1); }

    // `heard` is emptied between checks, which is why the clip names are kept a second time in
    // `clips`.
    std::vector<std::string> heard, clips;
    std::set<Voice> sounding;
};

struct RecordingSound : Sound {
    void PostEvent(std::string_view eventName) override { events.emplace_back(eventName); }
    std::vector<std::string> events;
};

/// The game's own sound content, until a test defines its own.
class Speakers : public StageFixture {
protected:
    // `speaker` is initialised before this body runs, so the output is in place when the engine is
    // installed.
    Speakers() { SoundEngine::Install(); }

    // Hands over the diary and empties it, so a check covers just what happened since the last
    // one.
    std::vector<std::string> Heard() { return std::exchange(speaker.heard, {}); }

    Loudspeaker& speaker = InstallPresenter<AudioOutput, Loudspeaker>();
};

class Sounds : public Speakers {
protected:
    // Supplies the root content with one effect and two looping tunes. A clip is named like its
    // tune, so "Waltz" in the diary stands for `Music_Waltz`.
    Sounds() {
        ViewAsset::Define("audio/Audio", R"(<View><Sound name="button_cancel" clip="click"/></View>)");
        for (const std::string tune : {"Waltz", "Jig"}) {
            ViewAsset::Define("audio/Music_" + tune,
                              fmt::format(R"(<View><Sound name="Music_{0}" clip="{0}" loop="true"/></View>)", tune));
        }
    }
};

TEST_F(Sounds, OneTunePlaysAtATimeAndOutlivesScenesAndPauses) {
    SoundEngine::StartMusic("Waltz");
    Stage::Get().LoadScene("BlankScene");
    Frames(2);
    // The tune has played on through the scene change, so asking for it again adds nothing. "Jig"
    // then stops it before starting.
    SoundEngine::StartMusic("Waltz");
    SoundEngine::StartMusic("Jig");
    Stage::Get().SetApplicationPaused(true);
    Stage::Get().SetApplicationPaused(false);
    EXPECT_THAT(Heard(), ElementsAre("Waltz", "stop Waltz", "Jig", "hold Jig", "resume Jig"));
}

TEST_F(Sounds, SwitchingMusicOnPlaysWhatWasAskedForMeanwhile) {
    SoundEngine::StartMusic("Waltz");
    SoundEngine::SetMusicEnabled(false);
    SoundEngine::StartMusic("Jig");
    // With the music off there is no voice to hold, so the pause leaves no trace.
    Stage::Get().SetApplicationPaused(true);
    EXPECT_THAT(Heard(), ElementsAre("Waltz", "stop Waltz"));
    // The default of 1 would come back if nothing were stored, so 0 proves that the switch was
    // saved.
    EXPECT_EQ(Preferences::GetInt("pref.music", 1), 0);
    SoundEngine::SetMusicEnabled(true);
    EXPECT_THAT(Heard(), ElementsAre("Jig"));
}

TEST_F(Sounds, EffectsFollowTheStoredSwitch) {
    // Written after the engine was installed and still obeyed, so the switch is not fixed at
    // install time. "Cancel" leads to `button_cancel` and from there to the clip "click".
    Preferences::SetInt("pref.sfx", 0);
    Node& button = Build(R"(<View clickSound="Cancel"/>)");
    button.Send("OnClick");
    SoundEngine::PlaySplashSound();
    EXPECT_THAT(Heard(), IsEmpty());
    SoundEngine::SetSfxEnabled(true);
    button.Send("OnClick");
    EXPECT_THAT(Heard(), ElementsAre("click"));
}

TEST_F(Sounds, MissingMusicIsMentionedOnceAndLeavesTheGameSilent) {
    const auto log = LogRecorder::Install();
    // The second "Dirge" is missing again but still stops "Waltz": the old tune does not play on
    // in place of a missing one. The warning is not repeated.
    for (const char* tune : {"Dirge", "Waltz", "Dirge"}) SoundEngine::StartMusic(tune);
    EXPECT_THAT(Heard(), ElementsAre("Waltz", "stop Waltz"));
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("FAILED TO LOAD MUSIC: Music_Dirge"));
    MissingAssets::Take();
}

TEST_F(Sounds, StreamedTracksJoinThePlaylistButOnlyASequenceTakesInactiveOnes) {
    // The built-in list starts with one track. A `RandomSound` takes "b" but not the inactive "c",
    // which makes two; a `SoundSequence` takes both, which makes three.
    for (const auto& [kind, tracks] : {std::pair{"RandomSound", 2u}, {"SoundSequence", 3u}}) {
        Node& builtIn = Build(fmt::format(R"(<View><{0} name="Music"><Sound clip="a"/></{0}></View>)", kind));
        SoundEngine::MergeMusic(Build(R"(<View><Sound clip="b"/><Sound clip="c" active="false"/></View>)"), builtIn);
        EXPECT_EQ(builtIn.FindChild("Music")->Children().size(), tracks) << kind;
    }
}

TEST_F(Speakers, APlaceAndATuneWaitForTheRootContentAndAPlaceCanBeUnloadedByTheMiddlewaresName) {
    // Providing no value makes the root view absent until the test defines it further down.
    Resources::Provide("views/audio/Audio", ".xml", std::nullopt);
    ViewAsset::Define("audio/CanvasAudio", R"(<View><Sound name="hammer" clip="knock"/></View>)");
    ViewAsset::Define("audio/Music_Waltz", R"(<View><Sound name="Music_Waltz" clip="waltz" loop="true"/></View>)");
    const auto log = LogRecorder::Install();
    std::vector<std::string> console;
    Console::OnMessage().AddUnowned([&](const ConsoleMessage& message) { console.push_back(message.text); });
    SoundEngine::SwitchLocation(SoundLocation::Canvas);
    SoundEngine::PostEvent("hammer");
    // The battle screen loads its tune ahead, outside any start: that is only a warning, and is tried again.
    SoundEngine::LoadMusic("Waltz");
    SoundEngine::StartMusic("Waltz");
    EXPECT_THAT(Heard(), IsEmpty());
    // The list fixes the number and order of the warnings, so an added or moved one shows up here.
    EXPECT_THAT(
        log->Texts(LogLevel::Warn),
        ElementsAre("The audio manager is missing, so the sound of Canvas is not loaded",
                    "The audio content was not found", "No Audio Event Manager Sound FAIL: hammer",
                    "The audio manager is missing, so Music_Waltz is not loaded", "The audio content was not found",
                    "Error starting music, Music: Waltz error: the audio manager is missing"));
    EXPECT_TRUE(log->Has(ErrorCode::AUDIO_ERROR));
    MissingAssets::Take();

    // The root content arrives. Neither the place nor the tune was noted, so asking again loads and plays them.
    ViewAsset::Define("audio/Audio", "<View/>");
    // The place is still not loaded, so this post makes no sound: two posts lead to a single
    // "knock" below.
    SoundEngine::PostEvent("hammer");
    SoundEngine::SwitchLocation(SoundLocation::Other);
    SoundEngine::SwitchLocation(SoundLocation::Canvas);
    SoundEngine::PostEvent("hammer");
    SoundEngine::StartMusic("Waltz");
    EXPECT_THAT(Heard(), ElementsAre("knock", "waltz"));

    // Unloading stops "knock", which still sounds, and after a frame the event finds no clip any
    // more.
    SoundEngine::UnloadLocation(SoundLocation::Canvas);
    Frames(1);
    SoundEngine::PostEvent("hammer");
    EXPECT_THAT(Heard(), ElementsAre("stop knock"));
    EXPECT_EQ(console.back(), "UNLOAD: Audio_CANVAS_CanvasAudio");
}

TEST_F(Speakers, ATuneThatFailedToRestartIsPlayedWhenTheMusicIsSwitchedOnAgain) {
    Resources::Provide("views/audio/Audio", ".xml", std::nullopt);
    ViewAsset::Define("audio/Music_Waltz", R"(<View><Sound name="Music_Waltz" clip="waltz" loop="true"/></View>)");
    const auto log = LogRecorder::Install();
    SoundEngine::SetMusicEnabled(false);
    SoundEngine::StartMusic("Waltz");
    // Switched on before the root content has come: the restart fails.
    SoundEngine::SetMusicEnabled(true);
    EXPECT_TRUE(log->Has("Error starting music, Music: Waltz error: the audio manager is missing"));
    MissingAssets::Take();

    // Nothing asks for "Waltz" by name from here on, so hearing it shows that the engine
    // remembered the tune through the failed restart.
    ViewAsset::Define("audio/Audio", "<View/>");
    SoundEngine::SetMusicEnabled(false);
    SoundEngine::SetMusicEnabled(true);
    EXPECT_THAT(Heard(), ElementsAre("waltz"));
}

TEST_F(Speakers, TheKitsButtonsClickByKindAndADisabledOneIsSilent) {
    RecordingSound& sound = InstallPresenter<Sound, RecordingSound>();
    Node& space = Instantiate("kit/UISpace")->GetInChildren<Camera>()->node();
    Node& screen = ViewAsset::Define("test/Buttons", R"(<View>
        <SimpleButton name="ordinary" text="Go" at="-300 0"/>
        <RoundButton name="opening" icon="info" clickSound="Open" at="-100 0"/>
        <Dialog name="dialog" size="300 200" at="200 0"/>
        <SimpleButton name="off" text="No" Enabled="false" at="0 -200"/>
        <CurrencyBar name="acorns" buy="true" at="-200 200"/>
    </View>)")
                       .InstantiateUnder(space);
    Frames(2);
    // "close" and "buy" are not named in the view above; they come with the dialog and the
    // currency bar. Five clicks give four events, because "off" is disabled. "ordinary" sets no
    // `clickSound` and posts `button_action`.
    for (const char* name : {"ordinary", "opening", "close", "off", "buy"}) Click(*screen.FindDescendant(name));
    EXPECT_THAT(sound.events, ElementsAre("button_action", "button_open", "button_cancel", "button_open"));
}

// Whatever of the game's own views acts when tapped, a button or a node with a click handler (a bar of the HUD, a tab
// drawn by hand), and makes no sound. The bare widgets of the engine's kit are given their kind where they are used.
bool ActsWhenTapped(const Node& node) {
    // The component alone is not enough: a `ButtonMessage` without a click handler is passed over.
    const auto* message = node.Get<ButtonMessage>();
    return node.Get<ButtonWidget>() || (message && message->onClick);
}

// Walks the tree from the top and adds each offender as "path: name". The list is passed in, so
// one run gathers the findings of all the views and a failure names them together.
void CollectSilentButtons(const std::string& path, const Node& node, std::vector<std::string>& silent) {
    if (ActsWhenTapped(node) && !node.Get<ButtonSoundEventComponent>()) silent.push_back(path + ": " + node.name);
    for (const Node* child : node.Children()) CollectSilentButtons(path, *child, silent);
}

TEST_F(Speakers, EveryButtonOfTheGamesViewsClicks) {
    std::vector<std::string> silent;
    for (const std::string& path : ViewAsset::AllPaths()) {
        // The shade behind panels is no button: a tap there closes the panel only where the panel lets it.
        if (path.starts_with("kit/") || path == "UI/UIRootPref") continue;
        // Looks at the prototype, so a view is covered as soon as `AllPaths` lists it, with no
        // test of its own.
        CollectSilentButtons(path, ViewAsset::Load(path)->Prototype(), silent);
    }
    EXPECT_THAT(silent, IsEmpty());
}

TEST_F(Speakers, AnimationsPostTheirSoundsAsTheyPlay) {
    const std::pair<const char*, const char*> cues[] = {{"entities/overlays/fireworkMini", "firework"},
                                                        {"Transitions/DoorTransition", "hedge_rustle"},
                                                        {"territory/effects/Captured", "node_captured"}};
    for (const auto& [asset, event] : cues) {
        // A new recorder for each view starts without events, so one view's sound cannot count for
        // the next.
        RecordingSound& sound = InstallPresenter<Sound, RecordingSound>();
        Node& view = *Instantiate(asset);
        Frames(3);
        EXPECT_THAT(sound.events, ElementsAre(event)) << asset;
        // The view is destroyed, and given a frame to go, before the next recorder is installed,
        // so that its animation does not post into that one.
        view.Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace bramble
