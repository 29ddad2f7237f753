/*
 * Answers size questions by asking the enabled layout elements on one object and keeping the
 * largest reply. The three public methods differ only in the getter they pass to Largest for the
 * chosen axis.
 */
#include "engine/UI/LayoutUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
template <class F>
float Largest(const RectTransform& rect, F&& read) {
    // Starting from 0 gives objects without a usable reply a size of 0.
    float value = 0;
    const SceneObject* o = rect.GetSceneObject();
    for (int i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !c->Enabled()) continue;
        const float v = read(*e);
        // A negative reply means no opinion, and NaN or infinity is dropped before it can spread
        // into the layout sums.
        if (std::isfinite(v) && v >= 0) value = std::max(value, v);
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Largest(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Largest(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Largest(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                      : Largest(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // Min and preferred may come from different components: a min of 80 with a preferred of 50
    // gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Largest(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Largest(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace Engine
