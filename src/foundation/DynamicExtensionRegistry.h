#pragma once

#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/TypeName.h"

namespace bramble {

/// `type` and then every class that it derives from, nearest first.
std::vector<const std::type_info*> TypeAndBases(const std::type_info& type);

/// Attaches an extension to a class, and so to every class derived from it that has none of its own.
template <class Extension>
class DynamicExtensionRegistry {
public:
    /// Throws std::invalid_argument when the type has one already.
    void Register(const std::type_info& type, Extension extension) {
        if (!extensions.try_emplace(type, std::move(extension)).second) {
            throw std::invalid_argument(TypeName(type) + " already has an extension");
        }
    }

    template <class T>
    void Register(Extension extension) {
        Register(typeid(T), std::move(extension));
    }

    /// By the object's run-time type.
    template <class T>
    const Extension* Get(const T& obj) const {
        return GetByType(&typeid(obj));
    }

    /// The extension of the type or else of its nearest base that has one; null if there is none, or no type.
    const Extension* GetByType(const std::type_info* type) const {
        if (!type) return nullptr;
        for (const std::type_info* candidate : TypeAndBases(*type)) {
            if (const auto found = extensions.find(*candidate); found != extensions.end()) return &found->second;
        }
        return nullptr;
    }

private:
    std::unordered_map<std::type_index, Extension> extensions;
};

}  // namespace bramble
