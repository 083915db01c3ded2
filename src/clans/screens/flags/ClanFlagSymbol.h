#pragma once

#include "clans/Clan.h"
#include "ui/UiFwd.h"
#include "ui/layering/UILayeringLaw.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class Texture;
class TextureWidget;

/// A clan's flag on any screen; `<ClanFlag>` in view assets.
class ClanFlagSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ClanFlagSymbol>& type);

    /// Follows the clan's flag as it changes. Null stops following, and leaves the picture.
    void SetClan(ClanPtr followed);
    /// The clan's flag where there is a clan, and otherwise `noClan` in its place.
    static void ShowClanOr(ClanFlagSymbol* flag, Node* noClan, ClanPtr shown);
    void DrawUsingSettings(const FlagSettings& flag);
    void DrawUsingSettings(const ClanFlagSettingTO& flag) { DrawUsingSettings(FlagSettings(flag)); }
    /// Draws only when the id is new, for rows that are filled again and again.
    void SetClanSettingsAndId(const std::string& id, const ClanFlagSettingTO& flag);
    /// Takes the texture over; null hides the flag.
    void SetTexture(std::shared_ptr<Texture> texture);

    int Width = 240;
    int Height = 240;
    bool Ripple = false;
    Ref<TextureWidget> InternalTexture;
    UILayeringPad Layer = UILayeringPad::Middle2;
    ClanPtr Clan;

protected:
    void WhenApplicationPaused(bool paused) override;
    void WhenDestroyed() override { ReleaseRenderTexture(); }

private:
    void ClanOnClanFlagChanged();
    void ReleaseRenderTexture();
    Routine RegenerateTexture();

    std::optional<FlagSettings> settings;
    std::optional<std::string> clanId;
};

}  // namespace bramble
