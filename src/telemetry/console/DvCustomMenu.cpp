/*
 * Keeps a tree of named actions and the path of the folder that is open. Add() and Remove() edit
 * the tree by path, and Current() finds the open folder again by name whenever links are listed or
 * clicked. The list from GetCurrentMenuLink() and the index given to OnCurrentLinkClicked() must
 * agree, including the "<" entry that shifts the children by one.
 */
#include "telemetry/console/DvCustomMenu.h"

#include "foundation/Containers.h"
#include "foundation/StringUtils.h"

namespace bramble {

DvCustomMenu::MenuItem* DvCustomMenu::MenuItem::Find(const std::string& name) {
    return FindIf(Children, [&name](const MenuItem& child) { return child.Name == name; });
}

std::vector<std::string> DvCustomMenu::GetPath(const std::string& name) {
    std::vector<std::string> path = StringUtils::Split(name, '/');
    // Trimming makes "Cheats / Add acorns" and "Cheats/Add acorns" the same path.
    for (std::string& step : path) step = StringUtils::Trim(step);
    return path;
}

void DvCustomMenu::Add(const std::string& name, Callback callback) {
    if (name.empty()) return;
    MenuItem* item = &root;
    for (const std::string& step : GetPath(name)) {
        // A node that runs an action on a tap can never be opened, so one that gains children loses its action.
        item->callback = nullptr;
        MenuItem* child = item->Find(step);
        item = child ? child : &item->Children.emplace_back(MenuItem{step, {}, {}});
    }
    item->callback = std::move(callback);
    // An action takes the place of a folder with the same path: adding "A / B" and then "A" drops
    // B.
    item->Children.clear();
}

void DvCustomMenu::Remove(const std::string& name) {
    if (!name.empty()) RemoveBelow(root, GetPath(name), 0);
}

void DvCustomMenu::RemoveBelow(MenuItem& item, const std::vector<std::string>& path, std::size_t depth) {
    MenuItem* child = item.Find(path[depth]);
    if (!child) return;
    if (depth + 1 < path.size()) {
        RemoveBelow(*child, path, depth + 1);
        // On the way back up, a folder is erased only if the removal left it empty. With "A / B"
        // and "A / C", removing B keeps A, and removing C then takes A too.
        if (child->callback || !child->Children.empty()) return;
    }
    // The pointer gives the index. It is still valid because the recursion changed only the
    // child's own list, not the one that holds it.
    item.Children.erase(item.Children.begin() + (child - item.Children.data()));
}

DvCustomMenu::MenuItem& DvCustomMenu::Current() {
    MenuItem* item = &root;
    std::size_t depth = 0;
    for (; depth < currentPath.size() && item->Find(currentPath[depth]); ++depth) item = item->Find(currentPath[depth]);
    // If part of the open path has been removed, the menu falls back to the deepest folder that
    // still exists.
    currentPath.resize(depth);
    return *item;
}

std::vector<std::string> DvCustomMenu::GetCurrentMenuLink() {
    const MenuItem& open = Current();
    std::vector<std::string> links;
    if (!currentPath.empty()) links.emplace_back("<");
    for (const MenuItem& child : open.Children) links.push_back(child.Name + (child.Children.empty() ? "" : " /"));
    return links;
}

void DvCustomMenu::OnCurrentLinkClicked(int index) {
    const MenuItem& open = Current();
    const auto goUp = [this] {
        if (!currentPath.empty()) currentPath.pop_back();
    };
    // Below the root, index 0 is "<" and becomes -1, which goes up; index 1 becomes the first
    // child. At the root the indices already match.
    if (!currentPath.empty()) --index;
    if (index < 0 || index >= std::ssize(open.Children)) return goUp();

    const MenuItem& chosen = open.Children[static_cast<std::size_t>(index)];
    if (!chosen.callback) return currentPath.push_back(chosen.Name);
    try {
        // Runs a copy, because the action may remove or replace its own menu item while it is
        // running.
        Callback(chosen.callback)();
    } catch (const std::exception&) {
        goUp();
    }
}

}  // namespace bramble
