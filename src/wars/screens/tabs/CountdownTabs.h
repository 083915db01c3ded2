#pragma once

#include "config/Lang.h"
#include "foundation/DateTime.h"
#include "foundation/Routine.h"
#include "platform/scene/Component.h"
#include "proto/content/Wars.pb.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {

/// Stands in the war tab's place while the player has to wait.
class WarCountdownTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<WarCountdownTab>& type);

    void RefreshContents() override;
    void SetHeight(int height);

protected:
    struct Wait {
        std::string headerKey, textKey;
        DateTime end;
        /// Given when the texts count down too.
        std::optional<DateTime> start;
    };

    void Begin(Wait shown, const std::string& image, std::function<void()> onComplete);
    void FrameStep() override { RefreshContents(); }

private:
    Replacements Times() const;
    void FillTexts();

    Ref<ClipPanel> picturePanel;
    Ref<UIImageWithPathSymbol> picture;
    Ref<Node> bottomMarker, BottomBox;
    Ref<LabelWidget> headerLabel, descLabel, timeLabel;
    std::optional<Wait> wait;
    std::function<void()> complete;
};

/// An armistice, or the cool-down after a conquest.
class ArmisticeTab : public WarCountdownTab {
public:
    void Populate(const ArmisticeTemplate& arm, std::function<void()> onComplete = {});
};

/// A conquest that the player joined too late for.
class ConquestInProgressTab : public WarCountdownTab {
public:
    void Populate(const ConquestInProgressTemplate& conquest, std::function<void()> onComplete = {});
};

}  // namespace bramble
