#include "app/Navigation.h"

#include "foundation/Containers.h"
#include "proto/content/Triggers.pb.h"

namespace bramble {
namespace {

// The places that a player stays in; every other context is a panel on top of one of them.
constexpr StateContext kPrimaryContexts[] = {
    StateContext::unknown,   StateContext::loadcanvas,        StateContext::canvas,           StateContext::worldmap,
    StateContext::pvpbattle, StateContext::pvebattle,         StateContext::visiting,         StateContext::selected,
    StateContext::editmode,  StateContext::constructbuilding, StateContext::selectedvisiting,
};

}  // namespace

void Navigation::SetContext(StateContext context, std::optional<std::string> value) {
    // No tutorial may fire while the village is taken apart.
    if (PrimaryContext == StateContext::editmode && context != StateContext::canvas) return;
    if (context == Context && value == ContextValue) return;

    Context = context;
    ContextValue = std::move(value);
    if (Contains(kPrimaryContexts, context)) {
        PrimaryContext = context;
        primaryContextValue = ContextValue;
    }
    OnContextChanged.Raise();
}

void Navigation::PopToPrimaryContext() { SetContext(PrimaryContext, primaryContextValue); }

}  // namespace bramble
