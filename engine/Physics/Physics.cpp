/*
 * Answers the global physics calls by reading or changing the shared settings and by passing
 * queries on to the single physics world. The settings exist apart from the world, so gravity,
 * layer names and the trigger policy can be set before there is one; gravity and layer rules are
 * also pushed into a world that is already running. Queries, syncing and stepping create the world
 * on demand. Layer numbers are range-checked here because they index the settings' tables
 * directly.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/PhysicsWorld.h"

namespace Engine {

namespace {
// Turns the three-way query option into the yes or no that the world's queries take. UseGlobal is
// looked up at the time of the query, so a later change of the setting affects the next call.
bool HitTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Settings().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }
}  // namespace

Vector3 Physics::Gravity() { return PhysicsWorld::Settings().gravity; }
// The setting is stored even when no world exists, and a world built later reads it in its
// constructor. Asking for the existing world avoids creating one just to set a number.
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Settings().gravity = gravity;
    if (auto* w = PhysicsWorld::Existing()) {
        // Bullet hands the new gravity to every body that follows the world's.
        w->World().setGravity(ToBt(gravity));
    }
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Settings().queriesHitTriggers = hit; }

std::string Physics::LayerToName(int layer) {
    if (!ValidLayer(layer)) return {};
    return PhysicsWorld::Settings().layerNames[static_cast<size_t>(layer)];
}
// The empty name is refused up front, because unnamed layers store an empty string and the first
// of them would match. If two layers share a name, the lower number is returned.
int Physics::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = PhysicsWorld::Settings().layerNames;
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}
void Physics::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Error("Physics::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    PhysicsWorld::Settings().layerNames[static_cast<size_t>(layer)] = std::move(name);
}
int Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view n : layerNames) {
        int l = NameToLayer(n);
        if (l < 0) {
            Log::Warning("Physics::GetMask: no layer named '" + std::string(n) + "'");
            continue;
        }
        // With the built-in names, "Default" (0) and "Water" (4) give 1 | 16 = 17.
        mask |= 1 << l;
    }
    return mask;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0..31");
        return;
    }
    auto& m = PhysicsWorld::Settings().collisionMask;
    // The rule is written into both layers' rows, so the table stays symmetric and the order of
    // the arguments does not matter. For a layer paired with itself the same bit is written twice.
    auto set = [&](int a, int b) {
        if (ignore) m[static_cast<size_t>(a)] &= ~(1u << b);
        else m[static_cast<size_t>(a)] |= 1u << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // The broadphase filters pairs when it finds them: drop the pairs of both layers' objects and
    // make it look again, so the new rule holds for objects that are already touching (a resting
    // body would otherwise never be re-paired).
    if (auto* w = PhysicsWorld::Existing()) {
        auto& world = w->World();
        auto* broadphase = static_cast<btDbvtBroadphase*>(world.getBroadphase());
        for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
            btCollisionObject* o = world.getCollisionObjectArray()[i];
            auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (!proxy || !info || (info->layer != layer1 && info->layer != layer2)) continue;
            broadphase->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, world.getDispatcher());
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            broadphase->setAabbForceUpdate(proxy, lo, hi, world.getDispatcher());
            o->activate(true);
        }
    }
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !PhysicsWorld::Settings().Collides(layer1, layer2);
}
int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    // A layer that collides with all 32 layers gives -1, the same bits as kAllLayers.
    return static_cast<int>(PhysicsWorld::Settings().collisionMask[static_cast<size_t>(layer)]);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // The last argument asks for the nearest hit alone. On a miss the caller's `hit` is left as it
    // was.
    PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers), hits, true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers), hits, false);
    return hits;
}
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The buffer is the caller's; the scratch list is reused so steady use allocates nothing.
    static thread_local std::vector<RaycastHit> scratch;
    // RaycastAll clears the scratch list first, so nothing from an earlier call remains. It holds
    // the full sorted result, and cutting it to the buffer's size keeps the nearest: 5 hits and
    // room for 3 return 3.
    PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers), scratch, false);
    const size_t n = std::min(scratch.size(), results.size());
    std::copy_n(scratch.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // A zero or negative radius is raised to a tenth of a millimetre, so the query acts like a
    // point test.
    btSphereShape shape(std::max(1e-4f, radius));
    return PhysicsWorld::Get().Overlap(shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                                       HitTriggers(triggers));
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape shape(ToBt(Vector3::Max(halfExtents, Vector3{1e-4f, 1e-4f, 1e-4f})));
    // Without a margin the tested box has sharp corners and exactly the extents asked for.
    shape.setMargin(0.0f);
    return PhysicsWorld::Get().Overlap(shape, ToBt(center, orientation), layerMask, HitTriggers(triggers));
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Builds the full list of overlaps to answer yes or no, so it costs as much as OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics::Simulate(float seconds) { PhysicsWorld::Get().Step(seconds); }

}  // namespace Engine
