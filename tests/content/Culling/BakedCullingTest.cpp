#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BakedSceneFixture.h"
#include "engine/Core/RandomStream.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/CustomCulling/CullingArea.h"

namespace BakedCulling {

namespace {

using Engine::Vector3;

struct Hidden {
    int area, cell;
    size_t renderer;
};

bool InsideSolid(const Vector3& p) {
    for (Engine::Collider* c : Engine::Physics::OverlapSphere(p, 0.02f, Engine::Physics::kAllLayers,
                                                             Engine::QueryTriggerInteraction::Ignore))
        if (!c->AttachedRigidbody()) return true;
    return false;
}

// Whether the static world stands between the two points (the target renderer's own colliders
// do not count: reaching them reaches it).
bool Blocked(const Vector3& from, const Vector3& to, const Engine::Transform& target) {
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(from, d, length, Engine::Physics::kAllLayers, Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::Collider* c = hit.GetCollider();
        if (!c || c->AttachedRigidbody()) continue;
        if (c->GetTransform()->IsChildOf(target) || target.IsChildOf(*c->GetTransform())) return false;
        return hit.distance < length - 1e-3f;
    }
    return false;
}

Vector3 RandomIn(Engine::RandomStream& random, const Vector3& lo, const Vector3& hi) {
    return {random.Range(lo.x, hi.x), random.Range(lo.y, hi.y), random.Range(lo.z, hi.z)};
}

}  // namespace

TEST(BakedCulling, EveryBakedSceneReadsItsCellsWithoutAnError) {
    for (const std::string& name : BakedScenes()) {
        Engine::Testing::Harness h;
        Engine::Testing::LogCapture log;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name)) << name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << name;
        ASSERT_FALSE(s.culler->cullingAreas.empty()) << name << ": culling is on";
        EXPECT_FALSE(s.culler->renderers.empty()) << name;
        ASSERT_NE(s.cameraCuller, nullptr) << name << ": its camera has a culler";
        EXPECT_TRUE(s.cameraCuller->GetSceneObject()->ActiveSelf()) << name;
    }
}

// The bake's verdicts checked against rays it never cast: from random points of a cell to random
// points of a renderer that cell hides, every ray must meet the static world on the way.
TEST(BakedCulling, WhatACellHidesNoRayFromTheCellReaches) {
    for (const std::string& name : BakedScenes()) {
        Engine::Testing::Harness h;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name)) << name;
        Engine::Physics::SyncTransforms();
        std::vector<Hidden> hidden;
        for (size_t a = 0; a < s.culler->cullingAreas.size(); ++a) {
            const Korvanta::CullingArea& area = *s.culler->cullingAreas[a].Get();
            for (size_t c = 0; c < area.visibleSetHolders.size(); ++c) {
                const auto& flags = *area.visibleSetHolders[c].visibleSetReverse;
                for (size_t r = 0; r < flags.size(); ++r)
                    if (flags[r]) hidden.push_back({static_cast<int>(a), static_cast<int>(c), r});
            }
        }
        ASSERT_FALSE(hidden.empty()) << name << ": the bake hides something";

        Engine::RandomStream random(20240611);
        constexpr int kPairs = 120, kRays = 24;
        int checked = 0;
        for (int p = 0; p < kPairs; ++p) {
            const Hidden& e = hidden[static_cast<size_t>(random.Range(0, static_cast<int>(hidden.size())))];
            const Korvanta::CullingArea& area = *s.culler->cullingAreas[static_cast<size_t>(e.area)].Get();
            const Engine::Vector3Int n = area.MaxSize();
            const int cx = e.cell % n.x, cy = (e.cell / n.x) % n.y, cz = e.cell / (n.x * n.y);
            const Vector3 lo{cx * area.DivisionSizeXZ(), cy * area.DivisionSizeY(), cz * area.DivisionSizeXZ()};
            const Vector3 hi = Vector3::Min(lo + Vector3(area.DivisionSizeXZ(), area.DivisionSizeY(), area.DivisionSizeXZ()), area.Size);
            const Engine::Matrix4x4 toWorld = area.worldToLocalMatrix.Inverse();
            const Engine::Renderer& target = *s.culler->renderers[e.renderer].Get();
            const Engine::Bounds b = target.WorldBounds();
            for (int ray = 0; ray < kRays; ++ray) {
                const Vector3 eye = toWorld.MultiplyPoint3x4(RandomIn(random, lo, hi));
                if (InsideSolid(eye)) continue;
                const Vector3 point = RandomIn(random, b.Min() + b.extents * 0.05f, b.Max() - b.extents * 0.05f);
                ++checked;
                EXPECT_TRUE(Blocked(eye, point, *target.GetTransform()))
                    << name << ": " << target.GetSceneObject()->GetName() << " is hidden from cell " << e.cell
                    << " of area " << e.area << ", yet seen from " << eye << " at " << point;
            }
        }
        EXPECT_GT(checked, kPairs * kRays / 4) << name << ": enough rays started in open space";
        ::testing::Test::RecordProperty(name + "_hidden_pairs", static_cast<int>(hidden.size()));
    }
}

// What the camera of each baked scene draws at its start, with culling on and off (the headless
// count of the renderers handed to the backend; the window test counts the draw calls).
TEST(BakedCulling, TheCameraDrawsFewerRenderersWithCullingOn) {
    for (const std::string& name : BakedScenes()) {
        Engine::Testing::Harness h;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name)) << name;
        h.Step();
        const int on = s.DrawnByCamera();
        s.SwitchCullingOff();
        h.Step();
        const int off = s.DrawnByCamera();
        ::testing::Test::RecordProperty(name + "_renderers_drawn_culling_on", on);
        ::testing::Test::RecordProperty(name + "_renderers_drawn_culling_off", off);
        EXPECT_LT(on, off) << name;
    }
}

}  // namespace BakedCulling
