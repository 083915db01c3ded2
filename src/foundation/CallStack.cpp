#include "foundation/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace bramble {
namespace {

constexpr int kDeepest = 24;

}  // namespace

CallStack CallStack::Capture() {
    CallStack stack{std::vector<void*>(kDeepest)};
    stack.frames.resize(backtrace(stack.frames.data(), kDeepest));
    return stack;
}

std::string CallStack::ToString() const {
    const std::unique_ptr<char*, decltype(&std::free)> names(
        backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    std::string text;
    // The first frame is Capture itself.
    for (std::size_t i = 1; names && i < frames.size(); ++i) {
        std::string_view frame = names.get()[i];
        frame = frame.substr(0, frame.rfind(" ["));
        text.append(frame.substr(frame.rfind('/') + 1)).push_back('\n');
    }
    return text;
}

}  // namespace bramble
