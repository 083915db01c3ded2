/*
 * Looks up shaders by name in a catalogue read from XML, and makes materials that point to them.
 * The catalogue is loaded once, when first needed, and grows afterwards: names with a known suffix
 * or prefix are derived from their base shader on first request and kept.
 */
#include "platform/render/Material.h"

#include "foundation/AppWide.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

constexpr std::string_view kClipSuffix = " (AlphaClip)";
constexpr std::string_view kFrostPrefix = "Frost_";

// Missing or unreadable numbers become 0 and surplus ones are dropped: "0.5 2" gives (0.5, 2, 0,
// 0).
Vector4 ReadVector(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : SplitWords(text)) numbers.push_back(static_cast<float>(ToNumber(word).value_or(0)));
    numbers.resize(4);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Callers keep plain pointers to these shaders. A std::map does not move its entries when others
// are added, so deriving a shader leaves earlier pointers valid.
struct ShaderCatalogue {
    std::map<std::string, Shader, std::less<>> shaders;
    Shader plain{"Default", {}, {}};

    ShaderCatalogue() {
        // Without the file the catalogue is empty, and just the plain shader is left.
        const XmlSource source("shaders/catalogue.xml",
                               Resources::Load("shaders/catalogue", ".xml").value_or("<Shaders/>"));
        for (const pugi::xml_node entry : source.Root().children("Shader")) {
            Shader shader{entry.attribute("name").value(), entry.attribute("features").value(), {}};
            for (const pugi::xml_attribute attribute : entry.attributes()) {
                const std::string name = attribute.name();
                if (name != "name" && name != "features") shader.defaults[name] = ReadVector(attribute.value());
            }
            shaders[shader.name] = shader;
        }
    }

    const Shader* Find(std::string_view name) {
        if (const auto known = shaders.find(name); known != shaders.end()) return &known->second;
        // The suffix is stripped before the prefix, and Derive calls back into Find, so both can
        // be combined: "Frost_X (AlphaClip)" leads to "Frost_X" and then to "X", whose features
        // gain " FROST".
        if (name.ends_with(kClipSuffix)) return Derive(name, name.substr(0, name.size() - kClipSuffix.size()), "");
        if (name.starts_with(kFrostPrefix)) return Derive(name, name.substr(kFrostPrefix.size()), " FROST");
        return nullptr;
    }

    const Shader* Derive(std::string_view name, std::string_view baseName, const char* moreFeatures) {
        const Shader* base = Find(baseName);
        if (!base) return nullptr;
        // Stored under the full name, so that the next search finds it directly. An unknown base
        // stores nothing.
        return &(shaders[std::string(name)] = {std::string(name), base->features + moreFeatures, base->defaults});
    }
};

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    return name == Default().name ? &Default() : AppWide<ShaderCatalogue>::Get().Find(name);
}

const Shader& Shader::Default() { return AppWide<ShaderCatalogue>::Get().plain; }

std::shared_ptr<Material> Material::Create(const Shader* shader) {
    auto material = std::make_shared<Material>();
    material->shader = shader;
    return material;
}

}  // namespace bramble
