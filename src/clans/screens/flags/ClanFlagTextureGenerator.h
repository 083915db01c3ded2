#pragma once

#include <memory>

#include "clans/AllianceSettings.h"

namespace bramble {

class Texture;

/// Paints flags. The caller gives each texture back with RenderTexturePool::Release.
struct ClanFlagTextureGenerator {
    static constexpr int FLAG_SIZE = 256;

    /// Null without settings. A `size` below 1 leaves the choice to the device.
    static std::shared_ptr<Texture> GenerateForClan(const FlagSettings* settings, int size);
    /// One cheap pass for each layer and no cloth, for weak devices.
    static std::shared_ptr<Texture> GenerateForClanLegacy(const FlagSettings* settings, int size);
};

}  // namespace bramble
