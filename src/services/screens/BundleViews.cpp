/*
 * Turns the XML views held in downloaded bundles into nodes. One route looks a path up through the
 * bundle manager and falls back to the built-in asset; the other takes a single bundle and starts
 * from its main asset. Both define the view's text as an asset and instantiate it at once.
 */
#include "services/screens/BundleViews.h"

#include "platform/scene/ViewAsset.h"
#include "platform/system/Resources.h"
#include "services/bundles/AssetBundleManager.h"

namespace bramble {
namespace {

constexpr std::string_view kViewKind = ".xml";

// Under a folder of their own, so that a download never replaces a built-in asset that somebody points at.
Node& InstantiateText(std::string_view name, std::string_view xml) {
    return ViewAsset::Define("bundles/" + std::string(name), std::string(xml)).Instantiate();
}

void ProvideSounds(const AssetBundle& bundle) {
    for (const auto& [file, bytes] : bundle.Files()) {
        for (const std::string_view kind : {".wav", ".ogg"}) {
            // A file "music/theme.ogg" is provided under the name "music/theme" with the kind
            // ".ogg".
            if (file.ends_with(kind))
                Resources::Provide(file.substr(0, file.size() - kind.size()), kind, std::string(bytes));
        }
    }
}

}  // namespace

Node* BundleViews::Instantiate(const std::string& path) {
    const auto xml = AssetBundleManager::Instance().LoadResource(path, kViewKind);
    return xml ? &InstantiateText(path, *xml) : bramble::Instantiate(path);
}

Node* BundleViews::InstantiateMainAsset(const AssetBundle& bundle) {
    const auto xml = bundle.Load(bundle.MainAsset(), kViewKind);
    if (!xml) return nullptr;
    // Comes before the view is instantiated, so its nodes can already find their sounds.
    ProvideSounds(bundle);
    return &InstantiateText(bundle.MainAsset(), *xml);
}

}  // namespace bramble
