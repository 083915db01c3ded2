#include "foundation/Console.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundation/AppWide.h"

namespace bramble {
namespace {

struct ConsoleState {
    Event<const ConsoleMessage&> onMessage;
};

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return TypeName(typeid(exception)) + ": " + exception.what();
    } catch (...) {
        return "Unknown exception";
    }
}

// Frames are cut to "module(+offset)": error codes are folded from this text and must not depend on load addresses.
std::string CurrentStack() {
    std::array<void*, 24> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count), &std::free);
    std::string stack;
    for (int i = 1; names && i < count; ++i) {
        std::string_view frame = names.get()[i];
        frame = frame.substr(0, frame.rfind(" ["));
        stack.append(frame.substr(frame.rfind('/') + 1)).push_back('\n');
    }
    return stack;
}

}  // namespace

Event<const ConsoleMessage&>& Console::OnMessage() { return AppWide<ConsoleState>::Get().onMessage; }

void Console::Write(const ConsoleMessage& message) {
    const bool isFailure = message.kind != ConsoleKind::Log && message.kind != ConsoleKind::Warning;
    if (isFailure) std::fprintf(stderr, "%s\n", message.text.c_str());
    OnMessage().Raise(message);
}

void Console::ReportException(const std::exception_ptr& error) {
    if (!OnMessage().HasHandlers()) std::rethrow_exception(error);
    Write({ConsoleKind::Exception, Describe(error), CurrentStack()});
}

}  // namespace bramble
