#pragma once

#include <memory>

#include "proto/RecordsFwd.h"

namespace bramble {

class ClanWar;

/// What wars need from the screen.
class WarPresenter {
public:
    virtual ~WarPresenter() = default;

    virtual void ShowWarStart(std::shared_ptr<ClanWar>) {}
    virtual void ShowClanWarResult(const ClanWarFinishedTO&) {}
    virtual void ShowTerritoryWarResult(const TerritoryWarFinishedNotificationTO&) {}
};

}  // namespace bramble
