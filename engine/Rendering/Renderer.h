#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Bounds.h"
#include "engine/Objects/Component.h"
#include "engine/Rendering/MaterialPropertyBlock.h"

namespace Engine {

class Material;

// Base of everything drawn. `Enabled()` (the component flag) and `forceRenderingOff` both keep it
// from being drawn and from counting as visible; a renderer forced off (culled) stays enabled, in
// every list of enabled renderers.
class Renderer : public Component {
public:
    // The renderer's material slots. SharedMaterials are the assets themselves; Materials() gives
    // the renderer its own copies on first use (so changing them changes only this renderer).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    const std::vector<std::shared_ptr<Material>>& Materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }
    std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

    // Axis-aligned box around what is drawn, in world space (metres).
    virtual Bounds WorldBounds() const = 0;

    // Whether some active camera sees it: its world bounds meet the camera's frustum. Answered the
    // same way with or without a window. A disabled renderer, or one forced off, is never visible.
    bool IsVisible() const;

    // Per-renderer value overrides on top of the materials (copied in).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
    bool HasPropertyBlock() const { return !_propertyBlock.IsEmpty(); }

    bool forceRenderingOff = false;
    bool castShadows = true;

    // Enabled renderers on active objects, in the order they were enabled (the visibility pass
    // walks this list).
    static const std::vector<Renderer*>& AllEnabled();

    // Overrides must call these: they keep AllEnabled() current.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsMaterials = false;  // Materials() has replaced the shared ones with copies
    MaterialPropertyBlock _propertyBlock;
    int _enabledIndex = -1;  // position in AllEnabled(), -1 when not in it
};

}  // namespace Engine
