#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Color.h"
#include "platform/scene/Geometry.h"

namespace bramble {

class Texture;

/// A named look from assets/shaders/catalogue.xml: a variant of the one shader source, with default parameters.
class Shader {
public:
    /// None when there is no such shader. A name may end in " (AlphaClip)", which changes nothing.
    static const Shader* Find(std::string_view name);
    static const Shader& Default();

    std::string name;
    /// The variant's preprocessor switches, separated by spaces.
    std::string features;
    std::map<std::string, Vector4, std::less<>> defaults;
};

/// A shader with its inputs. Drawables share one through a shared_ptr; copy it to change only one of them.
class Material {
public:
    static std::shared_ptr<Material> Create(const Shader* shader);
    static std::shared_ptr<Material> Create(std::string_view shaderName) { return Create(Shader::Find(shaderName)); }
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    /// None draws as the default shader.
    const Shader* shader = nullptr;
    /// Used when the drawable brings no texture of its own.
    std::shared_ptr<Texture> mainTexture;
    Color color{1, 1, 1, 1};

    void SetFloat(const std::string& name, float value) { vectors[name] = {value, 0, 0, 0}; }
    void SetVector(const std::string& name, Vector4 value) { vectors[name] = value; }
    void SetColor(const std::string& name, Color value) { vectors[name] = {value.r, value.g, value.b, value.a}; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { textures[name] = std::move(texture); }

    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

}  // namespace bramble
