#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "BakedSceneFixture.h"
#include "content/Track/CourseLine.h"
#include "content/Track/TrackLayout.h"
#include "engine/Core/RandomStream.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Rendering/RenderSettings.h"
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
        ASSERT_TRUE(s.Open(h, name, Companies(name).front())) << name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << name;
        ASSERT_FALSE(s.culler->cullingAreas.empty()) << name << ": culling is on";
        EXPECT_FALSE(s.culler->renderers.empty()) << name;
        ASSERT_NE(s.cameraCuller, nullptr) << name << ": its camera has a culler";
        EXPECT_TRUE(s.cameraCuller->GetSceneObject()->ActiveSelf()) << name;
    }
}

// The bake's verdicts checked against rays it never cast, in every company the scene keeps: from
// random points of a cell to random points of a renderer that cell hides, every ray must meet the
// static world on the way.
TEST(BakedCulling, WhatACellHidesNoRayFromTheCellReaches) {
    constexpr int kPairs = 60, kRays = 24;
    int totalPairs = 0;
    for (const std::string& name : BakedScenes())
    for (const std::string& company : Companies(name)) {
        Engine::Testing::Harness h;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name, company)) << name << " with " << company;
        BakedScene::MakeDrawnMeshesSolid();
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

        // Near the end of the scene's fog everything takes the fog's colour: where less than one
        // step of an 8-bit picture is left of a renderer, it is out of sight.
        const Engine::RenderSettings& look = Engine::RenderSettings::Current();
        const float sight = look.fog ? look.fogEndDistance - (look.fogEndDistance - look.fogStartDistance) / 255.0f
                                     : std::numeric_limits<float>::infinity();
        Engine::RandomStream random(20240611);
        // Pairs hidden by what stands between, not by the fog alone: some of the renderer is within
        // sight of the cell. (A forest's chunks are seen from near cells through the trees; what
        // its cells hide may all lie beyond the fog.)
        int checked = 0, pairs = 0;
        for (int attempt = 0; attempt < kPairs * 50 && pairs < kPairs; ++attempt) {
            const Hidden& e = hidden[static_cast<size_t>(random.Range(0, static_cast<int>(hidden.size())))];
            const Korvanta::CullingArea& area = *s.culler->cullingAreas[static_cast<size_t>(e.area)].Get();
            const Engine::Vector3Int n = area.MaxSize();
            const int cx = e.cell % n.x, cy = (e.cell / n.x) % n.y, cz = e.cell / (n.x * n.y);
            const Vector3 lo{cx * area.DivisionSizeXZ(), cy * area.DivisionSizeY(), cz * area.DivisionSizeXZ()};
            const Vector3 hi = Vector3::Min(lo + Vector3(area.DivisionSizeXZ(), area.DivisionSizeY(), area.DivisionSizeXZ()), area.Size);
            const Engine::Matrix4x4 toWorld = area.worldToLocalMatrix.Inverse();
            const Engine::Renderer& target = *s.culler->renderers[e.renderer].Get();
            const Engine::Bounds b = target.WorldBounds();
            const Vector3 cellCentre = toWorld.MultiplyPoint3x4((lo + hi) * 0.5f);
            const float reach = (hi - lo).Magnitude() * 0.5f + b.extents.Magnitude();
            if ((b.center - cellCentre).Magnitude() - reach > sight) continue;
            ++pairs;
            for (int ray = 0; ray < kRays; ++ray) {
                // A point of the cell in open space and a point of the renderer within sight of it.
                Vector3 eye, point;
                bool found = false;
                for (int tries = 0; tries < 40 && !found; ++tries) {
                    eye = toWorld.MultiplyPoint3x4(RandomIn(random, lo, hi));
                    // Towards the side of the bounds nearest the eye, where a far renderer is in sight.
                    const Vector3 inner = Vector3::Min(Vector3::Max(eye, b.Min()), b.Max());
                    const float t = random.Value();
                    point = Vector3::Lerp(inner, RandomIn(random, b.Min() + b.extents * 0.05f, b.Max() - b.extents * 0.05f), t * t);
                    found = (point - eye).Magnitude() <= sight && !InsideSolid(eye);
                }
                if (!found) continue;
                ++checked;
                EXPECT_TRUE(Blocked(eye, point, *target.GetTransform()))
                    << name << " with " << company << ": " << target.GetSceneObject()->GetName() << " is hidden from cell " << e.cell
                    << " of area " << e.area << ", yet seen from " << eye << " at " << point;
            }
        }
        EXPECT_GE(checked, pairs * kRays / 2) << name << ": enough rays within sight, from open space";
        ::testing::Test::RecordProperty(name + "_hidden_pairs", static_cast<int>(hidden.size()));
        ::testing::Test::RecordProperty(name + "_" + company + "_pairs_within_sight", pairs);
        if (name == Content::GarageSceneKey) {
            EXPECT_EQ(pairs, kPairs) << name << ": its wall hides the workshop in plain sight";
        }
        totalPairs += pairs;
    }
    EXPECT_GT(totalPairs, kPairs) << "what stands between hides something somewhere";
}

// What the camera of each baked scene draws at its start, with culling on and off (the headless
// count of the renderers handed to the backend; the window test counts the draw calls). The garage's
// camera looks at the wall the workshop hides behind.
TEST(BakedCulling, TheCameraDrawsNoMoreRenderersWithCullingOn) {
    for (const std::string& name : BakedScenes()) {
        Engine::Testing::Harness h;
        BakedScene s;
        ASSERT_TRUE(s.Open(h, name, Companies(name).front())) << name;
        h.Step();
        const int on = s.DrawnByCamera();
        s.SwitchCullingOff();
        h.Step();
        const int off = s.DrawnByCamera();
        ::testing::Test::RecordProperty(name + "_renderers_drawn_culling_on", on);
        ::testing::Test::RecordProperty(name + "_renderers_drawn_culling_off", off);
        EXPECT_LE(on, off) << name;
        if (name == Content::GarageSceneKey) {
            EXPECT_LT(on, off) << name;
        }
    }
}


// The base tracks driven through as the chase camera sees them, every 40 m of each race's course
// (3 m up, 8 m behind the road's centre, looking 20 m ahead), with culling on and then off: never
// more drawn culled, and fewer in all, by what the hills, walls and rocks beside the road hide
// within the view. (Over open water, as on the bridge, little stands between.)
TEST(BakedCulling, AlongEachRaceTheChaseViewDrawsFewerRenderersWithCullingOn) {
    long long allOn = 0, allOff = 0;
    for (const std::string& name : BakedScenes()) {
        if (!Content::PlaceStyle::For(name)) continue;
        long long totalOn = 0, totalOff = 0, views = 0;
        for (const std::string& raceId : RacesOn(name)) {
            Engine::Testing::Harness h;
            BakedScene s;
            const Korvanta::RaceSO* race = Engine::Resources::Load<Korvanta::RaceSO>("Races/" + raceId);
            ASSERT_NE(race, nullptr) << raceId;
            ASSERT_TRUE(s.Open(h, name, race->AdditiveSceneName())) << name << " with " << raceId;
            const Content::TrackLayout* layout = Content::TrackLayout::ForRace(raceId);
            ASSERT_NE(layout, nullptr) << raceId;
            const Content::CourseLine line(layout->course);
            Engine::Transform* eye = s.cameraCuller->camera->GetTransform();
            std::vector<int> drawn[2];
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1) s.SwitchCullingOff();
                for (float at = 0; at < line.Length(); at += 40.0f) {
                    const Content::CoursePose pose = line.At(at);
                    eye->SetPosition(pose.position - pose.Forward() * 8.0f + Vector3(0, 3, 0));
                    eye->LookAt(pose.position + pose.Forward() * 20.0f + Vector3(0, 1, 0));
                    h.Step();
                    drawn[pass].push_back(s.DrawnByCamera());
                }
            }
            for (size_t i = 0; i < drawn[0].size(); ++i) {
                EXPECT_LE(drawn[0][i], drawn[1][i]) << raceId << " at " << i * 40 << " m";
                totalOn += drawn[0][i];
                totalOff += drawn[1][i];
            }
            views += static_cast<long long>(drawn[0].size());
        }
        ASSERT_GT(views, 0) << name << ": a race runs on it";
        ::testing::Test::RecordProperty(name + "_chase_views", static_cast<int>(views));
        ::testing::Test::RecordProperty(name + "_renderers_drawn_per_view_culling_on", std::to_string(double(totalOn) / views));
        ::testing::Test::RecordProperty(name + "_renderers_drawn_per_view_culling_off", std::to_string(double(totalOff) / views));
        EXPECT_LE(totalOn, totalOff) << name;
        allOn += totalOn;
        allOff += totalOff;
    }
    EXPECT_LT(allOn, allOff);
}

}  // namespace BakedCulling
