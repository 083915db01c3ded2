#pragma once

#include <string>
#include "ui/UiFwd.h"

namespace bramble {

/// A reusable piece of screen. Its public fields are its settings; `OnSymbolUpdated` applies them to its widgets, any
/// of which may be missing.
class SymbolDefinition : public Component {
public:
    // For editing tools.
    virtual bool SupportsLiveEditorUpdate() const { return false; }
    static bool IsSymbolDefFriendly(const Component* obj) { return dynamic_cast<const SymbolDefinition*>(obj); }
};

/// Names, for editing tools, the symbol that a part of a view was made from.
class SymbolReference : public Component {
public:
    static void Describe(ComponentType<SymbolReference>& type);

    std::string SymbolName;
    bool Linked = true;
};

}  // namespace bramble
