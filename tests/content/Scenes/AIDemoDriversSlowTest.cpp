// The AI demo's computer drivers over minutes of game time on the circuit, each in the whole scene
// (every other driver on the road too).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "content/Drivers/AutopilotDriver.h"
#include "content/Scenes/AIDemoCircuit.h"
#include "engine/Objects/Component.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "tests/Support/AIDemoOnCircuit.h"

namespace AIDemoTest {
namespace {

using C = Content::AIDemoCircuit;
using Engine::Vector3;

constexpr float kStep = 0.02f;   // s, the fixed step
constexpr int kSample = 25;      // steps between samples: 0.5 s

void Figure(const std::string& name, float value) { ::testing::Test::RecordProperty(name, std::to_string(value)); }

// Counts the cars that run into the object it sits on.
class CarContacts : public Engine::Component {
public:
    int count = 0;
    void OnCollisionEnter(const Engine::Collision& collision) override {
        if (Engine::SceneObject* other = collision.GetSceneObject(); other && other->GetComponent<Orvik::CarController>()) ++count;
    }
};

// The least progress (m) any driver made over any `window` seconds of `samples` (one every 0.5 s).
float WorstWindow(const std::vector<float>& samples, float window) {
    const size_t span = static_cast<size_t>(window / (kSample * kStep));
    float worst = std::numeric_limits<float>::max();
    for (size_t i = span; i < samples.size(); ++i) worst = std::min(worst, samples[i] - samples[i - span]);
    return worst;
}

// Where the race drivers pass the obstacles that stay put: for each pass, how far to the side of
// the obstacle the car's centre went and the room left between the two; and which cars ran into them.
class ObstaclePasses {
public:
    struct Pass {
        size_t driver, obstacle;
        float across;     // m from the obstacle's middle to the car's, across the road
        float clearance;  // m between the car's widest point (mirrors) and the obstacle's side
    };

    explicit ObstaclePasses(const std::vector<Orvik::RaceAIControl*>& drivers) : _drivers(drivers) {
        for (const C::Obstacle& ob : C::Obstacles()) {
            if (ob.loose) continue;
            _obstacles.push_back(&ob);
            Engine::SceneObject* o = Engine::SceneObject::Find(ob.name);
            EXPECT_NE(o, nullptr) << ob.name;
            _contacts.push_back(o ? o->AddComponent<CarContacts>() : nullptr);
        }
        _along.assign(_drivers.size() * _obstacles.size(), std::numeric_limits<float>::quiet_NaN());
    }

    // After every fixed step: a pass is the step in which the car's centre goes by the obstacle's.
    void Update() {
        for (size_t d = 0; d < _drivers.size(); ++d) {
            const Vector3 p = _drivers[d]->GetTransform()->Position();
            for (size_t o = 0; o < _obstacles.size(); ++o) {
                const C::Obstacle& ob = *_obstacles[o];
                const float along = AIDemoOnCircuit::Along(p, ob.at), across = AIDemoOnCircuit::Across(p, ob.at) - ob.offset;
                float& before = _along[d * _obstacles.size() + o];
                if (before < 0 && before > -3 && along >= 0 && std::fabs(across) < 12)
                    passes.push_back({d, o, across, std::fabs(across) - ob.size.x / 2 - _drivers[d]->Car()->Bounds().extents.x});
                before = along;
            }
        }
    }

    size_t ObstacleCount() const { return _obstacles.size(); }
    const C::Obstacle& Obstacle(size_t o) const { return *_obstacles[o]; }
    int Contacts(size_t o) const { return _contacts[o] ? _contacts[o]->count : 0; }
    size_t PassesOf(size_t driver, size_t obstacle) const {
        return static_cast<size_t>(std::count_if(passes.begin(), passes.end(), [&](const Pass& p) { return p.driver == driver && p.obstacle == obstacle; }));
    }

    std::vector<Pass> passes;

private:
    std::vector<Orvik::RaceAIControl*> _drivers;
    std::vector<const C::Obstacle*> _obstacles;
    std::vector<CarContacts*> _contacts;
    std::vector<float> _along;  // m, each driver's last place along the road at each obstacle
};

// Five minutes of racing: every driver keeps going (one that gets stuck backs out or is put back on
// its wheels and goes on), the order changes, and the pack goes round the obstacles that stay put:
// no car's middle goes through one, and few passes in the jostle of the pack touch one.
TEST(AIDemoDrivers, FiveRaceDriversLapForFiveMinutesPassingEachOtherAndSteeringRoundTheObstacles) {
    AIDemoOnCircuit t;
    const size_t n = t.racers.size();
    ASSERT_EQ(n, 5u);
    ObstaclePasses obstacles(t.racers);
    std::vector<std::vector<float>> progress(n);
    std::vector<size_t> order, lastOrder;
    int orderChanges = 0, boostedSteps = 0;
    for (int step = 1; step <= static_cast<int>(5 * 60 / kStep); ++step) {
        t.harness.StepFixed(1);
        obstacles.Update();
        for (Orvik::RaceAIControl* r : t.racers) boostedSteps += r->Car()->InBoost ? 1 : 0;
        if (step % kSample) continue;
        for (size_t r = 0; r < n; ++r) progress[r].push_back(t.racers[r]->ProgressDistance());
        order.resize(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return progress[a].back() > progress[b].back(); });
        if (!lastOrder.empty() && order != lastOrder) ++orderChanges;
        lastOrder = order;
    }
    for (size_t r = 0; r < n; ++r) {
        const std::string who = t.racers[r]->GetSceneObject()->GetName();
        const float worst = WorstWindow(progress[r], 30);
        Figure("worst_30s_progress_m " + who, worst);
        Figure("laps " + who, progress[r].back() / Orvik::AIPath::FirstPath()->Length());
        EXPECT_GE(worst, 50.0f) << who << " stalled";
        EXPECT_GT(progress[r].back(), 1.5f * C::Length()) << who;
        for (size_t o = 0; o < obstacles.ObstacleCount(); ++o)
            EXPECT_GE(obstacles.PassesOf(r, o), 2u) << who << " passes " << obstacles.Obstacle(o).name;
    }
    Figure("order_changes", static_cast<float>(orderChanges));
    EXPECT_GE(orderChanges, 1);
    Figure("nitro_s_in_boost_zones", static_cast<float>(boostedSteps) * kStep);
    EXPECT_GT(boostedSteps, 0) << "the boost zones give the drivers their nitro";
    int clear = 0;
    float tightest = std::numeric_limits<float>::max();
    for (const ObstaclePasses::Pass& p : obstacles.passes) {
        EXPECT_GT(std::fabs(p.across), obstacles.Obstacle(p.obstacle).size.x / 2) << "through " << obstacles.Obstacle(p.obstacle).name;
        clear += p.clearance > 0 ? 1 : 0;
        tightest = std::min(tightest, p.clearance);
    }
    const float share = static_cast<float>(clear) / static_cast<float>(obstacles.passes.size());
    Figure("obstacle_passes", static_cast<float>(obstacles.passes.size()));
    Figure("obstacle_passes_clear_share", share);
    Figure("tightest_obstacle_clearance_m", tightest);
    for (size_t o = 0; o < obstacles.ObstacleCount(); ++o) Figure("obstacle_contacts " + obstacles.Obstacle(o).name, static_cast<float>(obstacles.Contacts(o)));
    EXPECT_GE(share, 0.85f);
}

// With the road to itself, each race vehicle goes round each obstacle without touching it.
TEST(AIDemoDrivers, ALoneRaceDriverGoesRoundEveryObstacleWithoutTouchingIt) {
    for (size_t alone = 0; alone < 5; ++alone) {
        AIDemoOnCircuit t;
        ASSERT_EQ(t.racers.size(), 5u);
        for (size_t r = 0; r < t.racers.size(); ++r)
            if (r != alone) Engine::Destroy(t.racers[r]->GetSceneObject());
        Engine::Destroy(t.drift->GetSceneObject());
        Engine::Destroy(t.pursuer->GetSceneObject());
        Orvik::RaceAIControl* driver = t.racers[alone];
        const std::string who = driver->GetSceneObject()->GetName();
        t.harness.Step();
        ObstaclePasses obstacles({driver});
        for (int step = 0; step < static_cast<int>(150 / kStep); ++step) {
            t.harness.StepFixed(1);
            obstacles.Update();
            if (obstacles.passes.size() == obstacles.ObstacleCount()) break;
        }
        ASSERT_EQ(obstacles.passes.size(), obstacles.ObstacleCount()) << who << ": each obstacle passed once";
        for (const ObstaclePasses::Pass& p : obstacles.passes) {
            Figure("lone_clearance_m " + who + " at " + obstacles.Obstacle(p.obstacle).name, p.clearance);
            EXPECT_GT(p.clearance, 0.0f) << who << " at " << obstacles.Obstacle(p.obstacle).name;
            EXPECT_EQ(obstacles.Contacts(p.obstacle), 0) << who << " touched " << obstacles.Obstacle(p.obstacle).name;
        }
    }
}

// The drift driver on its own line: through the two sharp right-handers (the tight right and the
// bend after the bottom straight) it slides, the tail out, and catches the slide without spinning;
// round the fast bends it keeps its grip.
TEST(AIDemoDrivers, TheDriftDriverSlidesThroughTheSharpBendsWithoutSpinning) {
    AIDemoOnCircuit t;
    Orvik::DriftAIControl* drift = t.drift;
    const std::vector<C::Bend>& bends = C::Bends();
    // The tight right is the tightest bend; the other sharp one follows it after the bottom straight.
    const size_t tight = static_cast<size_t>(std::min_element(bends.begin(), bends.end(), [](const C::Bend& a, const C::Bend& b) {
                                                 return a.radius < b.radius;
                                             }) - bends.begin());
    const size_t afterBottom = tight + 1;
    ASSERT_LT(afterBottom, bends.size());
    struct Pass {
        size_t bend;
        float largest = 0;  // degrees of velocity angle
        float held = 0;     // s at 10 degrees or more
    };
    std::vector<Pass> passes;
    std::vector<float> progress;
    float s = C::Line().Nearest(drift->GetTransform()->Position(), 0, 100);  // m along the centre line
    int inBend = -1;
    for (int step = 1; step <= static_cast<int>(3 * 60 / kStep); ++step) {
        t.harness.StepFixed(1);
        s = C::Line().Nearest(drift->GetTransform()->Position(), s - 2, s + 4);
        if (s >= C::Length()) s -= C::Length();
        int bend = -1;
        for (size_t b = 0; b < bends.size(); ++b)
            if (s >= bends[b].from && s <= bends[b].to + 10) bend = static_cast<int>(b);  // and the slide out of it
        if (bend != inBend && bend >= 0) passes.push_back({static_cast<size_t>(bend)});
        inBend = bend;
        if (bend >= 0) {
            const float angle = std::fabs(drift->Car()->VelocityAngle());
            passes.back().largest = std::max(passes.back().largest, angle);
            if (angle >= 10) passes.back().held += kStep;
        }
        if (step % kSample == 0) progress.push_back(drift->ProgressDistance());
    }
    int sharp = 0;
    for (const Pass& p : passes) {
        const std::string bend = "bend " + std::to_string(p.bend) + " (" + std::to_string(static_cast<int>(bends[p.bend].radius)) + " m)";
        Figure("largest_drift_deg " + bend, p.largest);
        EXPECT_LT(p.largest, 90.0f) << bend << ": caught, not spun";
        if (p.bend == tight || p.bend == afterBottom) {
            ++sharp;
            EXPECT_GE(p.largest, 10.0f) << bend;
        }
        if (p.bend == tight) {
            EXPECT_GE(p.largest, 20.0f) << bend;
            EXPECT_GE(p.held, 0.5f) << bend << ": the slide is held";
        }
        if (bends[p.bend].radius >= 80) {
            EXPECT_LT(p.largest, 8.0f) << bend << ": a fast bend is driven on grip";
        }
    }
    EXPECT_GE(sharp, 2) << "round the circuit at least once";
    EXPECT_GE(WorstWindow(progress, 30), 50.0f);
}

// The pursuer waits at the lay-by while the player's car (driven by the runner's autopilot round
// the race drivers' route) is out of its sight, starts when it sees it come along the road in
// front of it, and closes in on it.
TEST(AIDemoDrivers, ThePursuerWaitsUntilItSeesItsTargetThenClosesOnIt) {
    AIDemoOnCircuit t;
    t.player->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    const Vector3 waitingAt = t.pursuer->GetTransform()->Position();
    auto distance = [&] { return Vector3::Distance(t.pursuer->GetTransform()->Position(), t.player->GetTransform()->Position()); };
    float chaseAt = -1, chaseDistance = 0;
    float closest = std::numeric_limits<float>::max(), closedAt = -1;  // m, s
    for (int step = 1; step <= static_cast<int>(150 / kStep) && closedAt < 0; ++step) {
        t.harness.StepFixed(1);
        const float now = static_cast<float>(step) * kStep;
        if (chaseAt < 0) {
            if (!t.pursuer->InPursuit()) {
                ASSERT_LT(Vector3::Distance(t.pursuer->GetTransform()->Position(), waitingAt), 0.5f) << "waiting at " << now << " s";
                ASSERT_TRUE(t.pursuer->HandBrake());
                continue;
            }
            chaseAt = now;
            chaseDistance = distance();
            const Vector3 toTarget = t.player->GetTransform()->Position() - t.pursuer->GetTransform()->Position();
            EXPECT_LE(chaseDistance, 150.0f) << "within sight";
            EXPECT_GT(Vector3::Dot(toTarget, t.pursuer->GetTransform()->Forward()), 0.0f) << "in front of it";
            continue;
        }
        ASSERT_TRUE(t.pursuer->InPursuit()) << "the chase goes on";
        closest = std::min(closest, distance());
        if (closest < 8.0f) closedAt = now;
    }
    Figure("chase_starts_s", chaseAt);
    Figure("chase_starts_at_m", chaseDistance);
    Figure("closed_to_8m_after_s", closedAt - chaseAt);
    ASSERT_GT(chaseAt, 10.0f) << "the player's car starts out of its sight";
    EXPECT_GT(chaseDistance, 30.0f) << "seen, not only noticed close by";
    EXPECT_GT(closedAt, 0.0f) << "closest " << closest << " m";
    EXPECT_LT(closedAt - chaseAt, 40.0f);
}

}  // namespace
}  // namespace AIDemoTest
