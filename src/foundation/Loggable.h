#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/ErrorCodeDetails.h"

namespace bramble {

/// One value of a log call, as text. Anything with a ToString converts, and so do texts, numbers, enumerations,
/// exceptions and optionals.
struct LogValue {
    enum class Kind { Text, Primitive, Object };

    template <class T>
    LogValue(const T& value) : text(Render(value)), kind(KindOf<T>()) {
        if constexpr (requires { value.describe(); }) description = value.describe();
    }
    LogValue(const NamedErrorParameter& named) : text(named.ToString()), parameter(named) {}

    std::string text;
    Kind kind = Kind::Object;
    /// What the debug console shows of an object that offers `describe()`.
    std::string description;
    std::optional<NamedErrorParameter> parameter;

private:
    template <class T>
    static constexpr Kind KindOf() {
        if (std::is_arithmetic_v<T>) return Kind::Primitive;
        return std::is_convertible_v<const T&, std::string_view> ? Kind::Text : Kind::Object;
    }

    static std::string RenderReal(float value);
    static std::string RenderReal(double value);

    template <class T>
    static std::string Render(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_convertible_v<const T&, const std::string&>) {
            return static_cast<const std::string&>(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return RenderReal(value);
        } else if constexpr (std::is_enum_v<T>) {
            return EnumText(value);
        } else if constexpr (std::is_base_of_v<std::exception, T>) {
            return value.what();
        } else if constexpr (requires { value.ToString(); }) {
            return std::string(value.ToString());
        } else {
            return value ? Render(*value) : "null";
        }
    }
};

enum class LogLevel { Log, Debug, Info, Warn, Error, Fatal };

/// One call of the Logger. It points into the caller's frame: a sink copies what it keeps.
struct LogCall {
    /// The values, one after another.
    std::string Text(std::string_view separator = {}) const;

    LogLevel level = LogLevel::Log;
    std::optional<std::string_view> channel;
    /// Set at the levels Error and Fatal.
    const ErrorCodeDetails* error = nullptr;
    std::span<const LogValue> values;
};

/// A log sink. Write is called from several threads at once.
class Loggable {
public:
    virtual ~Loggable() = default;
    virtual void Init() {}
    virtual void Write(const LogCall& call) = 0;
    virtual void StartSession() {}
    virtual void EndSession() {}
};

}  // namespace bramble
