#pragma once

#include <optional>
#include <string>
#include <vector>
#include "ui/UiFwd.h"

namespace bramble {

class AlphaTween;
struct PromptTemplate;

/// The picture behind a run of prompts. A template names it as "view:picture", or "img:picture" for the default view.
class PromptBackdrop : public Component {
public:
    static constexpr std::string_view imgPrefix = "img:";

    static void Describe(ComponentType<PromptBackdrop>& type);
    static PromptBackdrop* CreateForTemplate(const PromptTemplate& prompt);

    void PopulateFromTemplate(const PromptTemplate& prompt, const std::vector<std::string>& arguments);
    void Close();
    bool IsSameType(const PromptTemplate* other) const;
    /// The keyframe clip of that name, or else the picture's pan.
    void PlayAnimation(const std::string& name);

    float GracePeriodForParticles = 1;
    Ref<UIImageWithPathSymbol> Image1;
    Ref<AlphaTween> fader;
    /// Names of keyframe clips on or below the node.
    std::string transitionIn, transitionOut;

protected:
    void FrameStep() override;

private:
    void StopParticles();

    std::string backdrop;
    bool closing = false;
    std::optional<double> timeWhenAnimationStopped;
};

}  // namespace bramble
