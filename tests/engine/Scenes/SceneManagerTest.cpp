/*
 * Drives scene loading and unloading through frame steps and checks the order in which scenes
 * open, wake and close. Builders registered by name create objects carrying a Probe, whose
 * lifecycle methods append "object.event" strings to a shared list. A load or unload request
 * returns an operation object at once, and the work it stands for happens in a later step, so
 * tests queue requests, step the harness, and then compare the list, the open scenes and the
 * operation's status. The harness begins with one open scene called "Test", which explains that
 * name in the expected lists.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// Shared by all probes and outside the fixture, so it outlives each test and SetUp must clear it.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The object's name is read at the moment of the event, so the object must still be readable
    // during OnDestroy.
    void Note(const char* what) { g_calls.push_back(GetSceneObject()->GetName() + "." + what); }
};

// A scene with one root object named after it, carrying a Probe, and a child with another.
SceneManager::Builder SceneWithProbe(const std::string& name) {
    // The name is captured by value because the builder is stored and runs only when a load
    // activates, after this function has returned.
    return [name](Scene) {
        SceneObject* root = SceneObject::Create(name);
        root->AddComponent<Probe>();
        SceneObject::Create(name + "/child", root->GetTransform())->AddComponent<Probe>();
    };
}

// The names follow the manager's scene index, so comparisons with this list also check the order
// of opening.
std::vector<std::string> OpenSceneNames() {
    std::vector<std::string> out;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) out.push_back(SceneManager::GetSceneAt(i).Name());
    return out;
}

class SceneManagerTest : public ::testing::Test {
protected:
    // Three scenes get build indices 0 to 2 and can be loaded by number. "Garage" and "Track" are
    // registered by name only.
    void SetUp() override {
        g_calls.clear();
        SceneManager::Register("First", SceneWithProbe("First"), 0);
        SceneManager::Register("MainMenu", SceneWithProbe("MainMenu"), 1);
        SceneManager::Register("Racing", SceneWithProbe("Racing"), 2);
        SceneManager::Register("Garage", SceneWithProbe("Garage"));
        SceneManager::Register("Track", SceneWithProbe("Track"));
    }
    Testing::Harness h;
};

TEST_F(SceneManagerTest, LoadActivatesInALaterFrameAndCompletesOnce) {
    int completions = 0;
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("MainMenu", LoadSceneMode::Additive);
    // The handler is attached before the first step, while the operation is still pending, so it
    // observes the completion itself.
    op->Completed() += [&](AsyncOperation& o) {
        ++completions;
        EXPECT_EQ(o.Status(), AsyncOperationStatus::Succeeded);
    };
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    EXPECT_TRUE(g_calls.empty());
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->GetScene().Name(), "MainMenu");
    EXPECT_EQ(op->GetScene().BuildIndex(), 1);
    // Every Awake in the scene comes before the first OnEnable, and within each phase the parent
    // precedes its child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"MainMenu.Awake", "MainMenu/child.Awake", "MainMenu.OnEnable",
                                                  "MainMenu/child.OnEnable"}));
    // Further frames would reveal a second completion event.
    h.Step(3);
    EXPECT_EQ(completions, 1);
    int late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++late; });  // already done: called at once
    EXPECT_EQ(late, 1);
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Test", "MainMenu"}));
}

TEST_F(SceneManagerTest, SingleLoadTearsDownEveryOpenSceneBeforeTheNewSceneWakes) {
    SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync("MainMenu", LoadSceneMode::Additive);
    // Both queued loads activate in this one step.
    h.Step();
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Probe>();
    // Root leaves the scene that was active when it was created. Its Probe adds nothing to the
    // list expected below, which shows that the single load neither disables nor destroys it.
    DontDestroyOnLoad(root);
    Ref<SceneObject> firstRoot(SceneObject::Find("First"));
    // A second of game time passes first, so that a restarted level clock can be told from the
    // running game clock. Clearing the list afterwards removes the set-up events.
    h.StepSeconds(1.0);
    g_calls.clear();

    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Racing", LoadSceneMode::Single);
    h.Step();
    EXPECT_TRUE(op->IsDone());
    // Teardown goes in phases across all scenes: every OnDisable, then every OnDestroy, and only
    // then the new scene's Awake calls. Finishing one scene before starting on the next would give
    // a different list.
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "First.OnDisable", "First/child.OnDisable", "MainMenu.OnDisable", "MainMenu/child.OnDisable",
                           "First.OnDestroy", "First/child.OnDestroy", "MainMenu.OnDestroy", "MainMenu/child.OnDestroy",
                           "Racing.Awake", "Racing/child.Awake", "Racing.OnEnable", "Racing/child.OnEnable"}));
    // The reference to a destroyed object tests false, unlike a plain pointer, which would dangle.
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Racing"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Racing");
    EXPECT_EQ(SceneObject::Find("Root"), root) << "persistent objects survive";
    EXPECT_EQ(root->GetScene(), SceneManager::PersistentScene());
    EXPECT_LT(Time::TimeSinceLevelLoad(), 0.05f);
    EXPECT_GT(Time::GameTime(), 0.9f);
}

TEST_F(SceneManagerTest, AdditiveLoadsActivateInRequestOrderEvenWhenTheFirstIsSlower) {
    AsyncOperationPtr garage = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    AsyncOperationPtr track = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    // Only the first request is slowed. Three steps leave both unfinished, and the fourth
    // completes both, in request order.
    garage->DelayCompletion(3);
    std::vector<std::string> done;
    garage->Completed() += [&](AsyncOperation& o) { done.push_back(o.SceneName()); };
    track->Completed() += [&](AsyncOperation& o) { done.push_back(o.SceneName()); };
    h.Step(3);
    EXPECT_TRUE(done.empty()) << "the later request waits for the earlier one";
    // A loaded scene that waits for its turn to activate reports 0.9; 1.0 is kept for a finished
    // operation.
    EXPECT_EQ(track->Progress(), 0.9f);
    h.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"Garage", "Track"}));
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Test", "Garage", "Track"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Test") << "additive loads keep the active scene";
}

TEST_F(SceneManagerTest, HeldActivationBlocksTheQueueUntilAllowed) {
    AsyncOperationPtr held = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    // The hold is set before any step, while the load can still be stopped short of activation.
    held->SetAllowSceneActivation(false);
    AsyncOperationPtr next = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    h.Step(5);
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(next->IsDone());
    EXPECT_EQ(held->Progress(), 0.9f);
    // Releasing the first operation frees the whole queue, so one step finishes both.
    held->SetAllowSceneActivation(true);
    h.Step();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(next->IsDone());
}

TEST_F(SceneManagerTest, CancelledAndFailedOperationsBuildNothingAndLetLaterOnesThrough) {
    Testing::LogCapture log;
    AsyncOperationPtr cancelled = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    AsyncOperationPtr failed = SceneManager::LoadSceneAsyncFromBuilder("Remote", SceneWithProbe("Remote"), LoadSceneMode::Additive);
    AsyncOperationPtr ok = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    // The failure is arranged in advance and takes effect when this operation's turn to activate
    // comes.
    failed->FailOnActivation("download failed");
    int cancelEvents = 0;
    cancelled->Completed() += [&](AsyncOperation& o) {
        ++cancelEvents;
        EXPECT_EQ(o.Status(), AsyncOperationStatus::Cancelled);
    };
    EXPECT_TRUE(cancelled->Cancel());
    h.Step();
    EXPECT_EQ(cancelEvents, 1);
    EXPECT_FALSE(cancelled->Cancel()) << "already ended";
    EXPECT_EQ(failed->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed->Error(), "download failed");
    EXPECT_EQ(ok->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(ok->Cancel());
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Test", "Track"}));
    // Four events are Awake and OnEnable for "Track" and for "Track/child"; the prefix test
    // matches both names. A total of four then proves that the cancelled and failed scenes woke
    // nothing.
    EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](const std::string& c) { return c.rfind("Track", 0) == 0; }), 4);
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(SceneManagerTest, BuilderExceptionFailsTheLoadAndLeavesNoHalfBuiltScene) {
    Testing::LogCapture log;
    // The builder throws after it has already created an object, so the load has something to
    // clean up.
    SceneManager::Register("Broken", [](Scene) {
        SceneObject::Create("Half")->AddComponent<Probe>();
        throw std::runtime_error("bad content");
    });
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    h.Step();
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(op->GetScene().IsValid());
    EXPECT_EQ(SceneObject::Find("Half"), nullptr);
    // The Probe on the discarded object got no Awake, and so no OnDisable or OnDestroy either.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Test"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "bad content"), 1);
}

TEST_F(SceneManagerTest, BadRequestsAreReportedAsFailedOperations) {
    Testing::LogCapture log;
    // The requests are made while this array is initialised, so the log capture has to exist
    // before it.
    const struct {
        const char* what;
        AsyncOperationPtr op;
        LogLevel level;
    } cases[] = {
        {"unknown name", SceneManager::LoadSceneAsync("Nowhere"), LogLevel::Error},
        {"unknown index", SceneManager::LoadSceneAsync(7), LogLevel::Error},
        {"unload of a closed scene", SceneManager::UnloadSceneAsync("Racing"), LogLevel::Warning},
        {"unload of the last scene", SceneManager::UnloadSceneAsync("Test"), LogLevel::Warning},
    };
    for (const auto& c : cases) {
        // No step has run yet: a request that cannot be carried out comes back already finished.
        EXPECT_TRUE(c.op->IsDone()) << c.what;
        EXPECT_EQ(c.op->Status(), AsyncOperationStatus::Failed) << c.what;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    h.Step();
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Test"}));
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneObjectsAndMovesTheActiveScene) {
    // The single load closes "Test", leaving "First" and "MainMenu" as the only open scenes.
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);  // "First" by build index
    SceneManager::LoadSceneAsync("MainMenu", LoadSceneMode::Additive);
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    g_calls.clear();
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync("First");
    // Unloading is deferred to a later frame as well, so the objects are still there when the call
    // returns.
    EXPECT_FALSE(op->IsDone());
    h.Step();
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First.OnDisable", "First/child.OnDisable", "First.OnDestroy",
                                                  "First/child.OnDestroy"}));
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"MainMenu"}));
    // The active scene was the one unloaded, so the remaining open scene takes over that role.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainMenu");
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1).Name(), "MainMenu");
    EXPECT_FALSE(SceneManager::GetSceneByName("First").IsValid());
}

TEST_F(SceneManagerTest, RequestsMadeWhileASceneWakesActivateInALaterFrame) {
    // OnEnable runs during the activation of "Menu", so this request reaches the queue while the
    // queue is being worked on.
    class Announcer : public Component {
    public:
        void OnEnable() override { SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive); }
    };
    SceneManager::Register("Menu", [](Scene) { SceneObject::Create("MenuRoot")->AddComponent<Announcer>(); });
    SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Single);
    h.Step();
    // The new request waits for the next step, although "Garage" has no delay of its own.
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Menu"}));
    h.Step();
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"Menu", "Garage"}));
}

TEST_F(SceneManagerTest, NewRootsGoToTheActiveSceneAndCanBeMoved) {
    SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    h.Step();
    Scene garage = SceneManager::GetSceneByName("Garage");
    EXPECT_TRUE(SceneManager::SetActiveScene(garage));
    // A root goes to the active scene, while an object with a parent goes to its parent's scene.
    SceneObject* car = SceneObject::Create("Car");
    SceneObject* wheel = SceneObject::Create("Wheel", car->GetTransform());
    EXPECT_EQ(car->GetScene(), garage);
    EXPECT_EQ(wheel->GetScene(), garage);

    Testing::LogCapture log;
    // Only roots can be moved, so the wheel is refused. Moving the car takes the wheel along with
    // it.
    EXPECT_FALSE(SceneManager::MoveGameObjectToScene(wheel, SceneManager::GetSceneByName("Test")));
    EXPECT_TRUE(SceneManager::MoveGameObjectToScene(car, SceneManager::GetSceneByName("Test")));
    EXPECT_EQ(wheel->GetScene().Name(), "Test");
    DontDestroyOnLoad(wheel);  // not a root: refused
    EXPECT_EQ(wheel->GetScene().Name(), "Test");
    // One warning comes from the refused move and one from the refused DontDestroyOnLoad.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // The car has left, so only the root made by the scene's own builder remains.
    EXPECT_EQ(garage.RootCount(), 1);
    SceneManager::UnloadSceneAsync(garage);
    h.Step();
    EXPECT_FALSE(garage.IsValid()) << "a kept Scene value of a closed scene reads invalid";
    // The wheel outlives the unloading of the scene it was created in, because it had moved to
    // "Test" with the car.
    EXPECT_EQ(SceneObject::Find("Wheel"), wheel);
}

TEST_F(SceneManagerTest, TemplatesInstantiatedByASceneBuilderWakeWithTheScene) {
    Templates::Register("Prop", [](SceneObject& root) { root.AddComponent<Probe>(); });
    SceneManager::Register("Props", [](Scene) {
        SceneObject::Create("Props")->AddComponent<Probe>();
        Instantiate("Prop", {1, 0, 0});
        // Adding components inside a builder wakes nothing yet, not even for an instantiated
        // template. The calls come after the builder returns.
        EXPECT_TRUE(g_calls.empty());
    });
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Props", LoadSceneMode::Additive);
    h.Step();
    // The template's object joins the same two phases as the scene's own object, in order of
    // creation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Props.Awake", "Prop.Awake", "Props.OnEnable", "Prop.OnEnable"}));
    EXPECT_EQ(SceneObject::Find("Prop")->GetScene(), op->GetScene());
}

}  // namespace
