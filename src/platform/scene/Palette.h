#pragma once

#include "platform/scene/XmlTemplate.h"

namespace bramble {

/// The named colours of assets/art/shared/palette.svg.
const TemplateScope& Palette();

}  // namespace bramble
