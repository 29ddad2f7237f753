/*
 * Replaces one coordinate of a position by copying the whole vector, changing the copy and writing
 * it back. The world and local setters pass their change as a lambda to a shared helper, while the
 * anchored ones do the same steps inline.
 */
#include "orvik/Utils/TransformExtensions.h"

namespace Orvik {

namespace {
// The lambda takes p by reference, so its change reaches the write-back; the other two coordinates
// return as read.
template <class Set>
void WithGlobal(Engine::Transform& t, Set set) {
    Engine::Vector3 p = t.Position();
    set(p);
    t.SetPosition(p);
}
template <class Set>
void WithLocal(Engine::Transform& t, Set set) {
    Engine::Vector3 p = t.LocalPosition();
    set(p);
    t.SetLocalPosition(p);
}
}  // namespace

void TransformExtensions::SetGlobalX(Engine::Transform& t, float v) { WithGlobal(t, [v](Engine::Vector3& p) { p.x = v; }); }
void TransformExtensions::SetGlobalY(Engine::Transform& t, float v) { WithGlobal(t, [v](Engine::Vector3& p) { p.y = v; }); }
void TransformExtensions::SetGlobalZ(Engine::Transform& t, float v) { WithGlobal(t, [v](Engine::Vector3& p) { p.z = v; }); }
void TransformExtensions::SetLocalX(Engine::Transform& t, float v) { WithLocal(t, [v](Engine::Vector3& p) { p.x = v; }); }
void TransformExtensions::SetLocalY(Engine::Transform& t, float v) { WithLocal(t, [v](Engine::Vector3& p) { p.y = v; }); }
void TransformExtensions::SetLocalZ(Engine::Transform& t, float v) { WithLocal(t, [v](Engine::Vector3& p) { p.z = v; }); }

void TransformExtensions::SetAnchoredX(Engine::RectTransform& rect, float v) {
    Engine::Vector2 p = rect.AnchoredPosition();
    p.x = v;
    rect.SetAnchoredPosition(p);
}

void TransformExtensions::SetAnchoredY(Engine::RectTransform& rect, float v) {
    Engine::Vector2 p = rect.AnchoredPosition();
    p.y = v;
    rect.SetAnchoredPosition(p);
}

void TransformExtensions::SetAnchoredZ(Engine::RectTransform& rect, float v) {
    // The 2D anchored position used for X and Y has no z.
    Engine::Vector3 p = rect.AnchoredPosition3D();
    p.z = v;
    rect.SetAnchoredPosition3D(p);
}

bool TransformExtensions::CheckParent(const Engine::Transform& transform, const Engine::Transform& parent) {
    // Starts one level up, so a transform never counts as its own parent. With A above B above C,
    // C against A compares B, then A.
    for (const Engine::Transform* t = transform.Parent(); t; t = t->Parent())
        if (t == &parent) return true;
    return false;
}

}  // namespace Orvik
