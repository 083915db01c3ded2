#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

/// The debug console's tree of developer actions. A name is a path: "Cheats / Add acorns".
class DvCustomMenu {
public:
    using Callback = std::function<void()>;

    void Add(const std::string& name, Callback callback);
    /// Also removes the folders that this leaves empty.
    void Remove(const std::string& name);
    void PopToRoot() { currentPath.clear(); }
    /// "<" below the root, and then the entries of the open folder.
    std::vector<std::string> GetCurrentMenuLink();
    void OnCurrentLinkClicked(int index);
    static std::vector<std::string> GetPath(const std::string& name);

private:
    /// Has a callback or children, never both.
    struct MenuItem {
        MenuItem* Find(const std::string& name);

        std::string Name;
        Callback callback;
        std::vector<MenuItem> Children;
    };

    MenuItem& Current();
    static void RemoveBelow(MenuItem& item, const std::vector<std::string>& path, std::size_t depth);

    MenuItem root{"root", {}, {}};
    /// By name, since an action may change the tree under the open folder.
    std::vector<std::string> currentPath;
};

}  // namespace bramble
