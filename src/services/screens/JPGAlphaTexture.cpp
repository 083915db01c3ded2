/*
 * Lets go of, or shrinks, a picture and its mask; a pair whose CanDestroy is false is left as it
 * is by both Destroy and Resize.
 */
#include "services/screens/JPGAlphaTexture.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "services/screens/SpritesLibrary.h"

namespace bramble {

void JPGAlphaTexture::Destroy() {
    if (!CanDestroy) return;
    const GameConfig* content = GameManager::gameConfig();
    // The pool stores a copy of this pair, so pooling must come before Reset drops the pointers.
    if (MainTexture && content && content->FeatureEnabled(FeatureFlags::CacheUISprites)) Pool();
    Reset();
}

void JPGAlphaTexture::Pool() const { SpritesLibrary::AddJpgTexture(path, *this); }

void JPGAlphaTexture::Reset() {
    MainTexture = nullptr;
    AlphaTexture = nullptr;
}

void JPGAlphaTexture::Resize(float scale) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!CanResize() || resizedBy != 1 || !(scale > 0)) return;
    resizedBy = scale;
    if (MainTexture) SpritesLibrary::ResizeTexture(*MainTexture, scale);
    if (AlphaTexture) SpritesLibrary::ResizeTexture(*AlphaTexture, scale);
}

}  // namespace bramble
