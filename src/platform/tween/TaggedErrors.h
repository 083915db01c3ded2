#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "foundation/Console.h"

namespace bramble {

/// As `Console::Shield`, but the report's stack names `source`, which is how crash capture tells whose error it is.
/// Answers whether the callback ran to its end.
template <class Callback>
bool RunTagged(std::string_view source, Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        if (!Console::OnMessage().HasHandlers()) throw;
        Console::Write({ConsoleKind::Exception, error.what(), std::string(source)});
        return false;
    }
}

}  // namespace bramble
