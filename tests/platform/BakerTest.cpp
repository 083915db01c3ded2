/*
 * Runs the real baker program on small source trees in a temporary folder and reads the result
 * back the way the game does. Each test writes sources, bakes, then asks Atlas, Texture or
 * ViewAsset for the outcome, or reads the complaints. Resources points at the output folder from
 * the start, so nothing is found there until a bake has succeeded in writing it.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/render/Atlas.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

namespace fs = std::filesystem;

class Baker : public StageFixture {
protected:
    Baker() {
        Resources::SetRoot(output);
        Source("shared/palette.svg", R"(<let ink="#0000ff" paint="#ff0000" spare="#123456"/>)");
    }

    void Source(const std::string& file, const std::string& content) const {
        Files::Write(assets / "art" / file, "<svg>\n" + content + "</svg>");
    }

    /// The baker's complaints; empty exactly when it succeeds.
    std::string Bake() const {
        // The argument array wants writable char pointers, hence local strings instead of the
        // constant paths.
        std::string program = fs::path(kBuildFolder) / "bin/bramble-baker";
        std::string from = assets;
        std::string to = output;
        const fs::path log = folder.path / "log";
        char* arguments[] = {program.data(), from.data(), to.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t process = 0;
        // Starting at -1 makes a program that could not be spawned count as failed.
        int status = -1;
        if (posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, environ) == 0)
            waitpid(process, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        const std::string complaints = Files::Read(log).value_or("the baker did not run");
        // Success has to be silent and failure has to say something; a mismatch either way fails
        // the test that called.
        EXPECT_EQ(status == 0, complaints.empty());
        return complaints;
    }

    /// At logical pixels from the sprite's anchor, y down as in its source.
    static Color PixelOf(const AtlasSprite& sprite, float x, float y) {
        // The atlas holds 2 pixels per logical pixel, and the anchor is measured from the sprite's
        // lower edge. With anchor.y 2.5, y -195 lies (2.5 + 195) * 2 = 395 pixels above that edge.
        return sprite.texture->ReadPixels().PixelAt(static_cast<int>(sprite.outer.x + (sprite.anchor.x + x) * 2),
                                                    static_cast<int>(sprite.outer.MaxY() - (sprite.anchor.y - y) * 2));
    }

    TemporaryFolder folder;
    const fs::path assets = folder.path / "assets";
    const fs::path output = folder.path / "out";
};

TEST_F(Baker, TurnsPartsLoopsAndClipsIntoAnAtlasThatTheGameReads) {
    Source("shared/parts.svg",
           R"(<part id="post" h="10"><rect x="-5" y="{-h}" width="10" height="{h}" fill="{paint}"/><slot/></part>)");
    Source("atlases/Yard/posts.svg",
           R"(<for level="1..2"><sprite id="post_{level}" outline="2"><post h="{level * 100}"/></sprite></for>
        <clip id="hop" frames="3" fps="5" wrap="Once" events="2:land"><post at="0 {-(f % 2) * 20}"/></clip>
        <sprite id="frame" size="30 20" slice="4 6"><post at="15 20"><rect width="9" height="9" y="-20" fill="#00ff00"/></post></sprite>)");
    Source("atlases/Yard/more.svg", R"(<clip id="grow" sprites="post_1 post_2"/>)");
    Source("pictures/sky.svg", R"(<picture id="bg/Sky" size="40 20" density="0.5"/>)");
    ASSERT_EQ(Bake(), "");

    const Atlas& yard = *Atlas::Find("Yard");
    const AtlasSprite& post = *yard.GetSprite("post_2");
    // The post is 200 high and its outline adds 2 at each end; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(post.size.y, 205, 1);
    EXPECT_NEAR(post.anchor.y, 2.5, 0.5);
    EXPECT_EQ(PixelOf(post, 0, -195), Color::Red());
    // The post reaches 5 to either side, so 6 falls in the outline, which is drawn in the
    // palette's ink.
    EXPECT_EQ(PixelOf(post, 6, -100), Color::Blue());
    EXPECT_EQ(yard.GetSprite("frame")->Borders(), (Vector4{4, 6, 4, 6}));
    EXPECT_EQ(PixelOf(*yard.GetSprite("frame"), 4, -6), Color::Green());

    const SpriteClip& hop = *yard.GetClip("hop");
    EXPECT_EQ(hop.fps, 5);
    EXPECT_EQ(hop.wrap, ClipWrap::Once);
    // Events count frames from 0, whereas the names of the generated sprites count from 1:
    // frames[1] is hop_002.
    EXPECT_EQ(hop.frames.at(2).event, "land");
    EXPECT_EQ(hop.frames[1].sprite, yard.GetSprite("hop_002"));
    // The raised post is trimmed to its own bounds, so the anchor ends up 20 further below it.
    EXPECT_EQ(hop.frames[1].sprite->anchor.y, hop.frames[0].sprite->anchor.y - 20);
    // Equal drawings share one place in the atlas.
    EXPECT_EQ(hop.frames[2].sprite->outer, hop.frames[0].sprite->outer);
    EXPECT_EQ(yard.GetClip("grow")->frames.at(1).sprite, &post);
    // Density scales the stored picture: 40 * 0.5 = 20 pixels.
    EXPECT_EQ(Texture::Load("bg/Sky")->Width(), 20);
    EXPECT_EQ(Texture::Load("bg/Sky")->density, 0.5f);
}

TEST_F(Baker, RedrawsOnlyWhatChangedAndForgetsWhatWasDeleted) {
    Source("atlases/A/a.svg", R"(<sprite id="a"><circle r="4" fill="{paint}"/></sprite>)");
    Source("atlases/A/b.svg", R"(<sprite id="b"><circle r="4" fill="{spare}"/></sprite>)");
    Files::Write(assets / "views/Old.xml", "<View/>");
    ASSERT_EQ(Bake(), "");
    // Overwriting the pages with a marker shows which of them the next bake writes again.
    for (const char* page : {"a.0.png", "b.0.png"}) Files::Write(output / "atlases/A" / page, "untouched");

    // The palette file changes but paint keeps its value, so only b, which uses spare, is to be
    // redrawn.
    Source("shared/palette.svg", R"(<let paint="#ff0000" spare="#654321"/>)");
    ASSERT_EQ(Bake(), "");
    EXPECT_EQ(Files::Read(output / "atlases/A/a.0.png"), "untouched");
    EXPECT_NE(Files::Read(output / "atlases/A/b.0.png"), "untouched");

    // Makes sure the view was there at first, or its absence after the deletion would prove
    // nothing.
    ASSERT_TRUE(ViewAsset::Exists("Old"));
    fs::remove(assets / "art/atlases/A/a.svg");
    fs::remove(assets / "views/Old.xml");
    ASSERT_EQ(Bake(), "");
    EXPECT_FALSE(Atlas::Find("A")->HasSprite("a") || ViewAsset::Exists("Old"));
}

TEST_F(Baker, ABrokenSourceIsNamedAndHoldsUpNoOther) {
    Source("atlases/A/good.svg", R"(<sprite id="good"><circle r="4"/></sprite>)");
    // An unknown element, an undefined name, a reference to nothing and an unclosed tag. The third
    // needs the x delimiter because its text contains the sequence that would end a plain raw
    // string.
    for (const char* wrong : {"<circel/>", R"(<circle r="{radius}"/>)", R"x(<circle fill="url(#none)"/>)x", "<g>"}) {
        Source("atlases/A/bad.svg", std::string(R"(<sprite id="bad">)") + wrong + "</sprite>");
        EXPECT_THAT(Bake(), testing::HasSubstr("bad.svg:2: ")) << wrong;
    }
    EXPECT_TRUE(Atlas::Find("A")->HasSprite("good"));
}

}  // namespace
}  // namespace bramble
