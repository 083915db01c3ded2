#pragma once

#include <string>

namespace bramble {

class AssetBundle;
class Node;

/// View assets that came in downloaded bundles.
struct BundleViews {
    /// From the first start-up bundle that holds the name, else the built-in asset. Null when there is neither.
    static Node* Instantiate(const std::string& path);
    /// The bundle's sounds become playable along with it. Null for a bundle with no main view.
    static Node* InstantiateMainAsset(const AssetBundle& bundle);
};

}  // namespace bramble
