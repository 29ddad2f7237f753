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
        for (int i = 0; i < o->ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
            if (!g || !g->Enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
// Whether every group that counts for `object` has its switch `allows` on.
bool AllAllow(const SceneObject& object, bool CanvasGroup::*allows) {
    bool allowed = true;
    ForGroups(object, [&allowed, allows](const CanvasGroup& g) {
        allowed = g.*allows;
        return allowed;
    });
    return allowed;
}
}  // namespace

float CanvasGroup::ClampedAlpha() const { return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float a = 1.0f;
    ForGroups(object, [&a](const CanvasGroup& g) {
        a *= g.ClampedAlpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) { return AllAllow(object, &CanvasGroup::interactable); }

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) { return AllAllow(object, &CanvasGroup::blocksRaycasts); }

}  // namespace Engine
