/*
 * Chooses a special shader name from the tags of a unit or building, and separately runs a shader
 * over a camera's whole picture. For an entity, being a ghost comes first, then its variation's
 * tags, then its template's, with one table behind both tag lookups. CameraShaderEffect turns its
 * shader into a material and hands that to the camera while it is running.
 */
#include "views/shaders/SpecialShaders.h"

#include "config/EntityTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "foundation/StringUtils.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/ComponentType.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

struct SpecialLook {
    EntityTemplateTags tag;
    std::string_view shader;
};

using enum EntityTemplateTags;

// A new look needs a row here and nothing else in this lookup. The order of the rows sets the
// order of SHADER_NAMES, but not which look wins.
constexpr SpecialLook kLooks[] = {
    {ghostShader, ShaderNames::GHOST_SHADER},
    {iceShader, "IceShader"},
    {iceAssassinShader, "IceAssassinShader"},
    {blackOniShader, "BlackOniShader"},
    {redOniShader, "RedOniShader"},
    {greenOniShader, "GreenOniShader"},
    {orangeOniShader, "OrangeOniShader"},
    {yellowNinjaShader, "YellowNinjaShader"},
    {blueNinjaShader, "BlueNinjaShader"},
    {greenNinjaShader, "GreenNinjaShader"},
    {blackNinjaShader, "BlackNinjaShader"},
    {darkAssassinShader, "DarkAssassinShader"},
    {rainbowDragonShader, "RainbowDragonShader"},
    {rainbowOniShader, "RainbowOniShader"},
    {darknessShader, "DarknessShader"},
    {redGhostShader, "RedGhostShader"},
    {blueGhostShader, "BlueGhostShader"},
    {yellowGhostShader, "YellowGhostShader"},
    {whiteOniShader, "WhiteOniShader"},
    {whiteYellowOniShader, "WhiteYellowOniShader"},
    {tealOniShader, "TealOniShader"},
    {purpleOniShader, "PurpleOniShader"},
    {clayBlueOniShader, "ClayBlueOniShader"},
    {indigoOniShader, "IndigoOniShader"},
    {limeBlueOniShader, "LimeBlueOniShader"},
    {limeOrangeOniShader, "LimeOrangeOniShader"},
    {essenceCartShader, "EssenceCartShader"},
    {onyxCartShader, "OnyxCartShader"},
    {diamondCartShader, "DiamondCartShader"},
    {ingotCartShader, "IngotCartShader"},
};

/// Empty when none of the texts is the tag of a look.
template <class Texts>
std::string_view FirstLookAmong(const Texts& tags) {
    // The texts are the outer loop so that their order decides: a list with the ice tag before the
    // ghost tag gives IceShader, although the ghost row stands first.
    for (const auto& text : tags) {
        for (const SpecialLook& look : kLooks) {
            if (TagName(look.tag) == text) return look.shader;
        }
    }
    return {};
}

}  // namespace

std::vector<std::string_view> ShaderNames::SHADER_NAMES() {
    std::vector<std::string_view> names{NONE};
    for (const SpecialLook& look : kLooks) names.push_back(look.shader);
    return names;
}

std::string ShaderTagsHandler::GetShaderName(const TileEntity* entity) {
    if (!entity) return {};
    if (entity->IsGhost()) return std::string(ShaderNames::GHOST_SHADER);
    const std::string_view look =
        entity->Variation() ? FirstLookAmong(entity->Variation()->tags()) : std::string_view();
    // A variation whose tags name no look falls through to the template.
    return look.empty() ? GetShaderName(entity->Template()) : std::string(look);
}

std::string ShaderTagsHandler::GetShaderName(const EntityTemplate* entityTemplate) {
    // From the text, because the parsed set has lost the order.
    const std::string_view look =
        entityTemplate ? FirstLookAmong(SplitFieldList(entityTemplate->tags())) : std::string_view();
    // A null template gives "none" as well, unlike a null entity, which gives an empty name.
    return std::string(look.empty() ? ShaderNames::NONE : look);
}

bool ShaderTagsHandler::UseSpecialShader(const TileEntity* entity) {
    // The null check matters: the empty name of a null entity differs from "none" and would count
    // as special.
    return entity && GetShaderName(entity) != ShaderNames::NONE;
}

// ---- The camera's effect ----

BRAMBLE_COMPONENT(CameraShaderEffect);

void CameraShaderEffect::Describe(ComponentType<CameraShaderEffect>& type) {
    type.Field("Shader", &CameraShaderEffect::Shader);
}

// Builds the material for a shader that was set through the field. Until SetShader has run there
// is no material, and WhenEnabled installs null.
void CameraShaderEffect::Start() {
    if (Shader) SetShader(Shader);
}

void CameraShaderEffect::SetShader(const bramble::Shader* shader) {
    Shader = shader;
    mat = shader ? Material::Create(shader) : nullptr;
    // When not running, the material is only kept, and WhenEnabled installs it later. A null
    // shader removes the pass.
    if (IsRunning()) Install(mat);
}

void CameraShaderEffect::Install(std::shared_ptr<Material> pass) {
    // Without a camera on the node this does nothing.
    if (auto* camera = node().Get<Camera>()) camera->fullScreenPass = std::move(pass);
}

}  // namespace bramble
