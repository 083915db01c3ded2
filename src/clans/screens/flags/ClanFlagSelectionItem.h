#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class ClanFlagSelectionItem;
class ClanFlagSymbol;
struct ClanFlagColor;
struct ClanFlagSprite;

using ClanFlagSelectionItemClick = std::function<void(ClanFlagSelectionItem&)>;

/// One swatch of the flag editor: a shape, an emblem or a colour.
class ClanFlagSelectionItem : public Component {
public:
    static void Describe(ComponentType<ClanFlagSelectionItem>& type);

    void SetFlagSprite(const ClanFlagSprite& sprite, bool selected);
    void SetFlagColor(const ClanFlagColor& color);
    void SetSelected(bool selected);

    /// Of the row of the content that it stands for.
    std::string rowId;
    ClanFlagSelectionItemClick OnClickCallback;

private:
    void OnClick();

    Ref<ClanFlagSymbol> FlagSymbol;
    Ref<SpriteWidget> ColorSprite;
    Ref<Node> SelectedGo;
};

}  // namespace bramble
