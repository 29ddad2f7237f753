/*
 * Keeps the ordered list of enabled renderers, answers visibility against the cameras and gives a
 * renderer its own materials on demand. OnEnable and OnDisable share one process-wide list with
 * AllEnabled, and each renderer remembers its place there, so removal needs no search.
 */
#include "engine/Rendering/Renderer.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"

namespace Engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<Renderer*>& Renderer::AllEnabled() { return Registry(); }

void Renderer::OnEnable() {
    if (_enabledIndex >= 0) return;
    _enabledIndex = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    if (_enabledIndex < 0) return;
    // Order-keeping removal: the list's order is what the visibility pass reports in.
    auto& list = Registry();
    list.erase(list.begin() + _enabledIndex);
    // Everything behind the gap moved down one, so stored places must follow. With A, B, C at 0,
    // 1, 2, disabling A leaves B at 0 and C at 1.
    for (size_t i = static_cast<size_t>(_enabledIndex); i < list.size(); ++i) list[i]->_enabledIndex = static_cast<int>(i);
    _enabledIndex = -1;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsMaterials = false;
}

bool Renderer::IsVisible() const {
    if (_enabledIndex < 0 || forceRenderingOff) return false;
    const Bounds bounds = WorldBounds();
    const int layer = GetSceneObject()->Layer();
    for (Camera* camera : Camera::AllCameras())
        if (camera->Sees(bounds, layer)) return true;
    return false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    // Clones once per assigned set; SetSharedMaterials clears the flag, so the next call clones
    // again. Empty slots stay null.
    if (!_ownsMaterials) {
        for (auto& m : _materials)
            if (m) m = m->Clone();
        _ownsMaterials = true;
    }
    return _materials;
}

}  // namespace Engine
