#pragma once

#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace bramble {

/// A component that cameras draw while it is enabled on an active node, whether or not it has started.
/// The order is: backgrounds; then far to near by the node's origin; then by depth; then tree order.
class Drawable : public Component {
public:
    static void Describe(ComponentType<Drawable>& type);

    virtual void Draw(DrawList& list) = 0;
    Drawable* AsDrawable() final { return this; }

    /// The material, copied first if it is shared and made if there is none, so that changes show only here.
    Material& OwnMaterial();
    const Shader& GetShader() const;
    void SetShader(const Shader* shader);

    /// None draws with the default shader.
    std::shared_ptr<Material> material;
    int depth = 0;
    bool background = false;
};

}  // namespace bramble
