#pragma once

#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {

class KitFixture : public PanelFixture {
protected:
    void SetUp() override { Start(); }

    /// Puts the elements on screen, and gives their first T.
    template <class T>
    T& Put(const std::string& elements) {
        ViewAsset::Define("test/Kit", "<View>" + elements + "</View>");
        return *Ref<T>(RootUI::AddViewObjectToRoot("test/Kit")->GetInChildren<T>(Search::IncludeInactive));
    }
};

}  // namespace bramble
