#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/Ref.h"

namespace bramble {

class Component;
class Node;

/// The one optional argument of a named message: a bool, a number, a text, a pointer to a node or component, or any
/// other value or pointer, which only a handler of exactly that type receives.
class MessageArgument {
public:
    MessageArgument() = default;

    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, MessageArgument>)
        MessageArgument(T argument)  // NOLINT(google-explicit-constructor)
        : value(Wrap(std::move(argument))) {}

    /// The argument as a handler's parameter type; nothing when it is of another kind.
    template <class T>
    std::optional<T> As() const {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            if (const auto* held = std::get_if<T>(&value)) return *held;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (const auto* number = std::get_if<double>(&value)) return static_cast<T>(*number);
        } else if constexpr (std::is_pointer_v<T>) {
            return AsPointer<std::remove_pointer_t<T>>();
        } else {
            if (const auto* held = Other<T>()) return *held;
        }
        return std::nullopt;
    }

private:
    using Value = std::variant<std::monostate, bool, double, std::string, Component*, std::any>;

    template <class T>
    static Value Wrap([[maybe_unused]] T argument) {
        if constexpr (std::is_null_pointer_v<T>)
            return {};
        else if constexpr (std::is_same_v<T, bool>)
            return Value(std::in_place_type<bool>, argument);
        else if constexpr (std::is_arithmetic_v<T>)
            return Value(std::in_place_type<double>, static_cast<double>(argument));
        else if constexpr (std::is_constructible_v<std::string, T>)
            return Value(std::in_place_type<std::string>, std::move(argument));
        else if constexpr (std::is_convertible_v<T, Component*>)
            return Value(std::in_place_type<Component*>, argument);
        else
            return Value(std::in_place_type<std::any>, std::move(argument));
    }

    template <class T>
    const T* Other() const {
        return std::any_cast<T>(std::get_if<std::any>(&value));
    }

    template <class T>
    std::optional<T*> AsPointer() const {
        if (std::holds_alternative<std::monostate>(value)) return static_cast<T*>(nullptr);
        if (const auto* held = Other<T*>()) return *held;
        if (const auto* held = Other<std::remove_const_t<T>*>()) return *held;
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* component = std::get_if<Component*>(&value)) {
                T* object = dynamic_cast<T*>(*component);
                if (object || !*component) return object;
            }
        }
        return std::nullopt;
    }

    Value value;
};

/// A field that names a handler: "OnBuy" or "#panel.OnBuy" in a view asset. The name is resolved when it fires.
struct MessageTarget {
    Ref<Node> node;
    std::string method;

    /// Without a node the message goes to `sender` or else to its nearest ancestor that handles it.
    bool Send(Node& sender, const MessageArgument& argument = {}) const;
    explicit operator bool() const { return !method.empty(); }
};

}  // namespace bramble
