/*
 * Checks that one Counter at a time is the shared instance, and that the place becomes free when
 * its object is destroyed. Harness steps come before the checks that depend on a removal.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "orvik/Utils/Singleton.h"

namespace {

class Counter : public Orvik::Singleton<Counter> {
public:
    int awoken = 0;

protected:
    // Counts the calls, so a repeated awake of the first instance would show as 2.
    void AwakeSingleton() override { ++awoken; }
};

class SingletonTest : public ::testing::Test {
protected:
    Engine::Testing::Harness h;
};

TEST_F(SingletonTest, ASecondInstanceRemovesItselfAndTheFirstStays) {
    auto* first = Engine::SceneObject::Create("First")->AddComponent<Counter>();
    auto* secondObject = Engine::SceneObject::Create("Second");
    auto* second = secondObject->AddComponent<Counter>();
    h.Step();
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(first->awoken, 1);
    EXPECT_EQ(secondObject->GetComponent<Counter>(), nullptr);
    // The duplicate takes away its component and leaves the object that held it.
    EXPECT_TRUE(secondObject->IsAlive());
    (void)second;
}

TEST_F(SingletonTest, TheInstanceIsAbsentOnceItsObjectIsDestroyedAndANewOneTakesOver) {
    auto* object = Engine::SceneObject::Create("First");
    object->AddComponent<Counter>();
    Engine::Destroy(object);
    h.Step();
    EXPECT_EQ(Counter::Instance(), nullptr);
    auto* next = Engine::SceneObject::Create("Next")->AddComponent<Counter>();
    // No step is needed here: the new component is already the instance.
    EXPECT_EQ(Counter::Instance(), next);
}

}  // namespace
