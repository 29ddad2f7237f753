// Free look on an orbit camera, its callbacks called as the "Camera" input map calls them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/CameraRig/OrbitAim.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/TouchInput.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/Input/GameInputs.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Korvanta::Camera::FreeLookInput;

using Context = Korvanta::GameInputs::CallbackContext;

// Builds the context of a vector action such as a drag or a scroll. The phase defaults to
// Performed, the one these callbacks act on; a test passes another phase only to show that it is
// ignored.
Context Value(Vector2 v, Engine::InputActionPhase phase = Engine::InputActionPhase::Performed) {
    Context c;
    c.phase = phase;
    c.value = {v.x, v.y, 0, 2};
    return c;
}
// A press arrives as Performed with 1 and a release as Cancelled with 0, so one helper drives both
// sides of OnClick.
Context Button(bool pressed) {
    Context c;
    c.phase = pressed ? Engine::InputActionPhase::Performed : Engine::InputActionPhase::Cancelled;
    c.value = {pressed ? 1.0f : 0.0f, 0, 0, 1};
    return c;
}

// An orbit camera (1280x720 headless screen) with its free look, the game's input actions, and a
// panel of the interface over the right half of the screen.
struct FreeLook {
    // The input manager has to be initialised before Make, because a free look enters itself in
    // the manager's camera callbacks as it wakes.
    FreeLook() {
        Content::RegisterAll();
        SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
        inputs = SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>();
        inputs->Init();
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("HUD");
        Engine::Image* panel = Engine::DefaultControls::CreatePanel("Panel", canvas->GetTransform(), Engine::Color::white());
        // Anchored from half the width to the full width with no offsets, the panel covers x from
        // 640 to 1280. So overPanel, at x 1000, hits it and beside, at x 100, misses it.
        Engine::DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
        look = Make("Camera");
    }

    // Repoints vcam and pov at the newest camera but leaves look alone, so after a second call
    // those two no longer belong to the first free look.
    FreeLookInput* Make(const std::string& name) {
        auto* o = SceneObject::Create(name);
        // Kept inactive until every field is set, since waking applies the start angles and field
        // of view.
        o->SetActive(false);
        vcam = o->AddComponent<Engine::VirtualCamera>();
        pov = o->AddComponent<Engine::OrbitAim>();
        // Both axes start at 0, not at the free look's 30 and 15, so a test can tell that waking
        // moved them. Their last value, 0, leaves them without a speed, so drags turn them
        // directly.
        pov->horizontalAxis = {0, -180, 180, true, 0};
        pov->verticalAxis = {0, -10, 60, false, 0};
        auto* l = o->AddComponent<FreeLookInput>();
        l->virtualCamera = vcam;
        l->camDefaultXValue = 30;
        l->camDefaultYValue = 15;
        l->defaultFOV = 45;
        l->isActive = true;
        o->SetActive(true);
        return l;
    }
    // A press with one finger at `at` (none: the mouse), answered at the end of the frame.
    void Press(std::vector<Touch> touches) {
        // The touches go in before the click, and the frame has to finish before IsPointerOnUI
        // holds the answer for this press.
        Engine::TouchInput::SetActiveTouches(std::move(touches));
        look->OnClick(Button(true));
        harness.Step();
    }
    // Refers to the live list, so each call shows who is registered at that moment.
    const std::vector<Korvanta::GameInputs::ICameraActions*>& Receivers() const {
        return inputs->GameInputs()->m_CameraActionsCallbackInterfaces;
    }

    // As a member, the harness is built before the constructor body creates any scene object. The
    // pointers below it own nothing.
    Engine::Testing::Harness harness;
    Korvanta::GlobalInputManager* inputs = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    Engine::OrbitAim* pov = nullptr;
    FreeLookInput* look = nullptr;
    const Vector2 overPanel{1000, 300}, beside{100, 300};
};

TEST(FreeLookInput, WakesAtItsStartAnglesAndFieldOfViewAndTakesTheCameraMap) {
    FreeLook f;
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.value, 30);
    EXPECT_FLOAT_EQ(f.pov->verticalAxis.value, 15);
    EXPECT_FLOAT_EQ(f.vcam->lens.fieldOfView, 45);
    EXPECT_EQ(f.Receivers(), (std::vector<Korvanta::GameInputs::ICameraActions*>{f.look}));

    // The last free look woken takes the map; one that goes gives it back only if it still has it.
    FreeLookInput* first = f.look;
    FreeLookInput* second = f.Make("Second Camera");
    EXPECT_EQ(f.Receivers(), (std::vector<Korvanta::GameInputs::ICameraActions*>{second}));
    Engine::Destroy(first->GetSceneObject());
    // Destruction takes effect with the frame, so the list is checked only after a step.
    f.harness.Step();
    EXPECT_EQ(f.Receivers(), (std::vector<Korvanta::GameInputs::ICameraActions*>{second}));
    Engine::Destroy(second->GetSceneObject());
    f.harness.Step();
    EXPECT_TRUE(f.Receivers().empty());
    Engine::InputSystem::SetControl("<Mouse>/scroll", Vector2(0, 120));  // the map still runs, reaching nobody
    f.harness.Step();
}

// A drag across the whole screen turns 200 degrees round and 100 degrees up (a drag up looks up);
// an axis with a speed takes 0.06 of the drag's pixels as its input instead.
TEST(FreeLookInput, ADragTurnsTheOrbitUnlessItBeganOnTheInterface) {
    FreeLook f;
    // 128 of 1280 px is a tenth of the width, so 20 of the 200 degrees; 72 of 720 px is a tenth of
    // the height, so 10 of the 100, subtracted from the pitch.
    f.look->OnDragMove(Value({128, 72}));
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.value, 30 + 20);
    EXPECT_FLOAT_EQ(f.pov->verticalAxis.value, 15 - 10);

    f.Press({{0, f.overPanel, TouchPhase::Began}});
    ASSERT_TRUE(f.look->IsPointerOnUI());
    f.look->OnDragMove(Value({128, 72}));
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.value, 50) << "a drag that began on the interface turns nothing";

    f.pov->horizontalAxis.maxSpeed = f.pov->verticalAxis.maxSpeed = 300;
    // Non-zero inputs make the reset visible. The press on the panel still counts here, so the
    // drag clears them instead of feeding them; left at 0.7 they would keep the orbit turning.
    f.pov->horizontalAxis.inputAxisValue = f.pov->verticalAxis.inputAxisValue = 0.7f;
    f.look->OnDragMove(Value({128, 72}));
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.inputAxisValue, 0) << "in speed mode it rests the axes";
    EXPECT_FLOAT_EQ(f.pov->verticalAxis.inputAxisValue, 0);

    // A new press replaces the earlier answer, which lets drags through again.
    f.Press({{0, f.beside, TouchPhase::Began}});
    ASSERT_FALSE(f.look->IsPointerOnUI());
    // 10 * 0.06 = 0.6 and -20 * 0.06 = -1.2. The vertical input keeps the drag's sign here,
    // whereas the direct turn subtracts it.
    f.look->OnDragMove(Value({10, -20}));
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.inputAxisValue, 0.6f);
    EXPECT_FLOAT_EQ(f.pov->verticalAxis.inputAxisValue, -1.2f);
    f.look->OnClick(Button(false));
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.inputAxisValue, 0) << "a release rests the axes";

    // With only a mouse no answer comes: the last one stands.
    f.Press({{0, f.overPanel, TouchPhase::Began}});
    f.Press({});
    EXPECT_TRUE(f.look->IsPointerOnUI());
}

TEST(FreeLookInput, ScrollAndPinchZoomWithinTheBounds) {
    const struct {
        const char* name;
        float start;  // degrees
        // The innermost positions are where a finger was before. A pinch compares the two gaps:
        // from 350..550 to 300..600 the gap grows from 200 to 300 px, and 100 px at 0.05 degrees
        // each takes 45 down to 40.
        std::vector<Touch> touches;
        // Zero sends the case through OnPinch instead of OnScroll.
        float scroll;  // the wheel's y
        float expected;
    } cases[] = {
        {"wheel up 120 widens by 6", 40, {}, 120, 46},
        {"never wider than 60", 58, {}, 120, 60},
        {"never narrower than 30", 40, {}, -400, 30},
        {"fingers spreading 100 px narrow by 5", 45, {{0, {300, 300}, TouchPhase::Moved, {}, {{350, 300}}}, {1, {600, 300}, TouchPhase::Stationary, {}, {{550, 300}}}}, 0, 40},
        {"fingers closing 100 px widen by 5", 45, {{0, {350, 300}, TouchPhase::Moved, {}, {{300, 300}}}, {1, {550, 300}, TouchPhase::Moved, {}, {{600, 300}}}}, 0, 50},
        {"never below 30 by pinching", 35, {{0, {0, 0}, TouchPhase::Moved, {}, {{600, 0}}}, {1, {1200, 0}, TouchPhase::Moved, {}, {{700, 0}}}}, 0, 30},
        {"a finger just down has no history", 45, {{0, {300, 300}, TouchPhase::Began}, {1, {600, 300}, TouchPhase::Moved, {}, {{550, 300}}}}, 0, 45},
        {"both fingers lifting", 45, {{0, {300, 300}, TouchPhase::Ended, {}, {{350, 300}}}, {1, {600, 300}, TouchPhase::Ended, {}, {{550, 300}}}}, 0, 45},
        {"one finger is no pinch", 45, {{0, {300, 300}, TouchPhase::Moved, {}, {{350, 300}}}}, 0, 45},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case, so no zoom carries over from the one before.
        FreeLook f;
        f.vcam->lens.fieldOfView = c.start;
        // OnPinch receives only a button, so the finger positions must already be set when it is
        // called; the zoom is applied within the call, without a frame.
        Engine::TouchInput::SetActiveTouches(c.touches);
        if (c.scroll != 0) f.look->OnScroll(Value({0, c.scroll}));
        else f.look->OnPinch(Button(true));
        EXPECT_FLOAT_EQ(f.vcam->lens.fieldOfView, c.expected) << c.name;
    }
}

TEST(FreeLookInput, InactiveOrOutOfItsPhaseItIgnoresTheInput) {
    FreeLook f;
    f.look->OnScroll(Value({0, 120}, Engine::InputActionPhase::Started));
    EXPECT_FLOAT_EQ(f.vcam->lens.fieldOfView, 45) << "a scroll counts once, when performed";
    f.look->SetIsActive(false);
    f.look->OnDragMove(Value({128, 72}));
    f.look->OnScroll(Value({0, 120}));
    // The same press on the panel sets IsPointerOnUI while the free look is active. The step after
    // it gives the answer time to come, so false means the press was ignored, not that it is still
    // pending.
    Engine::TouchInput::SetActiveTouches({{0, f.overPanel, TouchPhase::Began}});
    f.look->OnClick(Button(true));
    f.harness.Step();
    EXPECT_FLOAT_EQ(f.pov->horizontalAxis.value, 30);
    EXPECT_FLOAT_EQ(f.vcam->lens.fieldOfView, 45);
    EXPECT_FALSE(f.look->IsPointerOnUI());
}

}  // namespace
