#pragma once

#include <functional>
#include "foundation/Color.h"
#include "foundation/Event.h"
#include "proto/content/Triggers.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class WidgetViewAssetPlaceholder;

/// A tutorial prompt, filled from a template of the content.
class BasicPrompt : public GameUiPanel {
public:
    static void Describe(ComponentType<BasicPrompt>& type);
    static BasicPrompt* CreateForTemplate(const PromptTemplate& prompt);

    virtual void PopulateFromTemplate(const PromptTemplate& prompt);
    void Close();
    bool IsClosingOrClosed() const { return closing; }
    /// Whether this prompt can be filled again with `other` instead of being replaced.
    bool IsSameType(const PromptTemplate* other) const;
    /// Sets the template's flags and starts its trigger and macro, once for each population.
    void ProcessClosingCallbacks();
    void TappedToClose();

    Ref<LabelWidget> TitleLabel, TitleLabel2, TextLabel, TextLabel2;
    Ref<UIImageWithPathSymbol> Image1, Image2;
    /// A copy, as the content can be replaced while the prompt is up.
    std::optional<PromptTemplate> template_;
    /// When closed it stays on screen until the next prompt has come in.
    bool DontDestroyOnClose = false;
    bool IsOverlay = true;
    std::function<void()> onPreClose;
    std::function<void()> onClose;
    /// Names of keyframe clips on or below the node.
    std::string transitionIn, transitionOut;
    /// Of words between asterisks.
    Color EmphasisColor = Color::Red();
    bool doesntNeedTemplate = false;
    /// A tap animates it out even when a trigger follows.
    bool animateFullyOut = false;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void ShowEmphasised(LabelWidget* label, const std::string& key) const;
    void SetTapCatcher(bool wanted);
    Routine CloseAfter(float seconds);
    void FinishClosing();

    Ref<Node> tabCollider;
    bool animatingIn = false;
    bool animatedIn = false;
    bool closing = false;
    bool closed = false;
    bool havePocessedClosing = false;
};

/// A prompt in a dialog frame, around the view "UI/Info/" + `title2`. Its close button comes after a moment.
class InfoPrompt : public BasicPrompt {
public:
    static void Describe(ComponentType<InfoPrompt>& type);

    void PopulateFromTemplate(const PromptTemplate& prompt) override;

    float SecondsForContinueButton = 1.4f;
    Ref<DialogPaneSymbol> TutorialPane;
    Ref<WidgetViewAssetPlaceholder> InfoHolder;
    Ref<Node> infoSymbolDisplayed;

private:
    bool ShowInfo(const std::string& name);
    void ShowCloseButton(bool shown);
};

}  // namespace bramble
