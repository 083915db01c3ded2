#pragma once

#include "platform/scene/Component.h"

namespace bramble {

/// Lets a bundle's view say what its manifest entry should. The loaders go by the manifest alone.
class AssetBundleHeader : public Component {
public:
    static void Describe(ComponentType<AssetBundleHeader>& type);

    Ref<Node> MainAsset;
    bool ShouldLoadOnStartup = false;
    std::vector<std::string> ShouldLoadOnLanguage;
};

}  // namespace bramble
