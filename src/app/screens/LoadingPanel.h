#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// The one full-screen panel that the player waits behind. All but `Show` and `ShowInvisible` do nothing without it.
class LoadingPanel : public GameUiPanel {
public:
    static constexpr char RESOURCE_NAME[] = "UI/LoadingPanel";
    /// For what must be seen and tapped while the panel is up.
    static constexpr float kInFrontZ = -300;

    static void Describe(ComponentType<LoadingPanel>& type);

    static LoadingPanel* shared();
    /// A preloader has no picture, which may be among the things still to be downloaded.
    static LoadingPanel& Show(const std::string& text, const std::optional<std::string>& description = {},
                              bool preloader = false);
    /// Only blocks input, while a request is under way.
    static void ShowInvisible();
    static void Hide();
    static void SetProgress(float value);
    static void AddProgress(float increment);
    static void ShowRandomTip();

    void SetText(const std::string& text);
    void SetDesc(const std::string& text);
    void StopAnimation();
    void Remove() { node().Destroy(); }

    Ref<LabelWidget> label, desc;
    Ref<Node> Holder, spinner, titleHolder;
    Ref<SliderWidget> progress;
    Ref<UIImageWithPathSymbol> Background;
    std::shared_ptr<Texture> BackgroundImage;
    std::string BackgroundImageResName;
    Ref<Node> SubJp, SubCh, SubKo, SubChSimp;

private:
    static LoadingPanel* CreateAndAddToRoot();
    void Populate();
    void DoLanguages();
    void DoSetProgress(float value);
    void DoShowRandomTip();
    void ShowScenery(bool shown);

    float progressValue = 0;
    bool isPreloader = false;
    bool populated = false;
};

/// Marks a spinner that a screen switches on while it waits.
class LoadingSymbol : public SymbolDefinition {};

}  // namespace bramble
