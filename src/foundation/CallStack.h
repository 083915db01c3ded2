#pragma once

#include <string>
#include <vector>

namespace bramble {

/// Return addresses: cheap to take, and named only when somebody looks.
struct CallStack {
    static CallStack Capture();

    /// One "module(+offset)" a line, for addr2line. It does not depend on where the program was loaded, so error codes
    /// folded from it are stable.
    std::string ToString() const;

    std::vector<void*> frames;
};

}  // namespace bramble
