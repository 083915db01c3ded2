#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Color.h"
#include "foundation/EnumNames.h"
#include "platform/scene/Component.h"

namespace bramble {

class Atlas;
class Shader;
class Texture;
class ViewAsset;

/// Why the text of a field cannot be used. The view loader adds the file and line.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where a field is being read: the instance under construction.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// "#name", "#parent/child", or "#" for the root of the asset. Throws FieldError when there is no such node.
    virtual Node& FindNode(std::string_view reference) const = 0;
};

// The text forms of field values; each throws FieldError. Make a type of your own usable as a field by declaring
// another ParseField overload beside it.
void ParseField(std::string_view text, const FieldContext& context, bool& value);
void ParseField(std::string_view text, const FieldContext& context, int& value);
void ParseField(std::string_view text, const FieldContext& context, std::int64_t& value);
void ParseField(std::string_view text, const FieldContext& context, float& value);
void ParseField(std::string_view text, const FieldContext& context, double& value);
void ParseField(std::string_view text, const FieldContext& context, std::string& value);
void ParseField(std::string_view text, const FieldContext& context, Vector2& value);
void ParseField(std::string_view text, const FieldContext& context, Vector3& value);
void ParseField(std::string_view text, const FieldContext& context, Vector4& value);
void ParseField(std::string_view text, const FieldContext& context, Rect& value);
void ParseField(std::string_view text, const FieldContext& context, Color& value);
void ParseField(std::string_view text, const FieldContext& context, MessageTarget& value);
void ParseField(std::string_view text, const FieldContext& context, const ViewAsset*& value);
void ParseField(std::string_view text, const FieldContext& context, const Atlas*& value);
void ParseField(std::string_view text, const FieldContext& context, const Shader*& value);
void ParseField(std::string_view text, const FieldContext& context, std::shared_ptr<Texture>& value);

/// The comma-separated items of a list field, trimmed.
std::vector<std::string_view> SplitFieldList(std::string_view text);
/// Numbers separated by spaces.
std::vector<float> ParseNumbers(std::string_view text);

template <NamedEnum E>
void ParseField(std::string_view text, const FieldContext& /*context*/, E& value) {
    const std::optional<E> parsed = ParseEnum<E>(text);
    if (!parsed) throw FieldError("unknown value \"" + std::string(text) + "\"");
    value = *parsed;
}

/// T may be an interface of the component.
template <class T>
void PointAt(Ref<T>& reference, Component& component) {
    reference = Ref<T>(dynamic_cast<T*>(&component), &component);
}

template <class T>
void ParseField(std::string_view text, const FieldContext& context, Ref<T>& value) {
    value = nullptr;
    if (text.empty()) return;
    Node& node = context.FindNode(text);
    if constexpr (std::is_same_v<T, Node>) {
        value = &node;
    } else {
        T* component = node.GetInChildren<T>(Search::IncludeInactive);
        if (!component) throw FieldError(std::string(text) + " has no component of the field's type");
        PointAt(value, dynamic_cast<Component&>(*component));
    }
}

template <class T>
void ParseField(std::string_view text, const FieldContext& context, std::optional<T>& value) {
    value.reset();
    if (!text.empty()) ParseField(text, context, value.emplace());
}

template <class T>
void ParseField(std::string_view text, const FieldContext& context, std::vector<T>& values) {
    values.clear();
    for (const std::string_view item : SplitFieldList(text)) {
        T value{};
        ParseField(item, context, value);
        values.push_back(std::move(value));
    }
}

/// A child element that a component reads itself, such as a keyframe clip or an entry of a list of records.
struct DataElement {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<DataElement> children;

    const std::string* Find(std::string_view attribute) const;

    /// Leaves `value` alone when the attribute is absent.
    template <class T>
    void Read(std::string_view attribute, const FieldContext& context, T& value) const {
        if (const std::string* text = Find(attribute)) ParseField(*text, context, value);
    }
};

}  // namespace bramble
