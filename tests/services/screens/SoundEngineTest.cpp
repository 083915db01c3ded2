#include "services/screens/SoundEngine.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSources.h"
#include "platform/system/Preferences.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Loudspeaker : AudioOutput {
    Voice Play(const std::string& clip, float, bool) override {
        heard.push_back(clip);
        clips.push_back(clip);
        return *sounding.insert(static_cast<Voice>(clips.size())).first;
    }
    bool IsPlaying(Voice voice) const override { return sounding.contains(voice); }
    void Stop(Voice voice) override {
        if (sounding.erase(voice)) heard.push_back("stop " + ClipOf(voice));
    }
    void SetPaused(Voice voice, bool paused) override {
        heard.push_back((paused ? "hold " : "resume ") + ClipOf(voice));
    }
    const std::string& ClipOf(Voice voice) const { return clips.at(static_cast<std::size_t>(voice) - 1); }

    std::vector<std::string> heard, clips;
    std::set<Voice> sounding;
};

class Sounds : public StageFixture {
protected:
    Sounds() {
        ViewAsset::Define("audio/Audio", R"(<View><Sound name="button_cancel" clip="click"/></View>)");
        for (const std::string tune : {"Waltz", "Jig"}) {
            ViewAsset::Define("audio/Music_" + tune,
                              fmt::format(R"(<View><Sound name="Music_{0}" clip="{0}" loop="true"/></View>)", tune));
        }
    }

    std::vector<std::string> Heard() { return std::exchange(speaker.heard, {}); }

    Loudspeaker& speaker = InstallPresenter<AudioOutput, Loudspeaker>();
};

TEST_F(Sounds, OneTunePlaysAtATimeAndOutlivesScenesAndPauses) {
    SoundEngine::StartMusic("Waltz");
    Stage::Get().LoadScene("BlankScene");
    Frames(2);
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
    Stage::Get().SetApplicationPaused(true);
    EXPECT_THAT(Heard(), ElementsAre("Waltz", "stop Waltz"));
    EXPECT_EQ(Preferences::GetInt("pref.music", 1), 0);
    SoundEngine::SetMusicEnabled(true);
    EXPECT_THAT(Heard(), ElementsAre("Jig"));
}

TEST_F(Sounds, EffectsFollowTheStoredSwitch) {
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
    for (const char* tune : {"Dirge", "Waltz", "Dirge"}) SoundEngine::StartMusic(tune);
    EXPECT_THAT(Heard(), ElementsAre("Waltz", "stop Waltz"));
    EXPECT_THAT(log->Texts(LogLevel::Warn), ElementsAre("FAILED TO LOAD MUSIC: Music_Dirge"));
    MissingAssets::Take();
}

TEST_F(Sounds, StreamedTracksJoinThePlaylistButOnlyASequenceTakesInactiveOnes) {
    for (const auto& [kind, tracks] : {std::pair{"RandomSound", 2u}, {"SoundSequence", 3u}}) {
        Node& builtIn = Build(fmt::format(R"(<View><{0} name="Music"><Sound clip="a"/></{0}></View>)", kind));
        SoundEngine::MergeMusic(Build(R"(<View><Sound clip="b"/><Sound clip="c" active="false"/></View>)"), builtIn);
        EXPECT_EQ(builtIn.FindChild("Music")->Children().size(), tracks) << kind;
    }
}

}  // namespace
}  // namespace bramble
