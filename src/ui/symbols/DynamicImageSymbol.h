#pragma once

#include <memory>
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

struct WebRequest;

/// A picture fetched from a web address each time, and kept nowhere.
class DynamicImageSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<DynamicImageSymbol>& type);

    void UpdateImageUrl(std::string url);
    void StartLoading();

    Ref<TextureWidget> icon;
    std::string imageUrl;
    int Width = 0;
    int Height = 0;

protected:
    void FrameStep() override;

private:
    void LoadImage(const WebRequest& request);

    std::shared_ptr<WebRequest> www;
};

}  // namespace bramble
