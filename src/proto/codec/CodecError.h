#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramble {

// Thrown for bytes that cannot be decoded and for values that cannot be encoded.
class CodecError : public std::runtime_error {
public:
    enum class Kind {
        Format,       // the bytes are not a valid encoding of the record
        Enumeration,  // a value is no member of its enumeration
        InvalidCast,  // a value does not belong to the type key that came with it
    };

    CodecError(Kind kind, const std::string& message, std::string_view record, std::size_t position)
        : std::runtime_error(message), kind(kind), record(record), position(position) {}

    // The message together with where it happened.
    std::string Describe() const;

    Kind kind;
    std::string record;    // the innermost record being read or written
    std::size_t position;  // bytes from the start of the input or output
};

}  // namespace bramble
