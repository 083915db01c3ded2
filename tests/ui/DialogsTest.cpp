#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using Dialogs = PanelFixture;

TEST_F(Dialogs, OnlyTheButtonsAnswerAQuestion) {
    UseBuiltInContent();
    Start();
    std::vector<bool> answers;
    BasicDialog::Show("Pull up the turnips?", "Pull", "Leave", [&](bool ok) { answers.push_back(ok); });
    Screenshot("ui_question");
    Tap({5, 5});
    RootUI::AndroidBackButtonClicked();
    EXPECT_TRUE(Shows("turnips"));
    EXPECT_EQ(TextOf("cancel"), "Leave");
    Click("ok");
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_FALSE(RootUI::HasPanels());
}

}  // namespace
}  // namespace bramble
