#include "engine/Rendering/Renderer.h"

#include "engine/Rendering/Material.h"

namespace Engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsMaterials = false;
}

bool Renderer::IsVisible() const {
    // No cameras exist yet: nothing is seen.
    return false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!_ownsMaterials) {
        for (auto& m : _materials)
            if (m) m = m->Clone();
        _ownsMaterials = true;
    }
    return _materials;
}

}  // namespace Engine
