#pragma once

#include "config/EntityTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/Lang.h"

namespace bramble {

/// The texts and pictures of a variation or, without one, of an entity's base look.
struct VariantLook {
    explicit VariantLook(const EntityVariationTemplateWrapper& variation)
        : nameKey(variation.name()),
          abilityKey(variation.specialAbility()),
          image(variation.image()),
          icon(variation.icon()) {}

    static VariantLook Of(const EntityTemplate& entity, const EntityVariationTemplateWrapper* variation) {
        return variation ? VariantLook(*variation) : VariantLook(entity);
    }

    // All three are empty for an entity that has no looks.
    std::string Name() const { return Text(nameKey); }
    std::string Description() const { return Text(nameKey + "_desc"); }
    std::string Ability() const { return Text(abilityKey); }

    std::string nameKey, abilityKey, image, icon;

private:
    explicit VariantLook(const EntityTemplate& entity)
        : nameKey(entity.variantName()),
          abilityKey(nameKey + "_ability"),
          image(entity.variantImage()),
          icon(entity.variantIcon()) {}

    std::string Text(const std::string& key) const {
        return nameKey.empty() || key.empty() ? "" : Lang::GetString(key);
    }
};

}  // namespace bramble
