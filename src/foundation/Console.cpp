#include "foundation/Console.h"

#include <cstdio>

#include "foundation/AppWide.h"
#include "foundation/CallStack.h"
#include "foundation/TypeName.h"

namespace bramble {
namespace {

struct ConsoleState {
    Event<const ConsoleMessage&> onMessage;
};

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QualifiedTypeName(typeid(exception)) + ": " + exception.what();
    } catch (...) {
        return "Unknown exception";
    }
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
    Write({ConsoleKind::Exception, Describe(error), CallStack::Capture().ToString()});
}

}  // namespace bramble
