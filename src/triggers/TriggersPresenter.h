#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Vector.h"

namespace bramble {

class BattleManager;
class ProductionComponent;
struct PromptTemplate;
struct TileArea;

/// A handle on a prompt's panel. The panel closes and goes by itself, and its handle then does nothing.
class PromptView {
public:
    virtual ~PromptView() = default;

    virtual bool Exists() const = 0;
    virtual bool IsClosingOrClosed() const = 0;
    virtual bool IsSameType(const PromptTemplate& other) const = 0;
    /// Also arms the closing callbacks again.
    virtual void PopulateFromTemplate(const PromptTemplate& prompt) = 0;
    virtual void SetCallbacks(std::function<void()> onPreClose, std::function<void()> onClose) = 0;
    /// Runs them now, unless they have run since the panel was last filled.
    virtual void ProcessClosingCallbacks() = 0;
    virtual void Close() = 0;
};

/// A handle on the picture behind a run of prompts.
class BackdropView {
public:
    virtual ~BackdropView() = default;

    /// False once it is gone.
    virtual bool IsSameType(const PromptTemplate& other) const = 0;
    virtual void PlayAnimation(const std::string& name) = 0;
    virtual void Close() = 0;
};

/// What prompts, highlights and macros need from the screen. The shop is `EconomyPresenter`'s.
class TriggersPresenter {
public:
    virtual ~TriggersPresenter() = default;

    // Both give null when there is nothing to show.
    virtual std::shared_ptr<PromptView> CreatePrompt(const PromptTemplate&) { return nullptr; }
    virtual std::shared_ptr<BackdropView> CreateBackdrop(const PromptTemplate&) { return nullptr; }

    /// A village, a battle or a replay is on screen. The calls of this group are only made while one is.
    virtual bool HasWorldView() const { return false; }
    /// Null outside a battle.
    virtual BattleManager* Battle() const { return nullptr; }
    /// With no time above 0, the camera takes its usual time.
    virtual void PanCamera(Vector2 /*position*/, float /*seconds*/) {}
    /// To a rectangle of tiles; none frees it.
    virtual void ConfineCamera(const TileArea*) {}
    virtual void PointAtGround(float /*x*/, float /*y*/) {}
    virtual void PointAtItem(const std::string& /*typeOrName*/, int /*minLevel*/, int /*seconds*/) {}
    virtual void RemoveWorldPointer() {}

    /// False when the campaign map is not on screen.
    virtual bool PanMapToNode(const std::string& /*nodeId*/) { return false; }

    virtual void AskVillageName() {}
    virtual void ShowSmallLogin(bool /*shown*/) {}
    virtual void OpenHomelands(int /*tab*/) {}
    virtual void OpenTroopCamp() {}
    virtual void OpenSharedTraining() {}
    /// An empty group leaves the choice to the panel.
    virtual void OpenCollections(const std::string& /*groupId*/) {}
    virtual void OpenProduction(ProductionComponent&, const std::optional<std::string>& /*subType*/) {}
    virtual void OpenContestIntro() {}
    virtual void OpenLeague() {}
    virtual void OpenContest() {}
    virtual void OpenSettings(const std::string& /*tab*/) {}
    virtual void OpenRankings(const std::string& /*tab*/) {}
};

}  // namespace bramble
