/*
 * Describes a drawable's fields and copies its material only on change, so that several drawables
 * can share one until one of them differs.
 */
#include "platform/render/Drawable.h"

#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(Drawable);

void Drawable::Describe(ComponentType<Drawable>& type) {
    type.Field("depth", &Drawable::depth);
    type.Field("background", &Drawable::background);
    type.Attribute<const Shader*>("shader", &Drawable::SetShader);
    type.State(&Drawable::material);
}

Material& Drawable::OwnMaterial() {
    if (!material)
        material = Material::Create(nullptr);
    else if (material.use_count() > 1)
        material = material->Copy();
    return *material;
}

const Shader& Drawable::GetShader() const {
    return material && material->shader ? *material->shader : Shader::Default();
}

void Drawable::SetShader(const Shader* shader) {
    if (!shader) shader = &Shader::Default();
    // Choosing the shader already in use leaves the material shared, or absent, rather than
    // copying or making one.
    if (shader != &GetShader()) OwnMaterial().shader = shader;
}

}  // namespace bramble
