/*
 * Caches view assets by path and turns them into nodes. Load answers from the cache or reads the
 * recipe from resources; Define stores a text as a resource first and then reads it the same way.
 * Instantiating builds a dormant tree from the recipe and plants it in the scene, while Prototype
 * keeps one such tree unplanted.
 */
#include "platform/scene/ViewAsset.h"

#include "foundation/AppWide.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/TreeBuilder.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

constexpr std::string_view kFolder = "views/";

struct LoadedViews {
    std::map<std::string, const ViewAsset*, std::less<>> byPath;
    /// Replaced assets stay too, since fields may point at them.
    std::vector<std::unique_ptr<ViewAsset>> all;
};

const ViewAsset& ReadAndKeep(const std::string& path) {
    // Read before the cache is touched, so a recipe that throws leaves the earlier asset in place.
    auto asset = std::make_unique<ViewAsset>(path, ReadRecipe(path));
    LoadedViews& views = AppWide<LoadedViews>::Get();
    return *(views.byPath[path] = views.all.emplace_back(std::move(asset)).get());
}

// Walks the recipe and the tree built from it side by side. TreeBuilder makes components and
// children in recipe order, so equal indices match, and the recipe supplies the place for the
// error.
void CheckTree(const NodeRecipe& recipe, const Node& node) {
    for (std::size_t i = 0; i < recipe.components.size(); ++i) {
        try {
            for (const ComponentTypeInfo* type : recipe.components[i].type->Lineage()) {
                for (const auto& check : type->checks) check(*node.Components()[i]);
            }
        } catch (const FieldError& error) {
            throw ViewAssetError(recipe.components[i].place + ": " + error.what());
        }
    }
    for (std::size_t i = 0; i < recipe.children.size(); ++i) CheckTree(*recipe.children[i], *node.Children()[i]);
}

}  // namespace

const ViewAsset* ViewAsset::Load(std::string_view path) {
    const auto& loaded = AppWide<LoadedViews>::Get().byPath;
    if (const auto found = loaded.find(path); found != loaded.end()) return found->second;
    if (Exists(path)) return &ReadAndKeep(std::string(path));
    // Nothing is cached for a missing path, so a later Load looks again.
    MissingAssets::Report("view", path);
    return nullptr;
}

bool ViewAsset::Exists(std::string_view path) {
    return AppWide<LoadedViews>::Get().byPath.contains(path) ||
           Resources::Exists(std::string(kFolder).append(path), ".xml");
}

const ViewAsset& ViewAsset::Define(const std::string& path, const std::string& xml) {
    // The text must be there before ReadRecipe looks for it; other assets that use the path then
    // find it too.
    Resources::Provide(std::string(kFolder) + path, ".xml", xml);
    return ReadAndKeep(path);
}

std::vector<std::string> ViewAsset::AllPaths() {
    std::vector<std::string> paths;
    for (const std::string& key : Resources::List("views", ".xml")) {
        // Cuts off the six characters of "views/", so "views/UI/Panel" becomes "UI/Panel".
        if (!key.starts_with("views/styles/")) paths.push_back(key.substr(kFolder.size()));
    }
    return paths;
}

ViewAsset::ViewAsset(std::string assetPath, std::unique_ptr<NodeRecipe> root)
    : path(std::move(assetPath)), recipe(std::move(root)) {}

ViewAsset::~ViewAsset() = default;

std::string ViewAsset::Name() const { return recipe->name; }

Node& ViewAsset::Instantiate() const {
    return TreeBuilder::Plant(TreeBuilder::Build(*recipe, Layers::Default), nullptr);
}

Node& ViewAsset::InstantiateUnder(Node& parent) const {
    return TreeBuilder::Plant(TreeBuilder::Build(*recipe, parent.layer), &parent);
}

const Node& ViewAsset::Prototype() const {
    if (!prototype) prototype = TreeBuilder::Build(*recipe, Layers::Default);
    return *prototype;
}

void ViewAsset::Check() const { CheckTree(*recipe, Prototype()); }

Node* Instantiate(std::string_view path) {
    const ViewAsset* asset = ViewAsset::Load(path);
    return asset ? &asset->Instantiate() : nullptr;
}

Node* InstantiateUnder(Node& parent, std::string_view path) {
    const ViewAsset* asset = ViewAsset::Load(path);
    return asset ? &asset->InstantiateUnder(parent) : nullptr;
}

}  // namespace bramble
