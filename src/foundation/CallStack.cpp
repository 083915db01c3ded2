#include "foundation/CallStack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace bramble {
namespace {

constexpr int kDeepest = 24;

template <class T>
using Malloced = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

CallStack CallStack::Capture() {
    CallStack stack{std::vector<void*>(kDeepest)};
    stack.frames.resize(backtrace(stack.frames.data(), kDeepest));
    return stack;
}

std::string CallStack::ToString() const {
    const Malloced<char*> names(backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    std::string text;
    // The first frame is Capture itself.
    for (std::size_t i = 1; names && i < frames.size(); ++i) {
        std::string_view frame = names.get()[i];
        frame = frame.substr(0, frame.rfind(" ["));
        text.append(frame.substr(frame.rfind('/') + 1)).push_back('\n');
    }
    return text;
}

std::string TypeName(const std::type_info& type) {
    const Malloced<char> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : type.name();
}

}  // namespace bramble
