/*
 * Checks the particle and trail effects of a car: wheel smoke and dust, skid trails, collision
 * effects, exhaust, nitro, engine smoke and the start-up puffs. A setup functor hangs the effects
 * on the car while the rig builds it, and the ground effects are attached afterwards, because they
 * need the rig's ground configurations. Particle systems are made so that they emit nothing by
 * themselves, which lets a change in their count be put down to the code under test. Tests either
 * call the component's update directly, to isolate one frame, or step the harness when physics or
 * time matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/VehicleComponents/CarVFX.h"
#include "tests/orvik/GamePlay/VehicleComponents/SensesRig.h"

namespace {

using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vector3;
using Orvik::CarVFX;
using SensesTest::kWallLayer;
using SensesTest::Rig;
using SensesTest::SlipperyWall;

constexpr float kSlipping = 5.0f;  // normalised forward slip beyond the asymptote (4)

// A particle system on its own object under `parent` (or at the root) that never emits by itself.
ParticleSystem* Effect(const char* name, SceneObject* parent = nullptr, float size = 10, float lifetime = 2) {
    auto* o = SceneObject::Create(name, parent ? parent->GetTransform() : nullptr);
    auto* p = o->AddComponent<ParticleSystem>();
    // With automatic play and emission both off, playing or holding particles is evidence that the
    // component did it.
    p->main.playOnAwake = false;
    p->main.startSize = size;
    p->main.startLifetime = lifetime;
    p->emission.enabled = false;
    return p;
}

// The car's effects on a child of the rig's car, with a skid trail and collision effects; the
// grounds get their wheel effects: smoke when skidding on asphalt, dust when rolling on sand.
struct Effects {
    CarVFX* vfx = nullptr;
    Engine::TrailRenderer* trail = nullptr;
    ParticleSystem *sparks = nullptr, *scrape = nullptr, *debris = nullptr;
    ParticleSystem *smoke = nullptr, *dust = nullptr, *sandSlip = nullptr;
    ParticleSystem *exhaust = nullptr, *flash = nullptr, *flame = nullptr;
    ParticleSystem* stage[3] = {};  // 75 %, 50 %, 25 % engine smoke
    Orvik::DamageableObject* engine = nullptr;

    void operator()(SceneObject& root) {
        auto* o = SceneObject::Create("VFX", root.GetTransform());
        vfx = o->AddComponent<CarVFX>();
        auto* t = SceneObject::Create("Trail", o->GetTransform());
        trail = t->AddComponent<Engine::TrailRenderer>();
        trail->time = 1.0f;
        vfx->TrailRef = trail;
        sparks = Effect("Sparks", o);
        scrape = Effect("Scrape", o);
        debris = Effect("Debris", o);
        // A child system, there to show that playing an effect reaches the systems below it too.
        Effect("Debris bits", debris->GetSceneObject());
        vfx->DefaultCollisionParticles = debris;
        // Both entries answer to the wall's layer and meet at 10: an impact of 20 picks the
        // sparks, and one below 10 picks the scrape.
        vfx->CollisionParticlesList = {{scrape, 1 << kWallLayer, 0, 10}, {sparks, 1 << kWallLayer, 10, Engine::Mathf::Infinity}};
        exhaust = Effect("Exhaust", o);
        flash = Effect("Flash", o);
        flame = Effect("Flame", o);
        vfx->ExhaustParticles = {exhaust};
        vfx->BackFireParticles = {flash};
        vfx->BoostParticles = {flame};
        // The three systems share a name, so tests tell them apart by their place in the array.
        for (int i = 0; i < 3; ++i) stage[i] = Effect("Smoke", o);
        vfx->EngineHealth75Particles = stage[0];
        vfx->EngineHealth50Particles = stage[1];
        vfx->EngineHealth25Particles = stage[2];
        engine = SceneObject::Create("Engine", root.GetTransform())->AddComponent<Orvik::DamageableObject>();
        // The car component must already be on the root when the rig calls this functor, since the
        // result is used without a check.
        root.GetComponent<SensesTest::HandCar>()->EngineDamageableObject = engine;
    }
    void OnGrounds(Rig& rig) {
        smoke = Effect("Tyre smoke");
        dust = Effect("Sand dust");
        sandSlip = Effect("Sand spray");
        // Asphalt gets a slip effect and no rolling one, so a wheel that just rolls on asphalt has
        // nothing to throw.
        rig.asphalt->SlipParticles = smoke->GetSceneObject();
        rig.sand->IdleParticles = dust->GetSceneObject();
        rig.sand->SlipParticles = sandSlip->GetSceneObject();
    }
};

class CarEffects : public ::testing::Test {
protected:
    // This must be declared before the rig, whose constructor fills it, and before the pointer
    // below, which is copied from it.
    Effects fx;
    Rig rig{[this](SceneObject& root) { fx(root); }};
    CarVFX* vfx = fx.vfx;

    void SetUp() override {
        // The ground effects are in place before the first frame, so the component never runs a
        // frame without them.
        fx.OnGrounds(rig);
        rig.harness.Step();
    }
    // Particles one per-frame step of the effects adds.
    int EmittedBy(ParticleSystem* p) {
        const int before = p->ParticleCount();
        // Calling the update directly keeps physics and particle ageing out of the count, so the
        // difference is what this one call emitted.
        vfx->Update();
        return p->ParticleCount() - before;
    }
};

TEST_F(CarEffects, EachWheelThrowsOneParticleOfItsGroundsEffectForItsSlipPerFrame) {
    struct Case {
        bool sand;
        float slip;
        // A pointer to member lets the table name an effect without referring to the fixture's own
        // instance; it is resolved against the fixture when compared.
        ParticleSystem* Effects::*effect;  // what the four wheels throw; null: nothing
    };
    rig.Speed(15);
    for (const Case c : {Case{false, 0, nullptr}, Case{false, kSlipping, &Effects::smoke}, Case{true, 0, &Effects::dust},
                         Case{true, kSlipping, &Effects::sandSlip}}) {
        SCOPED_TRACE(std::to_string(c.sand) + " " + std::to_string(c.slip));
        rig.Wheels(c.sand ? rig.sandGround : nullptr, c.slip);
        // Each system is measured over an update of its own, so a case runs three updates and
        // every one of them must give the same picture.
        for (ParticleSystem* p : {fx.smoke, fx.dust, fx.sandSlip}) {
            const bool thrown = c.effect && p == fx.*(c.effect);
            EXPECT_EQ(EmittedBy(p), thrown ? 4 : 0) << p->GetSceneObject()->GetName();
        }
    }
}

TEST_F(CarEffects, AWheelParticleStartsAtTheContactWithTheSlipAndTheBodysVelocityAndOneRandomShareAFrame) {
    rig.Speed(15);
    // The sideways slip should reappear as the particle's velocity to the right.
    for (auto* w : rig.wheels) w->hit.sidewaysSlip = 0.3f;
    rig.Wheels(rig.sandGround, 0);
    // Rear wheels spin at 30 m/s of tyre surface (full dust), front ones roll with the car (half).
    for (int i : {2, 3}) rig.wheels[static_cast<size_t>(i)]->rpm = 30.0f * 30.0f / (Engine::Mathf::PI * SensesTest::kRadius);
    // Surface speed is rpm * 2 * pi * r / 60, so the 900 / (pi * r) rpm set above gives 30 m/s at
    // the tyre whatever its radius.
    ASSERT_EQ(EmittedBy(fx.dust), 4);
    const auto& p = fx.dust->Particles();
    // The newest four particles are this frame's, in wheel order: the two front wheels first, then
    // the two rear ones.
    const auto* front = &p[p.size() - 4];
    const auto* rear = &p[p.size() - 2];
    const Orvik::Wheel& w = *rig.wheels[0];
    EXPECT_NEAR(front->position.x, w.Position.x, 1e-4f);
    EXPECT_NEAR(front->position.z, w.Position.z, 1e-4f);
    EXPECT_NEAR(front->position.y, w.Hit.point.y, 1e-4f);
    // The slip adds 0.3 to the right and the body adds its 15 m/s forwards.
    const Vector3 velocity = Vector3::right() * 0.3f + Vector3{0, 0, 15};  // no forward slip
    EXPECT_LT((front->velocity - velocity).Magnitude(), 1e-3f);
    EXPECT_NEAR(front->lifetime * 2, rear->lifetime, 1e-4f) << "one random share for every wheel of the frame";
    EXPECT_NEAR(front[0].lifetime, front[1].lifetime, 1e-6f);
    // Lifetime is 2 s * share * speed factor. The rear factor is 1, so half the rear lifetime is
    // the random share itself.
    const float k = rear->lifetime / 2;  // the share, at full speed factor
    EXPECT_LE(k, 1.0f);
    // A share of 0.6 gives size 6 at the rear and 3 in front; a share of 0.05 would give 0.5,
    // which is raised to 1.
    EXPECT_NEAR(rear->size, std::max(k * 10, 1.0f), 1e-4f);
    EXPECT_NEAR(front->size, std::max(k * 5, 1.0f), 1e-4f) << "no smaller than 1";
}

TEST_F(CarEffects, NothingIsThrownOffScreenOrByALostWheel) {
    rig.Speed(15);
    rig.Wheels(rig.sandGround, 0);
    rig.wheels[0]->Kill();
    // The killed wheel drops out while the other three go on throwing one particle each.
    EXPECT_EQ(EmittedBy(fx.dust), 3);
    // Turning the camera round puts the car behind it. Visibility is looked up at intervals, not
    // every frame, hence the wait before the count.
    rig.camera->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    rig.harness.StepSeconds(0.6);  // the next look at the screen
    EXPECT_EQ(EmittedBy(fx.dust), 0);
}

TEST_F(CarEffects, ASlidingWheelDrawsATrailThatStaysWhenItStopsAndIsReusedOnlyOnceFaded) {
    rig.Speed(15);
    auto slide = [&](bool sliding) {
        rig.Wheels(nullptr, sliding ? kSlipping : 0, 3);
        rig.harness.Step();
    };
    slide(true);
    vfx->Update();  // after the wheels placed their views: each trail sits under its wheel's view
    std::vector<Engine::TrailRenderer*> drawn;
    for (auto& [wheel, trail] : vfx->ActiveTrails()) {
        ASSERT_TRUE(trail);
        EXPECT_EQ(trail->GetTransform()->Parent(), wheel->GetTransform());
        EXPECT_TRUE(trail->GetSceneObject()->ActiveSelf());
        // The anchor is one radius below the wheel's visual centre, raised by 5 cm so the trail
        // runs just above the ground.
        const Vector3 anchor = wheel->WheelView->Position() + wheel->GetTransform()->Up() * (0.05f - SensesTest::kRadius);
        EXPECT_LT((trail->GetTransform()->Position() - anchor).Magnitude(), 1e-3f);
        drawn.push_back(trail.Get());
    }
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FALSE(fx.trail->GetSceneObject()->ActiveSelf()) << "the model stays off";

    slide(false);
    // The position is taken after the release, so the later comparison shows that the car drives
    // on and the trail does not follow.
    const Vector3 left = drawn[0]->GetTransform()->Position();
    rig.harness.StepSeconds(0.5);  // half the trail's time
    // Moving the trail from the wheel to this holder is what keeps it from travelling with the
    // car.
    EXPECT_EQ(drawn[0]->GetTransform()->Parent(), vfx->ParentForEffects.Get());
    EXPECT_EQ(vfx->ParentForEffects->Parent(), Orvik::VehicleVFX::EffectsHolder.Get());
    EXPECT_EQ(vfx->ParentForEffects->GetSceneObject()->GetName(), "Effects for Car");
    EXPECT_LT((drawn[0]->GetTransform()->Position() - left).Magnitude(), 1e-4f) << "left on the ground";
    // The trail lasts 1 s, so after half of it the marks are still visible and may not be handed
    // out again.
    EXPECT_TRUE(vfx->FreeTrails.empty());

    slide(true);  // while the old trails fade: new ones
    EXPECT_NE(vfx->ActiveTrails()[0].second.Get(), drawn[0]);
    slide(false);
    rig.harness.StepSeconds(1.1);
    // Four trails from the first slide and four from the second, because the first set was still
    // fading when the second slide began.
    EXPECT_EQ(vfx->FreeTrails.size(), 8u);
    EXPECT_FALSE(drawn[0]->GetSceneObject()->ActiveSelf());
    // The old points must be gone before reuse, or the trail would draw a line from the old skid
    // to the new one.
    EXPECT_EQ(drawn[0]->PositionCount(), 0);
    slide(true);
    EXPECT_EQ(vfx->ActiveTrails()[0].second.Get(), drawn[0]) << "the first freed goes first";
    // Four wheels take four of the eight free trails.
    EXPECT_EQ(vfx->FreeTrails.size(), 4u);
}

TEST_F(CarEffects, AResetLetsGoOfEveryTrailWhereItWasDrawn) {
    rig.Speed(15);
    rig.Wheels(nullptr, kSlipping);
    rig.harness.Step();
    Engine::TrailRenderer* trail = vfx->ActiveTrails()[0].second.Get();
    ASSERT_TRUE(trail);
    const Vector3 at = trail->GetTransform()->Position();
    rig.car->ResetVehicle();
    // The wheel entries stay in the list and lose just their trail. No step runs after the reset,
    // so the release happens inside the call.
    for (auto& entry : vfx->ActiveTrails()) EXPECT_FALSE(entry.second);
    EXPECT_EQ(trail->GetTransform()->Parent(), vfx->ParentForEffects.Get());
    EXPECT_LT((trail->GetTransform()->Position() - at).Magnitude(), 1e-4f);
}

// The walls are frictionless and on their own layer, their face along the car's right side or
// across its way.
TEST_F(CarEffects, AHeadOnCrashPlaysTheMatchedEffectAtTheContactAndAGrazeCountsAsNoImpact) {
    SlipperyWall(rig, {0, 0, 10}, {10, 10, 1});
    // The nose is 0.3 m short of the wall's face at 9.5. At 20 m/s a 0.02 s step covers 0.4 m, so
    // the hit falls within the two steps.
    rig.root->GetTransform()->SetPosition({0, 0, 10 - 0.5f - 2.0f - 0.3f});
    rig.body->SetVelocity({0, 0, 20});
    rig.harness.StepFixed(2);
    EXPECT_TRUE(fx.sparks->IsPlaying());
    EXPECT_FALSE(fx.scrape->IsPlaying());
    // The default effect is for impacts that match no entry, and this one matched the sparks.
    EXPECT_FALSE(fx.debris->IsPlaying());
    EXPECT_NEAR(fx.sparks->GetTransform()->Position().z, 9.5f, 0.05f) << "at the wall's face";

    // Touching a wall alongside while moving parallel to it: no speed into it, so the [0, 10) entry.
    rig.harness.StepSeconds(0.2);
    // The wall's face is at 21.4 - 0.5 = 20.9, which is just where the side of a car 0.9 m wide to
    // each side of x = 20 lies.
    SlipperyWall(rig, {0.9f + 0.5f + 20, 0, 0}, {1, 4, 400});
    // The car also moves back to z = -50, well clear of the first wall, so that wall cannot add an
    // impact of its own.
    rig.root->GetTransform()->SetPositionAndRotation({20, 0, -50}, Engine::Quaternion::identity());
    rig.body->SetVelocity({0, 0, 15});
    rig.body->SetAngularVelocity({});
    rig.harness.StepFixed(2);
    EXPECT_TRUE(fx.scrape->IsPlaying());
    EXPECT_NEAR(fx.scrape->GetTransform()->Position().x, 20.9f, 0.05f);
}

TEST_F(CarEffects, ADefaultEffectPlaysWithEverythingBelowIt) {
    // With no entries left, the same crash has to fall back on the default effect.
    vfx->CollisionParticlesList.clear();
    SlipperyWall(rig, {0, 0, 10}, {10, 10, 1});
    rig.root->GetTransform()->SetPosition({0, 0, 7.2f});
    rig.body->SetVelocity({0, 0, 20});
    rig.harness.StepFixed(2);
    // The search includes the system itself and inactive children, so the child made in the setup
    // is checked as well.
    for (ParticleSystem* p : fx.debris->GetComponentsInChildren<ParticleSystem>(true)) EXPECT_TRUE(p->IsPlaying());
}

TEST_F(CarEffects, TheExhaustPuffsUnderLoadAndTheNitroFlameBurnsWhileTheNitroDoes) {
    rig.car->EngineLoad = 0.05f;
    EXPECT_EQ(EmittedBy(fx.exhaust), 0);
    rig.car->EngineLoad = 0.1f;
    // A load of 0.05 is too little and 0.1 is enough for one puff per update.
    EXPECT_EQ(EmittedBy(fx.exhaust), 1);

    rig.car->InBoost = true;
    // The flame needs both nitro and throttle, so each of them is taken away once in this test.
    rig.car->CurrentAcceleration = 0;
    vfx->Update();
    EXPECT_FALSE(fx.flame->IsPlaying()) << "nitro on a lifted throttle does not burn";
    rig.car->CurrentAcceleration = 1;
    vfx->Update();
    EXPECT_TRUE(fx.flame->IsPlaying());
    rig.car->InBoost = false;
    vfx->Update();
    EXPECT_FALSE(fx.flame->IsPlaying());
    // The component stops the flame on the change from burning to not burning. Stopping it in
    // every idle frame would cut off a play started elsewhere.
    fx.flame->Play();  // someone else's play is not stopped again: the stop came once
    vfx->Update();
    EXPECT_TRUE(fx.flame->IsPlaying());

    rig.car->BackFireAction.Invoke();
    // The flash is emitted inside the call itself; no update runs in between.
    EXPECT_EQ(fx.flash->ParticleCount(), 1);
}

TEST_F(CarEffects, EngineSmokeGrowsInThreeStagesAsTheEngineWearsAndARepairClearsIt) {
    struct Case {
        float health;  // share left
        bool on[3];    // 75 %, 50 %, 25 % smoke
    };
    // The 75 % smoke gives way to the 50 % smoke, but the 25 % smoke is added to it, so at 0.2 two
    // systems are on. At exactly 0.5 the second stage already applies.
    for (const Case c : {Case{0.8f, {false, false, false}}, Case{0.7f, {true, false, false}}, Case{0.5f, {false, true, false}},
                         Case{0.2f, {false, true, true}}}) {
        SCOPED_TRACE(c.health);
        // Damage adds up, so each case starts from full health: a share of 0.7 then takes 30
        // points of damage.
        fx.engine->RestoreObject();
        fx.engine->SetDamage(100 * (1 - c.health));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fx.stage[i]->GetSceneObject()->ActiveSelf(), c.on[i]) << i;
    }
    fx.engine->RestoreObject();
    for (auto* s : fx.stage) EXPECT_FALSE(s->GetSceneObject()->ActiveSelf());
}

TEST_F(CarEffects, AStartingEngineWaitsHalfItsDelayThenPuffsEveryFrameForTheOtherHalf) {
    rig.car->OnStartEngineAction.Invoke(1.0f);
    int frames = 0, puffs = 0, firstPuffFrame = -1;
    // The 1 s delay is 60 frames: 30 silent and 30 with a puff. The last 30 of the 90 frames would
    // reveal puffs that did not stop.
    while (frames < 90) {
        const int before = fx.exhaust->ParticleCount();
        rig.harness.Step();
        ++frames;
        if (fx.exhaust->ParticleCount() > before) {
            ++puffs;
            if (firstPuffFrame < 0) firstPuffFrame = frames;
        }
    }
    EXPECT_NEAR(firstPuffFrame, 30, 1) << "half a second at 60 frames a second";
    EXPECT_NEAR(puffs, 30, 1);
}

TEST(CarEffectsSetUp, WithoutAVehicleOrOnAVehicleThatIsNotACarTheyReportAndSwitchOff) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    auto* lone = Engine::Testing::Harness::CreateObject("Lone")->AddComponent<Orvik::VehicleVFX>();
    auto* cart = Engine::Testing::Harness::CreateObject("Cart");
    // The cart stays inactive while it is put together, so the effects wake up with their parent
    // already in place.
    cart->SetActive(false);
    // A plain vehicle, not a car: enough for the general vehicle effects but not for the car's.
    cart->AddComponent<Orvik::VehicleController>();
    auto* onCart = SceneObject::Create("VFX", cart->GetTransform())->AddComponent<CarVFX>();
    cart->SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Lone] VehicleVFX without VehicleController in parent"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[VFX] VehicleVFX without VehicleController in parent"), 1);
    EXPECT_FALSE(lone->Enabled());
    EXPECT_FALSE(onCart->Enabled());
    EXPECT_TRUE(Orvik::VehicleVFX::EffectsHolder) << "the plain vehicle part of the car's effects still set up";
}

}  // namespace
