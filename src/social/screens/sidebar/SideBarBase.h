#pragma once

#include "foundation/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace bramble {

class AllianceSidePanel;

/// The drawer that slides in from the left with the clan and the chat. It is authored open, and starts closed.
class SideBarBase : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.5f;

    static void Describe(ComponentType<SideBarBase>& type);
    /// In the form that the content's features ask for.
    static SideBarBase* Create(Node& parent);
    /// For a war tab whose view no longer fits the state of the war.
    static void FindAndRefreshWarTab(Node& child, float delay);

    void RefreshWarTabRequest(float delay);
    virtual bool IsOpen() const = 0;

    Event<> OnOpened;

protected:
    void Start() override;
    void SlideIn();
    void SlideOut();
    /// The drawer is out of sight, and its content can go.
    virtual void OnSlidOut() = 0;

    Ref<AllianceSidePanel> alliancePanel;

private:
    void StartTween(Vector3 target);

    Ref<Node> SlidingGO;
    Vector3 openOffset;
    Tween slide;
};

}  // namespace bramble
