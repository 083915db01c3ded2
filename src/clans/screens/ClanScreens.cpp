/*
 * Connects the clan code to the UI: once installed as the ClanPresenter, it opens the welcome
 * panel and fills the clipboard when the clan code asks.
 */
#include "clans/screens/ClanScreens.h"

#include "clans/ClanPresenter.h"
#include "clans/screens/search/WelcomeToClanPanel.h"
#include "foundation/Presenter.h"
#include "platform/input/Input.h"

namespace bramble {
namespace {

class ClanScreens : public ClanPresenter {
    void ShowWelcome() override { WelcomeToClanPanel::AddToRootUI(); }
    void CopyToClipboard(const std::string& text) override { Input::SetClipboard(text); }
};

}  // namespace

void InstallClanScreens() { InstallPresenter<ClanPresenter, ClanScreens>(); }

}  // namespace bramble
