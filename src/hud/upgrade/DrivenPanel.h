#pragma once

#include "ui/root/RootUI.h"

namespace bramble {

/// Opens a view that serves several kinds of subject, and adds the driver for one of them to its node.
template <class Driver>
Driver* OpenWithDriver(const std::string& viewAsset, RootUI::Options options = {}) {
    GameUiPanel* view = RootUI::AddPanelToTopOfRoot(viewAsset, options);
    return view ? &view->node().Add<Driver>() : nullptr;
}

}  // namespace bramble
