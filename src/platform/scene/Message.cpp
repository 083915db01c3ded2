#include "platform/scene/Message.h"

#include "platform/scene/Node.h"

namespace bramble {

bool MessageTarget::Send(Node& sender, const MessageArgument& argument) const {
    if (method.empty()) return false;
    // The handler may change or destroy this target.
    const std::string message = method;
    if (node) return node->Send(message, argument);
    for (Node* receiver = &sender; receiver; receiver = receiver->Parent()) {
        if (receiver->Send(message, argument)) return true;
    }
    return false;
}

}  // namespace bramble
