#pragma once

namespace bramble {

/// Gives the campaign's nodes their popups and their blocks in the map's panel.
void InstallCampaignScreens();

}  // namespace bramble
