#include <gtest/gtest.h>

#include "foundation/Application.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// No test sees the process-wide state or the files of the one before it, and none touches the player's own data.
class FreshApplication : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { setenv("XDG_DATA_HOME", data.emplace().path.c_str(), 1); }

    void OnTestEnd(const testing::TestInfo&) override {
        bramble::Application::Shutdown();
        data.reset();
    }

    std::optional<bramble::TemporaryFolder> data;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshApplication);
    return RUN_ALL_TESTS();
}
