#pragma once

#include <map>
#include <memory>
#include <string>
#include "ui/UiFwd.h"

namespace bramble {

class Atlas;

/// Resolves sprite paths, "Atlas.Sprite". Every baked atlas is known; the asset lists only those with a sharper twin.
class UIAtlasList : public Component {
public:
    static constexpr bool UsingHighResIos = true;

    static void Describe(ComponentType<UIAtlasList>& type);
    static UIAtlasList* GetViewAsset();

    static const Atlas* GetAtlasByName(const std::string& name);
    static const Atlas* FindUIAtlasByName(const std::string& name) { return GetAtlasByName(name); }
    static void ChangeUISpriteByPath(SpriteWidget& sprite, const std::string& path);

    const Atlas* GetUIAtlasByName(const std::string& name);
    void ChangeSpriteByPath(SpriteWidget& sprite, const std::string& path);

    std::vector<const Atlas*> HighResAtlas;
    /// The names of their twins, in the same order.
    std::vector<std::string> HiResIosReplacements;

private:
    void InitAtlasByName();

    std::optional<std::map<std::string, std::shared_ptr<Atlas>>> atlasByName;
};

}  // namespace bramble
