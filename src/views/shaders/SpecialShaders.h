#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class EntityTemplate;
class Material;
class Shader;
class TileEntity;

struct ShaderNames {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view GHOST_SHADER = "GhostShader";
    /// `NONE`, then the name of every special look.
    static std::vector<std::string_view> SHADER_NAMES();
};

/// Which special look a unit or building is drawn with. A variation's tags win, then the first tag in the list.
struct ShaderTagsHandler {
    /// Empty for no entity.
    static std::string GetShaderName(const TileEntity* entity);
    static std::string GetShaderName(const EntityTemplate* entityTemplate);
    static bool UseSpecialShader(const TileEntity* entity);
};

/// While enabled, passes the picture of the camera on its node through a shader.
class CameraShaderEffect : public Component {
public:
    static void Describe(ComponentType<CameraShaderEffect>& type);
    void SetShader(const bramble::Shader* shader);

    const bramble::Shader* Shader = nullptr;

protected:
    void Start() override;
    void WhenEnabled() override { Install(mat); }
    void WhenDisabled() override { Install(nullptr); }

private:
    void Install(std::shared_ptr<Material> pass);

    std::shared_ptr<Material> mat;
};

}  // namespace bramble
