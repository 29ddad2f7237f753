/*
 * Drives the asynchronous loading of scenes, assets and template instances through a harness that
 * advances one frame at a time, so completion can be checked to the exact frame. The fixture
 * registers two track scenes, a menu scene, a car template and a shared atlas; scene builders
 * append to one list and template instances bump a static counter, which shows what was really
 * built and in what order. Test hooks delay or fail a key and have to be set before the request
 * they are meant to affect. A plain request completes in the frame after it is made, and a delay
 * of n adds n frames.
 */
#include "engine/Addressables/Addressables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Addressables/AddressablesTestHooks.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using Engine::Addressables;
using Engine::AddressablesTestHooks;
using Engine::AsyncOperationHandle;
using Engine::LoadSceneMode;
using Engine::LogLevel;
using Engine::OperationStatus;
using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneInstance;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::Time;
using Engine::Vector3;
using Engine::Testing::LogCapture;

namespace {

// Sits on the root of the "Car" template, so the count equals the number of car instances that
// were built and woken. It is static and therefore survives from test to test until SetUp resets
// it.
struct Wakes : Engine::Component {
    static inline int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

struct AtlasAsset : Engine::ScriptableObject {};

class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wakes::awakeCount = 0;
        Engine::Templates::Register("Car", [](SceneObject& root) { root.AddComponent<Wakes>(); });
        for (const char* key : {"TrackA", "TrackB"}) {
            // The key is captured by value because the builder runs long after this loop has
            // ended. Capturing the fixture as well lets the builder record the activation in
            // built.
            Addressables::RegisterScene(key, [this, key](Engine::Scene) {
                built.push_back(key);
                SceneObject::Create(std::string(key) + "-root");
            });
        }
        SceneManager::Register("Menu", [this](Engine::Scene) { built.push_back("Menu"); }, 1);
        atlas = Engine::Resources::Add("Atlas", std::make_unique<AtlasAsset>());
        Addressables::RegisterAsset("ui-atlas", "Atlas");
    }
    // The track builders hold a pointer to this fixture, so they are unregistered before it is
    // destroyed.
    void TearDown() override {
        Addressables::UnregisterScene("TrackA");
        Addressables::UnregisterScene("TrackB");
        Addressables::UnregisterAsset("ui-atlas");
    }

    // Records each completion of a handle: the frame and the status seen.
    template <class T>
    struct Completion {
        int calls = 0;
        long frame = -1;
        OperationStatus status = OperationStatus::None;
        // The handler keeps a pointer to this object, so a Completion must stay in place and
        // outlive the last frame in which its handle can complete. Counting calls, rather than
        // setting a flag, exposes a handler that runs twice.
        void Watch(const AsyncOperationHandle<T>& handle) {
            handle.Completed() += [this](AsyncOperationHandle<T> h) {
                ++calls;
                frame = Time::FrameCount();
                status = h.Status();
            };
        }
    };

    Engine::Testing::Harness harness;
    std::vector<std::string> built;
    Engine::ScriptableObject* atlas = nullptr;
};

TEST_F(AddressablesTest, ScenesActivateInRequestOrderWithBuildScenesWhateverTheirLoadTimes) {
    // With R as the request frame, TrackA is due at R + 1 + 3 = R + 4. Menu and TrackB have no
    // delay but were requested later, so they wait for it.
    AddressablesTestHooks::DelayCompletion("TrackA", 3);
    harness.Step();
    const long requested = Time::FrameCount();
    auto a = Addressables::LoadSceneAsync("TrackA", LoadSceneMode::Additive);
    auto menu = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    auto b = Addressables::LoadSceneAsync("TrackB", LoadSceneMode::Additive);
    Completion<SceneInstance> doneA, doneB;
    doneA.Watch(a);
    doneB.Watch(b);

    harness.Step(3);
    EXPECT_TRUE(built.empty()) << "the slow first scene holds back every later one";
    EXPECT_FALSE(b.IsDone());
    harness.Step();
    // All three activate in the same frame, and Menu stands between the tracks although it was
    // requested through SceneManager: both ways of loading share one queue.
    EXPECT_EQ(built, (std::vector<std::string>{"TrackA", "Menu", "TrackB"}));
    EXPECT_EQ(doneA.calls, 1);
    EXPECT_EQ(doneA.frame, requested + 4);
    EXPECT_EQ(doneA.status, OperationStatus::Succeeded);
    EXPECT_EQ(doneB.frame, requested + 4);
    EXPECT_TRUE(menu->IsDone());
    EXPECT_EQ(a.Result().GetScene().Name(), "TrackA");
    EXPECT_TRUE(a.Result().GetScene().IsLoaded());

    harness.Step(3);
    EXPECT_EQ(doneA.calls, 1);  // once only
}

TEST_F(AddressablesTest, AssetLoadsCompleteInTheNextFrameAndLateHandlersRunAtOnce) {
    harness.Step();
    const long requested = Time::FrameCount();
    std::vector<std::string> order;
    auto slow = Addressables::LoadAssetAsync<AtlasAsset>("ui-atlas");
    // Moves the model from R + 1 to R + 3. Unlike scenes, assets don't queue, so the atlas request
    // made after it still completes first.
    AddressablesTestHooks::DelayCompletion("Car", 2);
    auto model = Addressables::LoadAssetAsync<Engine::TemplateAsset>("Car");
    auto fast = Addressables::LoadAssetAsync<Engine::Object>("ui-atlas");
    slow.Completed() += [&](AsyncOperationHandle<AtlasAsset>) { order.push_back("atlas"); };
    model.Completed() += [&](AsyncOperationHandle<Engine::TemplateAsset>) { order.push_back("model"); };
    Completion<Engine::TemplateAsset> modelDone;
    // A second handler on the same handle; both it and the one that records the order run on
    // completion.
    modelDone.Watch(model);
    fast.Completed() += [&](AsyncOperationHandle<Engine::Object>) { order.push_back("atlas as object"); };
    EXPECT_FALSE(slow.IsDone());

    harness.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"atlas", "atlas as object"}));
    EXPECT_EQ(slow.Result(), atlas);  // data assets are shared, not copied
    EXPECT_EQ(fast.Result(), atlas);
    harness.Step(2);
    EXPECT_EQ(order.back(), "model");
    ASSERT_NE(model.Result(), nullptr);
    EXPECT_EQ(model.Result()->TemplateKey(), "Car");
    EXPECT_EQ(modelDone.frame, requested + 3);

    bool ranAtOnce = false;
    // The handle is already done, so the handler runs inside this statement and no frame is
    // stepped before the check.
    slow.Completed() += [&](AsyncOperationHandle<AtlasAsset> h) { ranAtOnce = h.Status() == OperationStatus::Succeeded; };
    EXPECT_TRUE(ranAtOnce);

    // The reference is taken before the release because afterwards the handle no longer gives a
    // result. It reads as false once the object it points to is gone.
    Ref<Engine::TemplateAsset> loadedModel(model.Result());
    Addressables::Release(model);
    Addressables::Release(slow);
    EXPECT_FALSE(loadedModel) << "a template asset lives as long as its handle";
    EXPECT_TRUE(Engine::IsAlive(atlas)) << "a shared data asset outlives a handle";
    EXPECT_FALSE(slow.IsValid());
    EXPECT_EQ(slow.Result(), nullptr);
}

// Covers both sides of a release: the scene and the second instance are released while pending,
// the asset only after it has completed. The first instance is never released and shows that the
// others don't disturb it.
TEST_F(AddressablesTest, ReleasingARequestInFlightMeansItNeverCallsBackAndNothingIsMade) {
    auto instance = Addressables::InstantiateAsync("Car", Vector3::zero(), Quaternion::identity());
    AddressablesTestHooks::DelayCompletion("TrackA", 2);
    auto scene = Addressables::LoadSceneAsync("TrackA", LoadSceneMode::Additive);
    auto later = Addressables::LoadSceneAsync("TrackB", LoadSceneMode::Additive);
    auto asset = Addressables::LoadAssetAsync<AtlasAsset>("ui-atlas");
    Completion<SceneObject> instanceDone;
    Completion<SceneInstance> sceneDone;
    Completion<AtlasAsset> assetDone;
    instanceDone.Watch(instance);
    sceneDone.Watch(scene);
    assetDone.Watch(asset);
    // Copied before completion, so it can only report done later if it refers to the same request
    // as the original.
    const auto copy = instance;

    harness.Step();  // still loading: the scene is delayed, the others complete only in this frame's pass
    Addressables::Release(scene);
    Addressables::Release(asset);
    EXPECT_FALSE(scene.IsValid());

    auto second = Addressables::InstantiateAsync("Car", Vector3::zero(), Quaternion::identity());
    // Released in the same frame as the request, before any step could build it, so only the first
    // car adds to awakeCount.
    Addressables::ReleaseInstance(second);
    // TrackA was due two frames from here; four frames run past that point, so a callback that
    // still came would be counted.
    harness.Step(4);

    EXPECT_EQ(sceneDone.calls, 0);
    EXPECT_EQ(assetDone.calls, 1) << "it had completed before the release";
    EXPECT_EQ(instanceDone.calls, 1);
    EXPECT_EQ(Wakes::awakeCount, 1) << "the cancelled instantiation never built its template";
    EXPECT_FALSE(SceneManager::GetSceneByName("TrackA").IsValid());
    EXPECT_EQ(built, (std::vector<std::string>{"TrackB"})) << "a cancelled scene does not hold back the queue";
    EXPECT_TRUE(copy.IsDone()) << "copies share one request";
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(Addressables::PendingCount(), 0);
}

// Runs a table of failures through one set of checks: a single callback, a Failed status, an empty
// result and an error line with the key. A new kind of failure needs only a new row.
TEST_F(AddressablesTest, EveryKindOfFailureCompletesFailedWithAnErrorLineNamingTheKey) {
    struct Case {
        const char* what;
        std::function<void(int&, OperationStatus&, bool&)> start;  // sets calls, status, result-is-empty
        const char* key;
    };
    // Generic because the rows produce handles of different types. It captures references to
    // locals of the loop below, so a request has to complete before its iteration ends.
    auto watch = [](auto handle, int& calls, OperationStatus& status, bool& empty) {
        handle.Completed() += [&calls, &status, &empty](decltype(handle) h) {
            ++calls;
            status = h.Status();
            // A scene result is a value and counts as empty when its scene is invalid; the other
            // results are pointers and are compared with null. The branch is chosen at compile
            // time because neither test compiles for the other kind.
            if constexpr (std::is_same_v<decltype(h.Result()), SceneInstance>) {
                empty = !h.Result().GetScene().IsValid();
            } else {
                empty = h.Result() == nullptr;
            }
        };
    };
    const std::vector<Case> cases = {
        {"unknown scene", [&](int& c, OperationStatus& s, bool& e) { watch(Addressables::LoadSceneAsync("Nowhere"), c, s, e); }, "Nowhere"},
        {"failing scene", [&](int& c, OperationStatus& s, bool& e) {
             AddressablesTestHooks::FailKey("TrackA", "corrupt bundle");
             watch(Addressables::LoadSceneAsync("TrackA", LoadSceneMode::Additive), c, s, e);
         }, "TrackA"},
        {"unknown asset", [&](int& c, OperationStatus& s, bool& e) { watch(Addressables::LoadAssetAsync<AtlasAsset>("NoAsset"), c, s, e); }, "NoAsset"},
        {"asset of another type", [&](int& c, OperationStatus& s, bool& e) { watch(Addressables::LoadAssetAsync<SceneObject>("ui-atlas"), c, s, e); }, "ui-atlas"},
        {"failing asset", [&](int& c, OperationStatus& s, bool& e) {
             AddressablesTestHooks::FailKey("ui-atlas");
             watch(Addressables::LoadAssetAsync<AtlasAsset>("ui-atlas"), c, s, e);
         }, "ui-atlas"},
        {"unknown template", [&](int& c, OperationStatus& s, bool& e) {
             watch(Addressables::InstantiateAsync("NoModel", Vector3::zero(), Quaternion::identity()), c, s, e);
         }, "NoModel"},
        {"parent gone", [&](int& c, OperationStatus& s, bool& e) {
             // Destroyed at the end of the next frame, before the delayed instantiation is due.
             AddressablesTestHooks::DelayCompletion("Car", 1);
             SceneObject* holder = harness.CreateObject("Holder");
             watch(Addressables::InstantiateAsync("Car", Vector3::zero(), Quaternion::identity(), holder->GetTransform()), c, s, e);
             // The one-frame delay makes the car due in the second frame, while the parent is gone
             // at the end of the first. Without the delay the instantiation would complete while
             // its parent still existed.
             Engine::Destroy(holder);
         }, "Car"},
        {"failing instantiation", [&](int& c, OperationStatus& s, bool& e) {
             AddressablesTestHooks::FailKey("Car");
             watch(Addressables::InstantiateAsync("Car", Vector3::zero(), Quaternion::identity()), c, s, e);
         }, "Car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the hooks of the previous row; otherwise the delay on "Car" from the row with the
        // lost parent would carry over into the next one.
        AddressablesTestHooks::Clear();
        int calls = 0;
        OperationStatus status = OperationStatus::None;
        bool empty = false;
        // Capturing starts before the request, so an error logged at the call itself counts as
        // well as one logged at completion.
        LogCapture log;
        c.start(calls, status, empty);
        harness.Step(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(status, OperationStatus::Failed);
        EXPECT_TRUE(empty);
        // The search text includes the quotes, for example "Nowhere" failed with the key in
        // quotes. More than one such line is accepted.
        EXPECT_GE(log.Count(LogLevel::Error, std::string("\"") + c.key + "\" failed"), 1);
    }
    // Checked after the loop, so it covers all the rows: no failure built a car or a scene on its
    // way.
    EXPECT_EQ(Wakes::awakeCount, 0);
    EXPECT_TRUE(built.empty());
}

TEST_F(AddressablesTest, DownloadBytesAreKnownFromTheRequestOn) {
    AddressablesTestHooks::SetDownloadBytes("TrackB", 5'000'000);
    auto remote = Addressables::LoadSceneAsync("TrackB", LoadSceneMode::Additive);
    auto local = Addressables::LoadAssetAsync<AtlasAsset>("ui-atlas");
    // Read before any frame has run: the total is there at once, while the downloaded count is
    // still 0 and reaches the total when the load is done.
    EXPECT_EQ(remote.GetDownloadStatus().TotalBytes, 5'000'000);
    EXPECT_EQ(remote.GetDownloadStatus().DownloadedBytes, 0);
    // No size was set for this key, so there is nothing to download and the total is 0.
    EXPECT_EQ(local.GetDownloadStatus().TotalBytes, 0);
    harness.Step();
    EXPECT_TRUE(remote.IsDone());
    EXPECT_EQ(remote.GetDownloadStatus().DownloadedBytes, 5'000'000);
}

TEST_F(AddressablesTest, ReleasingAnInstanceDestroysItByObjectOrByHandle) {
    SceneObject* holder = harness.CreateObject("Holder");
    holder->GetTransform()->SetPosition(Vector3(10, 0, 0));
    auto byObject = Addressables::InstantiateAsync(Engine::AssetReference("Car"), Vector3(1, 2, 3),
                                                   Quaternion::identity(), holder->GetTransform());
    auto byHandle = Addressables::InstantiateAsync("Car", Vector3::zero(), Quaternion::identity());
    harness.Step();
    ASSERT_EQ(byObject.Status(), OperationStatus::Succeeded);
    SceneObject* car = byObject.Result();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->ParentObject(), holder);
    // The position is in world space: under a holder at x = 10 the car still stands at x = 1,
    // where a local position would have put it at 11.
    EXPECT_NEAR(car->GetTransform()->Position().x, 1.0f, 1e-5f);
    EXPECT_EQ(Wakes::awakeCount, 2);

    Ref<SceneObject> first(car);
    Ref<SceneObject> second(byHandle.Result());
    // Releasing by object also ends the request that made it, which is why byObject is no longer
    // valid below.
    EXPECT_TRUE(Addressables::ReleaseInstance(car));
    Addressables::Release(byHandle);
    harness.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(byObject.IsValid());
    EXPECT_TRUE(Engine::IsAlive(holder));

    LogCapture log;
    // The holder was not made by InstantiateAsync, so the call refuses it: it returns false, warns
    // once with the object's name and leaves it alive, even after another frame.
    EXPECT_FALSE(Addressables::ReleaseInstance(holder));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Holder"), 1);
    harness.Step();
    EXPECT_TRUE(Engine::IsAlive(holder));
}

TEST_F(AddressablesTest, ASceneHeldFromActivationCompletesWhenLoadedAndActivatesOnRequest) {
    // The last argument turns off activation on load. The handle then completes without a valid
    // scene, and the scene keeps its place at the head of the queue.
    auto held = Addressables::LoadSceneAsync("TrackA", LoadSceneMode::Additive, false);
    auto menu = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    harness.Step(2);
    EXPECT_TRUE(held.IsDone());
    EXPECT_FALSE(held.Result().GetScene().IsValid());
    EXPECT_TRUE(built.empty()) << "later loads wait for the held scene";

    // Activation takes effect in the next frame, and Menu, which was only waiting its turn,
    // follows in that same frame.
    held.Result().ActivateAsync();
    harness.Step();
    EXPECT_EQ(built, (std::vector<std::string>{"TrackA", "Menu"}));
    EXPECT_EQ(held.Result().GetScene().Name(), "TrackA");
}

}  // namespace
