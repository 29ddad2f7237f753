/*
 * Pins down when components get their lifecycle callbacks and in which order. Recorder and Quiet
 * append the callbacks they receive to one shared list, which the tests compare with an expected
 * sequence. Waking happens inside Instantiate, AddComponent or SetActive, whereas Start, the
 * update callbacks and destruction need a Harness step. Many tests clear the list halfway, so that
 * only the callbacks of the next action are compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// Shared by the recording components of a test. It is global, so it has to be cleared before each
// test, and the order of its entries is what the tests assert.
std::vector<std::string> g_calls;

// Writes "<object>.<callback>" for every lifecycle callback it gets.
class Recorder : public Component {
public:
    // A label tells apart two recorders on the same object. Without one, the object's name is
    // looked up at the time of the call.
    explicit Recorder(std::string label = {}) : _label(std::move(label)) {}
    // The call is noted before the hook runs, so Awake is on record even if the hook throws or
    // deactivates the object.
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void(Recorder&)> onAwake;

private:
    void Note(const char* what) {
        g_calls.push_back((_label.empty() ? GetSceneObject()->GetName() : _label) + "." + what);
    }
    std::string _label;
};

// Only the callbacks a test asks for, so the per-frame ones do not flood the record.
class Quiet : public Component {
public:
    void Awake() override { g_calls.push_back(GetSceneObject()->GetName() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(GetSceneObject()->GetName() + ".OnEnable"); }
    void Start() override { g_calls.push_back(GetSceneObject()->GetName() + ".Start"); }
    void OnDisable() override { g_calls.push_back(GetSceneObject()->GetName() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(GetSceneObject()->GetName() + ".OnDestroy"); }
};

// The harness is a member, so it is constructed before SetUp runs and is rebuilt for each test.
// SetUp then discards entries left over from earlier.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Testing::Harness h;
};

TEST_F(LifecycleTest, TemplateWakesWholeHierarchyDepthFirstAwakeBeforeOnEnable) {
    Templates::Register("Car", [](SceneObject& root) {
        root.AddComponent<Quiet>();
        SceneObject* body = SceneObject::Create("Body", root.GetTransform());
        body->AddComponent<Quiet>();
        SceneObject* wheel = SceneObject::Create("Wheel", body->GetTransform());
        wheel->AddComponent<Quiet>()->SetEnabled(false);  // awoken, but no OnEnable
        SceneObject::Create("Light", root.GetTransform())->AddComponent<Quiet>();
        // Nothing may run while the hierarchy is incomplete.
        EXPECT_TRUE(g_calls.empty());
    });
    SceneObject* car = Instantiate("Car", {1, 2, 3});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetTransform()->Position(), Vector3(1, 2, 3));
    // Wheel comes before Light because Body's subtree is finished before Body's sibling is
    // visited. The Awake pass covers the whole hierarchy before the first OnEnable, so an OnEnable
    // may rely on its relatives being awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Car.Awake", "Body.Awake", "Wheel.Awake", "Light.Awake",
                                                  "Car.OnEnable", "Body.OnEnable", "Light.OnEnable"}));
    g_calls.clear();
    h.Step();
    // Start waits for the first step and leaves out Wheel, whose component is still disabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Car.Start", "Body.Start", "Light.Start"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedInAwakeGetsNoOnEnableNorStartUntilActivated) {
    SceneObject* o = nullptr;
    Templates::Register("Pickup", [&](SceneObject& root) {
        o = &root;
        // The object goes inactive between its Awake and the moment OnEnable would be due, so both
        // OnEnable and Start must be held back.
        root.AddComponent<Recorder>()->onAwake = [](Recorder& r) { r.GetSceneObject()->SetActive(false); };
    });
    Instantiate("Pickup");
    h.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Pickup.Awake"}));
    g_calls.clear();
    o->SetActive(true);
    h.Step();
    // Awake is not repeated; OnEnable at once, Start before the first FixedUpdate/Update.
    ASSERT_GE(g_calls.size(), 3u);
    // Only the first entries are compared, since Recorder also notes the per-frame callbacks that
    // follow in the same step.
    EXPECT_EQ(g_calls[0], "Pickup.OnEnable");
    EXPECT_EQ(g_calls[1], "Pickup.Start");
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivated) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child", parent->GetTransform());
    // The child is active itself but sits under an inactive parent, so adding a component does not
    // wake it.
    child->AddComponent<Quiet>();
    EXPECT_FALSE(child->ActiveInHierarchy());
    h.Step();
    EXPECT_TRUE(g_calls.empty());
    // Activating the parent wakes the child's component inside this call, with no step needed.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, AddComponentOnLiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* o = SceneObject::Create("Live");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Live.Awake", "Live.OnEnable"}));
    g_calls.clear();
    // Fixing the frame length makes the number of FixedUpdate calls predictable. Without that, the
    // exact list below could not be compared.
    h.SetFrameDelta(0.02);  // one fixed step per frame
    h.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Live.Start", "Live.FixedUpdate", "Live.Update", "Live.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndEnableCallBackOnlyOnChange) {
    SceneObject* o = SceneObject::Create("O");
    Quiet* q = o->AddComponent<Quiet>();
    g_calls.clear();
    q->SetEnabled(false);
    q->SetEnabled(false);
    q->SetEnabled(true);
    o->SetActive(false);
    q->SetEnabled(false);  // inactive object: no callback
    q->SetEnabled(true);
    o->SetActive(true);
    // Of the seven calls, four change the effective state. Disabling, enabling, deactivating and
    // reactivating each give one entry, while the repeated disable and the toggling on the
    // inactive object give none.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"O.OnDisable", "O.OnEnable", "O.OnDisable", "O.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameThenRefsReadNull) {
    SceneObject* o = SceneObject::Create("Crate");
    SceneObject* child = SceneObject::Create("Lid", o->GetTransform());
    child->AddComponent<Quiet>();
    // The refs cover the object, a component on its child and its own transform, to show that the
    // whole hierarchy is gone and not just the object passed to Destroy.
    Ref<SceneObject> ref(o);
    Ref<Quiet> childRef(child->GetComponent<Quiet>());
    Ref<Transform> transformRef(o->GetTransform());
    g_calls.clear();

    // Destroyed from an Update: still there for the rest of the frame.
    class Killer : public Component {
    public:
        Ref<SceneObject> target;
        bool sawAliveAfter = false;
        void Update() override {
            // Once the target is gone the ref reads null, so later updates do nothing.
            if (!target) return;
            Destroy(target.Get());
            // Read straight after Destroy in the same callback: the target must still count as
            // alive here.
            sawAliveAfter = static_cast<bool>(target);
        }
    };
    Killer* k = SceneObject::Create("Killer")->AddComponent<Killer>();
    k->target = o;
    h.Step();
    EXPECT_TRUE(k->sawAliveAfter);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    // Lid still gets its Start in the frame that destroys it, because removal waits until the end
    // of that frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Lid.Start", "Lid.OnDisable", "Lid.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayCountsScaledTime) {
    SceneObject* o = SceneObject::Create("Smoke");
    Ref<SceneObject> ref(o);
    Destroy(o, 0.5f);
    // The delay is 0.5 s of game time. The first 0.45 s are not enough, the paused second adds
    // nothing, and the last 0.1 s bring the total to 0.55 s.
    h.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    h.StepSeconds(1.0);
    EXPECT_TRUE(ref) << "a paused game does not run the delay down";
    // Game time has to run again for the rest of the delay to elapse.
    Time::SetTimeScale(1);
    h.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("O");
    Quiet* q = o->AddComponent<Quiet>();
    Ref<Quiet> ref(q);
    g_calls.clear();
    Destroy(q);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
    // The transform is not included in the count, so an object stripped of its one added component
    // reports 0.
    EXPECT_EQ(o->ComponentCount(), 0);
    // The component was destroyed before its first frame, yet it still starts, because it lives
    // until the end of the step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"O.Start", "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    SceneObject* o = SceneObject::Create("Hidden");
    o->SetActive(false);
    // The object is already inactive when the component is added, so Awake never runs. Without an
    // Awake there is neither an OnDisable nor an OnDestroy.
    o->AddComponent<Quiet>();
    Destroy(o);
    h.Step();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedWithObjectNameAndFrameGoesOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    Testing::LogCapture log;
    SceneObject::Create("Bad")->AddComponent<Thrower>();
    SceneObject::Create("Good")->AddComponent<Recorder>();
    g_calls.clear();
    h.Step(2);
    // One error per step shows that the throwing component stays in the update list and is called
    // again in the next frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "Update of \"Bad\""), 2);
    EXPECT_TRUE(log.Contains("boom"));
    // The object created after the faulty one must still get both its updates, so an exception may
    // not end the pass over the components.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Good.Update"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Good.LateUpdate"), 2);
}

TEST_F(LifecycleTest, ExceptionInAwakeStillEnablesTheRest) {
    Testing::LogCapture log;
    Templates::Register("Fragile", [](SceneObject& root) {
        root.AddComponent<Recorder>("first")->onAwake = [](Recorder&) { throw std::runtime_error("bad awake"); };
        root.AddComponent<Recorder>("second");
    });
    Instantiate("Fragile");
    EXPECT_EQ(log.Count(LogLevel::Error, "Awake of \"Fragile\""), 1);
    // "first" throws in Awake but still gets its OnEnable, and "second" is woken and enabled as
    // usual.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Awake", "second.Awake", "first.OnEnable", "second.OnEnable"}));
}

TEST_F(LifecycleTest, FailingTemplateBuilderLeavesNothingBehind) {
    Testing::LogCapture log;
    Templates::Register("Broken", [](SceneObject& root) {
        root.AddComponent<Quiet>();
        SceneObject::Create("Part", root.GetTransform())->AddComponent<Quiet>();
        // Thrown when the root and one child already exist, so there is a half-built hierarchy to
        // discard. Its components were not awake yet, which is why no callback is recorded.
        throw std::runtime_error("missing mesh");
    });
    EXPECT_EQ(Instantiate("Broken"), nullptr);
    // A name that was never registered also gives null and leaves a message containing that name.
    EXPECT_EQ(Instantiate("Unknown"), nullptr);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(SceneObject::Find("Broken"), nullptr);
    EXPECT_EQ(SceneObject::Find("Part"), nullptr);
    EXPECT_TRUE(log.Contains("missing mesh"));
    EXPECT_TRUE(log.Contains("\"Unknown\""));
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameOverridesLeaveTheDispatchLists) {
    // 'Quiet' overrides none of Update/FixedUpdate/LateUpdate; after one frame it costs nothing.
    for (int i = 0; i < 3; ++i) SceneObject::Create("Q")->AddComponent<Quiet>();
    SceneObject::Create("R")->AddComponent<Recorder>();
    h.SetFrameDelta(0.02);
    // The first step takes care of the Start calls, so the list compared after the second step
    // holds per-frame callbacks alone.
    h.Step();
    g_calls.clear();
    h.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, OnDisableOfEveryObjectBeforeAnyOnDestroyWhenAHierarchyGoes) {
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Quiet>();
    SceneObject::Create("Child", root->GetTransform())->AddComponent<Quiet>();
    h.Step();
    g_calls.clear();
    Destroy(root);
    h.Step();
    // Destruction makes two passes, parent before child in both. By the time the first OnDestroy
    // runs, the whole hierarchy is already disabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"}));
}

}  // namespace
