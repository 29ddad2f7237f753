#include "engine/Rendering/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(GetName());
    copy->color = color;
    copy->emissionColor = emissionColor;
    copy->transparent = transparent;
    return copy;
}

}  // namespace Engine
