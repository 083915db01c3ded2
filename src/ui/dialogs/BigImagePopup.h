/*
 * Declares a popup component whose static Show takes its texts, a picture and an optional close
 * callback, and whose public references hold the labels and the picture.
 */
#pragma once

#include <functional>
#include <string>
#include "ui/UiFwd.h"

namespace bramble {

/// A large picture with texts and one button.
class BigImagePopup : public Component {
public:
    using Text = const std::string&;

    static void Describe(ComponentType<BigImagePopup>& type);
    static BigImagePopup* Show(Text title, Text subtitle, Text desc, Text image, std::function<void()> onClose = {});

    void Set(Text title, Text subtitle, Text desc, Text image, std::function<void()> onClose);
    void SetButtonText(Text text);
    void SetImageTexts(Text title, Text subTitle);
    void Close();

    Ref<LabelWidget> TitleLabel, SubTitleLabel, DescLabel, ButtonLabel;
    Ref<UIImageWithPathSymbol> ImageSymbol;
    Ref<Node> ImageTitleHolder;
    Ref<LabelWidget> ImageTitleLabel, ImageSubTitleLabel;
    // May be empty, as Show's default is, and calling an empty std::function throws, so test it
    // first.
    std::function<void()> OnClose;

protected:
    void WhenCreated() override;
};

}  // namespace bramble
