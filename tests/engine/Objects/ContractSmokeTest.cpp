/*
 * Two quick checks of basic engine promises: events let go of destroyed targets, and positive yaw
 * turns right.
 */
#include <gtest/gtest.h>

#include "engine/Core/Event.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/Ref.h"

namespace {

struct Target : Engine::Object {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(ContractSmoke, EventDropsHandlersOfDestroyedTargets) {
    Engine::Event<void()> ev;
    auto* t = new Target();
    Engine::Ref<Target> ref(t);
    ev += Engine::Delegate<void()>(t, &Target::Hit);
    ev.Invoke();
    EXPECT_EQ(t->calls, 1);
    delete t;
    EXPECT_FALSE(ref);
    // Nobody unsubscribed the handler. Invoke must not call into the deleted target.
    ev.Invoke();
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(ContractSmoke, PositiveYawTurnsForwardToRight) {
    // A 90 degree yaw takes (0, 0, 1) to (1, 0, 0).
    Engine::Vector3 v = Engine::Quaternion::Euler(0, 90, 0) * Engine::Vector3::forward();
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

}  // namespace
