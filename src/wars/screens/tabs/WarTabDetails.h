/*
 * Components that sum up a war tab's state, each filled either on Start or through SetClanWar.
 */
#pragma once

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"
#include "wars/ClanWar.h"

namespace bramble {

// Small summaries of the states of a war.

/// What the next war would win.
class ClanWarInactiveTabDetail : public Component {
public:
    static void Describe(ComponentType<ClanWarInactiveTabDetail>& type);

protected:
    void Start() override;

private:
    Ref<LabelWidget> WinningPrizeLabel;
    Ref<Node> Diamonds, Onyx;
};

// Inherits Start from the inactive tab, so the prize label and icons are handled here as well as
// the result.
class ClanWarFinishedTabDetail : public ClanWarInactiveTabDetail {
public:
    static void Describe(ComponentType<ClanWarFinishedTabDetail>& type);

    void SetClanWar(std::shared_ptr<ClanWar> war);

private:
    Ref<Node> progressPlaceholder;
    Ref<LabelWidget> TitleLabel;
};

class ClanWarActiveTabDetail : public Component {
public:
    static void Describe(ComponentType<ClanWarActiveTabDetail>& type);

    // Can be called again to show another war; the frame step then follows the new one.
    void SetClanWar(std::shared_ptr<ClanWar> shown);

protected:
    void FrameStep() override;

private:
    Ref<LabelWidget> timeRemainingLabel, JoinedTooLateLabel;
    Ref<Node> progressPlaceholder;
    // Null until SetClanWar is called, and until then the frame step leaves the time label alone.
    std::shared_ptr<ClanWar> war;
};

class ClanWarWaitingRivalsTabDetail : public Component {};

}  // namespace bramble
