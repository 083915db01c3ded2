#pragma once

#include "views/overlays/CollectIcons.h"

namespace bramble {

/// Over a builders' hut: how many of them are at work.
class CarpenterStatusUI : public RefreshingOverlay {
public:
    static constexpr float UPDATE_FREQ = 0.5f;

    CarpenterStatusUI() : RefreshingOverlay(UPDATE_FREQ) {}
    static void Describe(ComponentType<CarpenterStatusUI>& type);
    static const char* KeyFor(int busy, int total);

    Ref<LabelWidget> Label;

private:
    void Refresh() override;
};

}  // namespace bramble
