/*
 * Loads every atlas and checks every view asset of the game, expecting neither an exception nor a
 * missing asset. The game's configuration and default language are set up first.
 */
#include "config/GameConfig.h"
#include "config/GameConfigRepository.h"
#include "config/Lang.h"
#include "platform/render/Atlas.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using EveryViewAssetTest = StageFixture;

TEST_F(EveryViewAssetTest, BuildsAndNamesOnlyWhatExists) {
    const auto content = GameConfigRepository(std::make_shared<LiveLocalFilePath>()).CreateFromResources();
    Lang::ApplyLanguageByLocale(content->DefaultLocale().Ensure());

    // Loading an atlas reports the sprites that its clips lack.
    for (const std::string& name : Atlas::AllNames()) {
        // Take hands over the reports gathered so far, so taking them in each round ties a miss to
        // the name just loaded.
        Atlas::Find(name);
        EXPECT_THAT(MissingAssets::Take(), testing::IsEmpty()) << name;
    }

    // With no paths the loop would pass without checking anything.
    ASSERT_FALSE(ViewAsset::AllPaths().empty());
    for (const std::string& path : ViewAsset::AllPaths()) {
        EXPECT_NO_THROW(ViewAsset::Load(path)->Check()) << path;
        EXPECT_THAT(MissingAssets::Take(), testing::IsEmpty()) << path;
    }
}

}  // namespace
}  // namespace bramble
