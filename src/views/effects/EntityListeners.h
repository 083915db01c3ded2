#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "world/WorldTypes.h"

namespace bramble {

class TileEntityViewComponent;

/// In view assets a state is written without its prefix: "Attacking".
void ParseField(std::string_view text, const FieldContext& context, TileEntityStateType& value);
void ParseField(std::string_view text, const FieldContext& context, TileEntityMessageType& value);

/// A part of a view that reacts to the messages of the view's entity.
class EntityMessageListener : public Component {
protected:
    using Messages = std::vector<TileEntityMessageType>;

    static bool IsAmong(TileEntityMessageType type, const Messages& list) {
        return std::ranges::find(list, type) != list.end();
    }

    virtual void OnMessage(TileEntityMessageType type) = 0;
    void Start() override;
};

/// A part of a view that is told the entity's state when it starts, and at every change.
class EntityStateListener : public Component {
protected:
    virtual void OnStateChanged(TileEntityStateType current) = 0;
    void Start() override;
    void ListenTo(TileEntityViewComponent* entityView);
};

}  // namespace bramble
