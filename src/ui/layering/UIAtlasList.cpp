#include "ui/layering/UIAtlasList.h"

#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/SpriteWidget.h"
#include "ui/layering/UILayeringLaw.h"

namespace bramble {

BRAMBLE_COMPONENT(UIAtlasList);

void UIAtlasList::Describe(ComponentType<UIAtlasList>& type) {
    type.Field("HighResAtlas", &UIAtlasList::HighResAtlas);
    type.Field("HiResIosReplacements", &UIAtlasList::HiResIosReplacements);
}

UIAtlasList* UIAtlasList::GetViewAsset() {
    const ViewAsset* asset = ViewAsset::Load("UIAtlasList");
    auto* list = asset ? asset->Get<UIAtlasList>() : nullptr;
    if (!list) Logger::ErrorCh(LogChannels::Asset, ErrorCode::ASSET_ERROR, "Couldn't find the UIAtlasList.");
    return list;
}

const Atlas* UIAtlasList::GetAtlasByName(const std::string& name) {
    UIAtlasList* list = GetViewAsset();
    return list ? list->GetUIAtlasByName(name) : nullptr;
}

void UIAtlasList::ChangeUISpriteByPath(SpriteWidget& sprite, const std::string& path) {
    if (UIAtlasList* list = GetViewAsset()) list->ChangeSpriteByPath(sprite, path);
}

void UIAtlasList::InitAtlasByName() {
    // Filled before the loop, so that a list without usable pairs still counts as built and isn't
    // gone through again at each lookup.
    atlasByName.emplace();
    // Pairs go by index and the shorter list sets the end: three atlases with two names give two
    // pairs.
    for (std::size_t i = 0; i < std::min(HighResAtlas.size(), HiResIosReplacements.size()); ++i) {
        const Atlas* sharper = Atlas::Find(HiResIosReplacements[i]);
        if (!sharper || !HighResAtlas[i]) continue;
        auto standIn = std::make_shared<Atlas>();
        standIn->name = HighResAtlas[i]->name;
        standIn->replacement = sharper;
        (*atlasByName)[standIn->name] = standIn;
    }
}

const Atlas* UIAtlasList::GetUIAtlasByName(const std::string& name) {
    if (!atlasByName) InitAtlasByName();
    if (const auto found = atlasByName->find(name); found != atlasByName->end()) return found->second.get();
    const Atlas* atlas = Atlas::Find(name);
    if (!atlas) Logger::WarnCh(LogChannels::Asset, "Could not find atlas name: [" + name + "]");
    return atlas;
}

void UIAtlasList::ChangeSpriteByPath(SpriteWidget& sprite, const std::string& path) {
    // The first dot divides the path: "Icons.gem.big" means sprite "gem.big" in atlas "Icons". A
    // path without a dot leaves the sprite untouched.
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) return Logger::WarnCh(LogChannels::Asset, "Invalid FindUISpriteByPath path: " + path);
    const Atlas* atlas = GetUIAtlasByName(path.substr(0, dot));
    if (!atlas) {
        MissingAssets::Report("sprite", path);
        // The sprite keeps its former atlas and z and loses just its name.
        return sprite.spriteName.clear();
    }
    sprite.atlas = atlas;
    sprite.spriteName = path.substr(dot + 1);
    sprite.node().SetLocalZ(RoundHalfEven(UILayeringLaw::Shared().GetZ(*atlas)));
}

}  // namespace bramble
