#pragma once

#include <map>
#include <string>

#include "ArtSource.h"

namespace bramble::baker {

/// Bytes by path below the output folder.
using BakedFiles = std::map<std::string, std::string>;

/// Packs the sprites of one source into pages `stem`.N.png, described by `stem`.sheet, whose tab-separated lines are:
///
///     page    width height
///     sprite  name page x y width height density anchorX anchorY left top right bottom      (all in page pixels)
///     clip    name fps wrap, then a sprite and an event for each frame
BakedFiles BakeSheet(const ArtFile& art, const std::string& stem);

/// Each picture as pictures/PATH.png, with pictures/PATH.density beside it unless the density is 1.
BakedFiles BakePictures(const ArtFile& art);

}  // namespace bramble::baker
