#pragma once

#include "clans/Clan.h"
#include "views/entities/BaseWorldComponent.h"

namespace bramble {

class Texture;

/// The flag on a building: that of the village's owner.
class ClanFlagView : public BaseWorldComponent {
public:
    static void Describe(ComponentType<ClanFlagView>& type);

    /// Null takes the flag down.
    void SetUpFlagForSettings(const FlagSettings* settings);
    void MakeRandomFlag();

    /// Marks the flag's place in the building's view.
    Ref<Node> FlagSpriteHolder;
    float FlagScale = 1.8f;

protected:
    void Start() override;
    void FrameStep() override;
    void WhenDestroyed() override { CleanUpTexture(); }

private:
    void PrepareForPortrait();
    void Follow(ClanPtr followed);
    void HandleOnClanFlagChanged();
    void CleanupSprite();
    void CleanUpTexture();

    Ref<UserProfile> profile;
    ClanPtr clan;
    Ref<Node> sprite;
    std::shared_ptr<Texture> flagTexture;
    bool isPortrait = false;
};

}  // namespace bramble
