#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;

// The physics world's global settings and queries. Layers: 32, named; two layers collide unless
// IgnoreLayerCollision says otherwise. Queries take a mask of layers (bit n = layer n); a ray that
// starts inside a collider does not report that collider.
class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();  // m/s^2, world space; (0, -9.81, 0) by default
    static void SetGravity(const Vector3& gravity);

    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layers 0..31. Unnamed layers have the empty name; the built-in ones are "Default" (0),
    // "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5).
    static std::string LayerToName(int layer);
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static void SetLayerName(int layer, std::string name);
    // Mask with the bits of the named layers (unknown names are skipped with a warning).
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit n set when `layer` collides with layer n.
    static int GetLayerCollisionMask(int layer);

    // Nearest hit along the ray within maxDistance metres. The direction need not be unit length.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits that fit into `results`, nearest first; returns how many were written.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping the sphere / box (in world order of creation).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the world up to date with transforms and components changed since the last step (the
    // queries and the step do this themselves).
    static void SyncTransforms();
    // One physics step of `seconds` with its events, outside the frame loop (the loop calls the same).
    static void Simulate(float seconds);
};

}  // namespace Engine
