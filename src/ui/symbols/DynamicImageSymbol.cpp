/*
 * Fetches a picture by its address and shows it on the icon widget, fitted to the Width by Height
 * box. StartLoading stores a request in www, FrameStep polls it, and LoadImage decodes the bytes
 * when it is done. UpdateImageUrl starts the loading itself; a change to the imageUrl field alone
 * needs a call to StartLoading.
 */
#include "ui/symbols/DynamicImageSymbol.h"

#include "foundation/Logger.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Web.h"
#include "platform/widgets/TextureWidget.h"
#include "services/WWWUtils.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {

BRAMBLE_COMPONENT(DynamicImageSymbol);

void DynamicImageSymbol::Describe(ComponentType<DynamicImageSymbol>& type) {
    type.Field("icon", &DynamicImageSymbol::icon);
    type.Field("imageUrl", &DynamicImageSymbol::imageUrl);
    type.Field("Width", &DynamicImageSymbol::Width);
    type.Field("Height", &DynamicImageSymbol::Height);
}

void DynamicImageSymbol::UpdateImageUrl(std::string url) {
    imageUrl = std::move(url);
    StartLoading();
}

void DynamicImageSymbol::StartLoading() {
    if (!icon) return;
    // A newer request takes the place of one still pending, so the result of the older one is
    // never shown.
    www = WWWUtils::CreateWWWWithTryCatch(imageUrl);
    if (!www) Logger::WarnCh(LogChannels::UI, "Error starting to load dynamic image");
}

void DynamicImageSymbol::FrameStep() {
    // The exchange empties www before the result is used, so a request is handled once and a
    // failed one is not retried.
    if (www && www->isDone) LoadImage(*std::exchange(www, nullptr));
}

void DynamicImageSymbol::LoadImage(const WebRequest& request) {
    if (!request.error.empty()) {
        return Logger::WarnCh(LogChannels::Comms, "Failed to load image " + imageUrl + " error: " + request.error);
    }
    const std::shared_ptr<Texture> picture = Texture::Decode(request.bytes);
    if (!picture || !icon) return Logger::WarnCh(LogChannels::Comms, "Caught exception loading image " + imageUrl);
    icon->SetMainTexture(picture);
    icon->SetSize(UIUtils::GetScaledToFit(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()),
                                          static_cast<float>(Width), static_cast<float>(Height), true)
                      .XY());
}

}  // namespace bramble
