/*
 * Drives the asynchronous loading helpers frame by frame and checks in which frame each request,
 * callback and release happens. Scenes and one model template are registered under test keys, and
 * hooks delay or fail a key or give it a download size. The first tests follow rounds of additive
 * scene loading, the later ones the life of a loaded model, from request through callback to a
 * release in two steps. Since nothing advances without a harness step, the number of steps between
 * two expectations is part of what is tested.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Addressables/Addressables.h"
#include "engine/Addressables/AddressablesTestHooks.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/AddressableLoadWrapper.h"
#include "korvanta/Core/AdditiveSceneLoader.h"
#include "korvanta/Core/CarInstantiateHelper.h"
#include "korvanta/Helper/AddressableInstantiateHelper.h"
#include "korvanta/Helper/AddressableLoadToMemoryHelper.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace {

using namespace Korvanta;

// Keys of this file only: the addressable registry outlives a harness.
constexpr const char* SceneA = "LoadingTest_A";
constexpr const char* SceneB = "LoadingTest_B";
// Registered as a template and also used as the key of the asset references, so both must be the
// same text.
constexpr const char* Model = "LoadingTest_Model";

// Records what the loader reports. The names must be filled in before Init, which is why
// MakeLoader sets them right after creating the component.
struct TestLoader : AdditiveSceneLoader {
    std::vector<std::string> names;
    int loadedCalls = 0;
    bool bothOpenWhenLoaded = false;
    std::vector<std::string> failed;

    void InitSceneNames() override { sceneNames = names; }
    void OnAdditiveScenesLoaded() override {
        ++loadedCalls;
        // Looked up inside the callback, because by the end of the test both scenes would be open
        // even if the report had come too early.
        bothOpenWhenLoaded = Engine::SceneManager::GetSceneByName(SceneA).IsLoaded() &&
                             Engine::SceneManager::GetSceneByName(SceneB).IsLoaded();
    }
    void OnAdditiveSceneLoadFailed(const std::string& sceneName) override {
        failed.push_back(sceneName);
        // The base version still runs after the recording, so overriding this does not replace the
        // normal handling of a failure.
        AdditiveSceneLoader::OnAdditiveSceneLoadFailed(sceneName);
    }
};

// Marks what the model template made.
struct ModelMarker : Engine::Component {};

// Runs a test's action from inside a frame (in Update), once.
struct InFrame : Engine::Component {
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it is called, so it cannot run again in a later frame,
        // and an action that sets a new one does not lose it.
        if (action) std::exchange(action, nullptr)();
    }
};

class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds the opening function for a scene: it creates one object named after the key, such
        // as LoadingTest_ARoot.
        auto root = [](const char* name) {
            return [name](Engine::Scene) { Engine::SceneObject::Create(std::string(name) + "Root"); };
        };
        Engine::Addressables::RegisterScene(SceneA, root(SceneA));
        Engine::Addressables::RegisterScene(SceneB, root(SceneB));
        Engine::Templates::Register(Model, [](Engine::SceneObject& o) { o.AddComponent<ModelMarker>(); });
        Engine::SceneObject* runner = Engine::Testing::Harness::CreateObject("Runner");
        runner->AddComponent<Helper::CoroutineHelper>()->Init();
        inFrame = runner->AddComponent<InFrame>();
        spawnPoint = Engine::Testing::Harness::CreateObject("SpawnPoint")->GetTransform();
        // Away from the origin, so a model that ignored the spawn point would fail the position
        // check.
        spawnPoint->SetPosition({3, 0, 7});
    }

    TestLoader* MakeLoader(std::vector<std::string> names) {
        auto* loader = Engine::Testing::Harness::CreateObject("Loader")->AddComponent<TestLoader>();
        loader->names = std::move(names);
        return loader;
    }

    // Counts live instances by their marker, whichever helper made them.
    static int ModelsAlive() { return static_cast<int>(Engine::FindObjectsOfType<ModelMarker>().size()); }

    // Declared before the log capture, so it is built first and destroyed last. The pointers below
    // refer to objects in its world and own nothing.
    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture log;
    InFrame* inFrame = nullptr;
    Engine::Transform* spawnPoint = nullptr;
};

TEST_F(Loading, TwoScenesAreRequestedTogetherOneFrameAfterInitAndReportedOnceAfterTheLast) {
    // Holding back the first scene makes the second arrive earlier, so the report has to wait for
    // the last arrival and not for the last name in the list.
    Engine::AddressablesTestHooks::DelayCompletion(SceneA, 3);
    TestLoader* loader = MakeLoader({SceneA, SceneB});
    loader->Init();
    EXPECT_EQ(Engine::SceneManager::PendingOperationCount(), 0) << "nothing is requested in the Init frame";
    harness.Step();
    EXPECT_EQ(Engine::SceneManager::PendingOperationCount(), 2) << "both are requested in the next frame";

    for (int i = 0; i < 10 && loader->loadedCalls == 0; ++i) harness.Step();
    // The loop stops at the first report; the extra frames would reveal a second one.
    harness.Step(5);
    EXPECT_EQ(loader->loadedCalls, 1);
    EXPECT_TRUE(loader->bothOpenWhenLoaded);
    EXPECT_EQ(loader->SceneLoadCount(), 2);
}

// The report is tied to a scene arriving, so with no scenes it never comes. Code that waits for it
// must not use an empty list.
TEST_F(Loading, AnEmptyListNeverReportsAndRequestsNothing) {
    TestLoader* loader = MakeLoader({});
    loader->Init();
    harness.Step(5);
    EXPECT_EQ(loader->loadedCalls, 0);
    EXPECT_EQ(Engine::SceneManager::PendingOperationCount(), 0);
}

TEST_F(Loading, AFailedSceneIsReportedAndTheRoundNeverCompletes) {
    Engine::AddressablesTestHooks::FailKey(SceneB, "no such bundle");
    TestLoader* loader = MakeLoader({SceneA, SceneB});
    loader->Init();
    harness.Step(5);
    EXPECT_EQ(loader->loadedCalls, 0);
    EXPECT_EQ(loader->failed, std::vector<std::string>{SceneB});
    EXPECT_GE(log.Count(Engine::LogLevel::Error, SceneB), 1);
    // The scene that did arrive stays open; a failed round is not rolled back.
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName(SceneA).IsLoaded());
}

TEST_F(Loading, ASecondInitForgetsTheRoundStillInFlight) {
    // The delay keeps the first round from finishing before the second Init.
    Engine::AddressablesTestHooks::DelayCompletion(SceneA, 2);
    TestLoader* loader = MakeLoader({SceneA, SceneB});
    loader->Init();
    harness.Step();  // the first round's requests are in flight
    ASSERT_EQ(Engine::SceneManager::PendingOperationCount(), 2);
    loader->Init();
    harness.Step(15);
    // Counting the first round's arrivals would report before the second round's scenes are in,
    // and then once more for each of them.
    EXPECT_EQ(loader->loadedCalls, 1);
    // Two rounds asked for two scenes each, yet the count is 2 and not 4: arrivals of the
    // forgotten round are not added.
    EXPECT_EQ(loader->SceneLoadCount(), 2);
}

TEST_F(Loading, ReleasingBeforeTheModelLoadedMakesNothingAndFreesTheLoadNextFrame) {
    int callbacks = 0;
    Helper::AddressableInstantiateHelper helper(Engine::AssetReference(Model), spawnPoint,
                                                [&](Engine::AsyncOperationHandle<Engine::SceneObject>) { ++callbacks; });
    // A copy of the handle shares the state of the load, so it turns invalid once the helper has
    // released it.
    auto load = helper.handleLoad;
    ASSERT_TRUE(load.IsValid());
    helper.ReleaseInstance();
    EXPECT_TRUE(helper.released);
    EXPECT_TRUE(load.IsValid()) << "the load is released a frame later";
    harness.Step();
    EXPECT_FALSE(load.IsValid());
    // Leaves time for a late completion, which must neither call back nor create a model.
    harness.Step(5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(ModelsAlive(), 0);
}

TEST_F(Loading, ReleasingAnInstanceRemovesItThatFrameAndTheLoadTheNext) {
    // This reference becomes false once the object is destroyed, which is how the removal is seen
    // below.
    Engine::Ref<Engine::SceneObject> instance;
    Helper::AddressableInstantiateHelper helper(Engine::AssetReference(Model), spawnPoint,
                                                [&](Engine::AsyncOperationHandle<Engine::SceneObject> h) { instance = h.Result(); });
    for (int i = 0; i < 10 && !instance; ++i) harness.Step();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetTransform()->Position(), spawnPoint->Position());
    // The spawn point only gives the position. The model is not attached to it and will not follow
    // it.
    EXPECT_EQ(instance->GetTransform()->Parent(), nullptr);

    auto load = helper.handleLoad;
    // Released from inside an Update, as game code would do it. Called between steps, the release
    // would fall before the next frame and the two stages could not be told apart.
    inFrame->action = [&] { helper.ReleaseInstance(); };
    harness.Step();
    EXPECT_FALSE(instance) << "the instance goes in the frame of the release";
    EXPECT_TRUE(load.IsValid());
    harness.Step();
    EXPECT_FALSE(load.IsValid()) << "the load goes one frame later";
}

TEST_F(Loading, ACarSpawnCallsBeforeThenAfterWithTheInstanceAndSkipsAMissingOne) {
    VehicleDatabaseSO vehicle;
    vehicle.LoadEditorValues({{"assetReference", Model}});
    struct Case {
        bool before;
        bool after;
        std::vector<std::string> expected;
    };
    // The callback left out stays an empty function, which the helper must skip. A case with
    // neither is absent, since nothing would then hand over the instance to check.
    const Case cases[] = {
        {true, true, {"before", "after"}}, {true, false, {"before"}}, {false, true, {"after"}}};
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        Engine::SceneObject* seenBefore = nullptr;
        Engine::SceneObject* seenAfter = nullptr;
        CarInstantiateHelper::InstanceCallback before, after;
        if (c.before) before = [&](Engine::SceneObject* o) { calls.push_back("before"); seenBefore = o; };
        if (c.after) after = [&](Engine::SceneObject* o) { calls.push_back("after"); seenAfter = o; };
        CarInstantiateHelper car(vehicle, spawnPoint, before, after);
        for (int i = 0; i < 10 && calls.size() < c.expected.size(); ++i) harness.Step();
        EXPECT_EQ(calls, c.expected);
        // Takes the instance from whichever callback ran.
        Engine::SceneObject* instance = seenBefore ? seenBefore : seenAfter;
        ASSERT_NE(instance, nullptr);
        EXPECT_NE(instance->GetComponent<ModelMarker>(), nullptr);
        if (c.before && c.after) {
            EXPECT_EQ(seenBefore, seenAfter);
        }
        car.ReleaseInstance();
        // Two frames cover both stages of the release, so the next case starts with no model left.
        harness.Step(2);
        EXPECT_EQ(ModelsAlive(), 0);
    }
}

TEST_F(Loading, OnlyOperationsThatMustDownloadAreReportedAsRemote) {
    std::vector<AddressableLoadWrapper::RemoteOperation> reported;
    // The hook is static and captures a local list by reference, so it has to be emptied before
    // the list goes out of scope.
    AddressableLoadWrapper::OnRemoteOperation = [&](const AddressableLoadWrapper::RemoteOperation& op) { reported.push_back(op); };
    AddressableLoadWrapper::LoadAssetAsync<Engine::TemplateAsset>(Model);
    AddressableLoadWrapper::LoadSceneAsync(SceneA, Engine::LoadSceneMode::Additive, true, 100);
    EXPECT_TRUE(reported.empty());

    // The earlier loads had no download size and were not reported. With 4096 bytes still to
    // fetch, the same kind of scene request counts as remote.
    Engine::AddressablesTestHooks::SetDownloadBytes(SceneB, 4096);
    auto remote = AddressableLoadWrapper::LoadSceneAsync(SceneB, Engine::LoadSceneMode::Additive, true, 100);
    EXPECT_TRUE(AddressableLoadWrapper::IsOperationRemote(remote));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].key, SceneB);
    EXPECT_EQ(reported[0].download.TotalBytes, 4096);
    AddressableLoadWrapper::OnRemoteOperation = nullptr;
}

TEST_F(Loading, AnAssetLoadedIntoMemoryIsHandedOverAndReleasedAFrameAfterTheRelease) {
    int loaded = 0;
    Helper::AddressableLoadToMemoryHelper<Engine::TemplateAsset> helper(
        Engine::AssetReference(Model), [&](Engine::AsyncOperationHandle<Engine::TemplateAsset> h) {
            ++loaded;
            EXPECT_EQ(h.Result()->TemplateKey(), Model);
        });
    harness.Step(2);
    EXPECT_EQ(loaded, 1);
    auto handle = helper.handle;
    // Same timing as for an instance: the handle outlives the frame of the release and is freed in
    // the next.
    inFrame->action = [&] { helper.ReleaseInstance(); };
    harness.Step();
    EXPECT_TRUE(handle.IsValid());
    harness.Step();
    EXPECT_FALSE(handle.IsValid());
}

}  // namespace
