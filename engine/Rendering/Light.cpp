#include "engine/Rendering/Light.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::AllEnabled() { return Registry(); }

Light* Light::Sun() {
    for (Light* l : Registry())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() { Registry().push_back(this); }

void Light::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
