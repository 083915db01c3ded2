/*
 * Describes to the scene system the three fields of a bundle's header component, each under the
 * same name as its member.
 */
#include "services/screens/AssetBundleHeader.h"

#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(AssetBundleHeader);

void AssetBundleHeader::Describe(ComponentType<AssetBundleHeader>& type) {
    type.Field("MainAsset", &AssetBundleHeader::MainAsset);
    type.Field("ShouldLoadOnStartup", &AssetBundleHeader::ShouldLoadOnStartup);
    type.Field("ShouldLoadOnLanguage", &AssetBundleHeader::ShouldLoadOnLanguage);
}

}  // namespace bramble
