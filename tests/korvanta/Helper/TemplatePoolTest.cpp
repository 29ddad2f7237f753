/*
 * Exercises pools that are created on demand per template name and reused by later requests. A
 * template is registered, CreateTemplatePool finds or makes its pool, and Spawn and Despawn move
 * instances between active use and the parked set. The notification type decides whether
 * components hear about this, and the scene name matters only when a pool is first made. Parked
 * instances keep their identity, so pointers can be compared.
 */
#include <gtest/gtest.h>

#include "engine/Objects/Pool.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Helper/TemplatePoolExtensions.h"

namespace {

using Engine::Pool;
using Engine::PoolNotificationType;
using Engine::Testing::Harness;
using Korvanta::Helper::TemplatePoolExtensions;

// Counts the calls it receives, so a test can tell whether the pool's notification reached the
// component and how often.
struct Counter : Engine::Component, Engine::IPoolable {
    int spawned = 0, despawned = 0;
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
};

void RegisterButton() {
    Engine::Templates::Register("Button", [](Engine::SceneObject& root) {
        // The counter sits on a child, not on the root, so a notification sent only to the root's
        // own components would leave it at 0.
        Engine::SceneObject::Create("Label", root.GetTransform())->AddComponent<Counter>();
    });
}

TEST(TemplatePool, SecondRequestReturnsTheSamePoolWithOnlyItsNotificationChanged) {
    Harness h;
    RegisterButton();
    Pool* pool = TemplatePoolExtensions::CreateTemplatePool("Button", PoolNotificationType::None, "");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetSceneObject()->GetName(), "Pool (Button)");
    EXPECT_EQ(pool->GetSceneObject()->GetScene(), Engine::SceneManager::GetActiveScene());
    // This round trip runs with the None type and leaves one parked instance, both of which the
    // checks after the second request build on.
    Engine::SceneObject* parked = pool->Spawn();
    pool->Despawn(parked);

    // The scene is made before the second request, so the pool could be moved there and staying in
    // "Test" means something.
    Engine::SceneManager::CreateScene("Menu");
    Pool* again = TemplatePoolExtensions::CreateTemplatePool("Button", PoolNotificationType::Interface, "Menu");
    EXPECT_EQ(again, pool);
    EXPECT_EQ(again->NotificationType(), PoolNotificationType::Interface);
    EXPECT_EQ(again->GetSceneObject()->GetScene().Name(), "Test");  // not moved by the second request
    EXPECT_EQ(again->ParkedCount(), 1);                             // nor emptied

    // Reuse: the parked instance comes back, and the notification now reaches its components.
    Engine::SceneObject* reused = again->Spawn();
    EXPECT_EQ(reused, parked);
    EXPECT_TRUE(reused->ActiveSelf());
    // Exactly 1, although this is the second spawn: the first one ran with notifications off.
    EXPECT_EQ(reused->GetComponentInChildren<Counter>()->spawned, 1);
    again->Despawn(reused);
    // Despawn has deactivated the object, so the search must include inactive ones to find the
    // child.
    EXPECT_EQ(reused->GetComponentInChildren<Counter>(true)->despawned, 1);
    EXPECT_FALSE(reused->ActiveSelf());
}

TEST(TemplatePool, PoolGoesToTheNamedSceneOrStaysWithAnErrorWhenItIsNotLoaded) {
    Harness h;
    RegisterButton();
    // A second template name is needed because "Button" already has a pool, and a new request for
    // it would ignore the scene.
    Engine::Templates::Register("Card", [](Engine::SceneObject&) {});
    Engine::SceneManager::CreateScene("Menu");

    Pool* inMenu = TemplatePoolExtensions::CreateTemplatePool("Button", PoolNotificationType::None, "Menu");
    EXPECT_EQ(inMenu->GetSceneObject()->GetScene().Name(), "Menu");

    Engine::Testing::LogCapture log;
    Pool* stray = TemplatePoolExtensions::CreateTemplatePool("Card", PoolNotificationType::None, "Garage");
    // The pool is still made when its scene is not loaded; the error is only reported.
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->GetSceneObject()->GetScene(), Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Yüklenmemis scenede pool oluşturmaya çalıştın"), 1);

    // A pool destroyed with its scene is no longer found: the next request makes a new one.
    Engine::Destroy(inMenu->GetSceneObject());
    // Destruction takes effect at the end of the frame, so without this step the old pool could
    // still be found.
    h.Step();
    Pool* fresh = TemplatePoolExtensions::CreateTemplatePool("Button", PoolNotificationType::None, "");
    EXPECT_NE(fresh, nullptr);
    // Compared through Find and not with the old pointer, because a new object may get the address
    // of a freed one.
    EXPECT_EQ(Pool::Find("Button"), fresh);
}

TEST(TemplatePool, ForeignObjectsAreRefusedOnDespawn) {
    Harness h;
    RegisterButton();
    Pool* pool = TemplatePoolExtensions::CreateTemplatePool("Button", PoolNotificationType::None, "");
    Engine::SceneObject* stranger = Harness::CreateObject("Stranger");
    Engine::Testing::LogCapture log;
    pool->Despawn(stranger);
    pool->Despawn(nullptr);
    // One error for the object the pool did not make and one for null. Neither may be parked, or a
    // later Spawn could hand it out.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(pool->ParkedCount(), 0);
}

}  // namespace
