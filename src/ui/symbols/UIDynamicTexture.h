#pragma once

#include <functional>
#include <optional>
#include "platform/widgets/TextureWidget.h"
#include "services/screens/JPGAlphaTexture.h"
#include "ui/layering/UILayeringLaw.h"

namespace bramble {

/// A texture widget that loads its picture by path, and keeps trying while it is active.
class UIDynamicTexture : public TextureWidget, public UILayeringImmune {
public:
    static void Describe(ComponentType<UIDynamicTexture>& type);

    void SetPath(std::string path);
    /// With `shouldManageMemory` the texture is given back when it is replaced.
    void SetTexture(std::shared_ptr<Texture> tex, bool shouldManageMemory);
    void Clear();
    void DrawIfRequired();
    void ReapplyTexture();

    /// A picture has been applied later than it was asked for.
    std::function<void()> OnReapplied;
    std::string Path;
    bool NoAlpha = false;

protected:
    void WhenEnabled() override;
    void FrameStep() override { DrawIfRequired(); }
    void WhenDestroyed() override { Clear(); }

private:
    bool DrawIfRequiredInternal();
    void FetchFromWeb();
    void NotifyReapplied();

    std::optional<std::string> _drawnPath;
    std::string requestedUrl;
    JPGAlphaTexture jpgATexture;
};

}  // namespace bramble
