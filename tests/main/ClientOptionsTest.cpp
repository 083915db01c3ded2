/*
 * Checks that ClientOptions::Parse fills its fields from the arguments and throws
 * std::invalid_argument for a list it cannot use.
 */
#include "main/Client.h"

namespace bramble {
namespace {

TEST(ClientOptions, TakesOptionsAndOneLinkInAnyOrder) {
    // The argument after an option is its value even with leading dashes, so "--odd.json" is a
    // file name here.
    const auto options = ClientOptions::Parse({"--data-dir", "saves", "bramble://open?macro=x", "--env", "--odd.json"});
    EXPECT_EQ(options.dataFolder, "saves");
    EXPECT_EQ(options.environmentFile, "--odd.json");
    EXPECT_EQ(options.launchLink, "bramble://open?macro=x");
}

TEST(ClientOptions, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::string> wrong[] = {{"--data-dir"}, {"--env", ""}, {"--fast"}, {"one://link", "two://links"}};
    for (const auto& arguments : wrong)
        EXPECT_THROW(ClientOptions::Parse(arguments), std::invalid_argument) << arguments[0];
}

}  // namespace
}  // namespace bramble
