/*
 * Fills a template scope shared by the application from the let elements of palette.svg, with an
 * empty root standing in when the file is missing.
 */
#include "platform/scene/Palette.h"

#include "foundation/AppWide.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

struct LoadedPalette {
    TemplateScope colors;

    LoadedPalette() {
        const XmlSource source("palette.svg", Resources::Load("palette", ".svg").value_or("<svg/>"));
        for (const pugi::xml_node let : source.Root().children("let")) {
            // A colour may use those set before it.
            for (const pugi::xml_attribute color : let.attributes())
                colors.Set(color.name(), colors.Expand(color.value()));
        }
    }
};

}  // namespace

const TemplateScope& Palette() { return AppWide<LoadedPalette>::Get().colors; }

}  // namespace bramble
