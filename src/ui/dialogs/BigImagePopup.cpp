/*
 * Opens a popup with a title, subtitle, description and picture, and calls back when it closes.
 * Show makes the view and fills it through Set; the caller can then use the returned popup to
 * change the button text or to add texts to the picture.
 */
#include "ui/dialogs/BigImagePopup.h"

#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(BigImagePopup);

void BigImagePopup::Describe(ComponentType<BigImagePopup>& type) {
    type.Field("TitleLabel", &BigImagePopup::TitleLabel);
    type.Field("SubTitleLabel", &BigImagePopup::SubTitleLabel);
    type.Field("DescLabel", &BigImagePopup::DescLabel);
    type.Field("ButtonLabel", &BigImagePopup::ButtonLabel);
    type.Field("ImageSymbol", &BigImagePopup::ImageSymbol);
    type.Field("ImageTitleHolder", &BigImagePopup::ImageTitleHolder);
    type.Field("ImageTitleLabel", &BigImagePopup::ImageTitleLabel);
    type.Field("ImageSubTitleLabel", &BigImagePopup::ImageSubTitleLabel);
    type.Handler("Close", &BigImagePopup::Close);
}

BigImagePopup* BigImagePopup::Show(Text title, Text subtitle, Text desc, Text image, std::function<void()> onClose) {
    auto* popup = RootUI::Open<BigImagePopup>("UI/BigImagePopup");
    // If no popup could be opened, the handler is dropped uncalled and the caller gets null.
    if (popup) popup->Set(title, subtitle, desc, image, std::move(onClose));
    return popup;
}

// The holder stays hidden until SetImageTexts has something to put in it.
void BigImagePopup::WhenCreated() { UIUtils::SetActiveIfExists(ImageTitleHolder, false); }

void BigImagePopup::Set(Text title, Text subtitle, Text desc, Text image, std::function<void()> onClose) {
    UIUtils::SetText(TitleLabel, title);
    UIUtils::SetText(SubTitleLabel, subtitle);
    UIUtils::SetText(DescLabel, desc);
    if (!image.empty()) UIUtils::SetImage(ImageSymbol, image);
    OnClose = std::move(onClose);
}

void BigImagePopup::SetButtonText(Text text) { UIUtils::SetText(ButtonLabel, text); }

void BigImagePopup::SetImageTexts(Text title, Text subTitle) {
    UIUtils::SetActiveIfExists(ImageTitleHolder, true);
    UIUtils::SetText(ImageTitleLabel, title);
    UIUtils::SetText(ImageSubTitleLabel, subTitle);
}

void BigImagePopup::Close() {
    // The handler is taken out before it is called, so a second Close, even from inside the
    // handler, doesn't run it again. The node is destroyed afterwards, which leaves the popup in
    // place while the handler runs.
    if (const auto closed = std::exchange(OnClose, nullptr)) closed();
    node().Destroy();
}

}  // namespace bramble
