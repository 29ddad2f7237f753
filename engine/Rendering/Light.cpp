/*
 * Lights join and leave a shared registry as they are enabled and disabled; the sun is looked up
 * afresh on each call.
 */
#include "engine/Rendering/Light.h"

#include "engine/Objects/EnabledRegistry.h"

namespace Engine {

const std::vector<Light*>& Light::AllEnabled() { return EnabledRegistry<Light>::All(); }

Light* Light::Sun() {
    for (Light* l : AllEnabled())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() { EnabledRegistry<Light>::Add(this); }
void Light::OnDisable() { EnabledRegistry<Light>::Remove(this); }

}  // namespace Engine
