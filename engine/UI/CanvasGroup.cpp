#include "engine/UI/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/SceneObject.h"

namespace Engine {

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents or
// when `visit` answers false.
template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float a = 1.0f;
    ForGroups(object, [&a](const CanvasGroup& g) {
        a *= std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.0f, 1.0f) : 1.0f;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForGroups(object, [&allowed](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForGroups(object, [&allowed](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
