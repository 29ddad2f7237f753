/*
 * Checks the game's input description and the code around it: the exact maps, actions and
 * bindings, the values that simulated controls produce through them, how callback receivers are
 * added and dropped, and the manager that hands out the shared inputs. The value tests follow one
 * path: enable a GameInputs, write a control through InputSystem or Touchscreen, step the harness
 * so that the input update runs, then read the action or the recorded callbacks. Without that step
 * the actions would still show the state before the write. The Harness has to exist before any
 * inputs or scene objects are created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Input/InputSystem.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Input/GameInputs.h"

namespace {

using Engine::InputSystem;
using Engine::Testing::Harness;
using Korvanta::GameInputs;
using Context = GameInputs::CallbackContext;

// The bindings the game ships with: action, binding name, path, composite / part flags.
using Row = std::tuple<std::string, std::string, std::string, bool, bool>;

// Flattens a map's bindings, in stored order, into tuples that compare with ==. The binding's id
// is left out here because ids are only tested for being distinct, not for their values.
std::vector<Row> Rows(const Engine::InputActionMap& map) {
    std::vector<Row> rows;
    for (const Engine::InputBinding& b : map.Bindings()) rows.emplace_back(b.action, b.name, b.path, b.isComposite, b.isPartOfComposite);
    return rows;
}

TEST(GameInputs, MapsActionsAndBindingsAreTheGamesOwn) {
    Harness h;
    GameInputs inputs;
    // The vectors are compared element by element, so order and repeats count. Each composite row
    // is directly followed by its parts, and the repeated "1D Axis - Keyboard" rows are separate
    // composites: for Gas, one for the arrow keys and one for W and S.
    const std::vector<Row> player = {
        {"Gas", "1D Axis - Keyboard", "1DAxis", true, false}, {"Gas", "negative", "<Keyboard>/downArrow", false, true},
        {"Gas", "positive", "<Keyboard>/upArrow", false, true}, {"Gas", "1D Axis - Keyboard", "1DAxis", true, false},
        {"Gas", "negative", "<Keyboard>/s", false, true}, {"Gas", "positive", "<Keyboard>/w", false, true},
        {"Gas", "1D Axis - Gamepad", "1DAxis", true, false}, {"Gas", "negative", "<Gamepad>/leftTrigger", false, true},
        {"Gas", "positive", "<Gamepad>/rightTrigger", false, true},
        {"Steering", "1D Axis - Keyboard", "1DAxis", true, false}, {"Steering", "negative", "<Keyboard>/leftArrow", false, true},
        {"Steering", "positive", "<Keyboard>/rightArrow", false, true}, {"Steering", "1D Axis - Keyboard", "1DAxis", true, false},
        {"Steering", "negative", "<Keyboard>/a", false, true}, {"Steering", "positive", "<Keyboard>/d", false, true},
        {"Steering", "1D Axis - Gamepad", "1DAxis", true, false}, {"Steering", "negative", "<Gamepad>/leftStick/left", false, true},
        {"Steering", "positive", "<Gamepad>/leftStick/right", false, true},
        {"Handbrake", "", "<Keyboard>/space", false, false}, {"Handbrake", "", "<Gamepad>/buttonWest", false, false},
        {"NOS", "", "<Keyboard>/rightShift", false, false}, {"NOS", "", "<Gamepad>/buttonSouth", false, false},
    };
    // The mouse delta of DragMove is a part behind a modifier, while the touch delta is a plain
    // binding. The drag test further down depends on this difference.
    const std::vector<Row> camera = {
        {"DragMove", "One Modifier", "OneModifier", true, false}, {"DragMove", "modifier", "<Mouse>/leftButton", false, true},
        {"DragMove", "binding", "<Mouse>/delta", false, true}, {"DragMove", "", "<Touchscreen>/delta", false, false},
        {"Click", "", "<Mouse>/leftButton", false, false}, {"Click", "", "<Touchscreen>/Press", false, false},
        {"Scroll", "", "<Mouse>/scroll", false, false},
        {"Pinch", "Two Modifiers", "TwoModifiers", true, false}, {"Pinch", "modifier1", "<Touchscreen>/touch0/press", false, true},
        {"Pinch", "modifier2", "<Touchscreen>/touch1/press", false, true}, {"Pinch", "binding", "<Touchscreen>/delta", false, true},
    };
    EXPECT_EQ(Rows(*inputs.Player().Get()), player);
    EXPECT_EQ(Rows(*inputs.Camera().Get()), camera);
    EXPECT_TRUE(inputs.controlSchemes().empty());

    using Engine::InputActionType;
    // One expected action: `expected` is compared with the expected control type and `check` with
    // the initial state check flag.
    struct ActionRow {
        Engine::InputAction* action;
        const char* name;
        InputActionType type;
        const char* expected;
        bool check;
    };
    // Rows must stay in map order, Player before Camera, because the loop below pairs row i with
    // entry i of the enumerator. The Value actions are the ones with the initial state check; the
    // PassThrough and Button ones go without it.
    const std::vector<ActionRow> actions = {
        {inputs.Player().Gas(), "Gas", InputActionType::Value, "Axis", true},
        {inputs.Player().Steering(), "Steering", InputActionType::Value, "Axis", true},
        {inputs.Player().Handbrake(), "Handbrake", InputActionType::Value, "", true},
        {inputs.Player().NOS(), "NOS", InputActionType::Value, "", true},
        {inputs.Camera().DragMove(), "DragMove", InputActionType::PassThrough, "Vector2", false},
        {inputs.Camera().Click(), "Click", InputActionType::PassThrough, "Button", false},
        {inputs.Camera().Scroll(), "Scroll", InputActionType::Value, "Vector2", true},
        {inputs.Camera().Pinch(), "Pinch", InputActionType::Button, "Button", false},
    };
    // Fatal on purpose: the loop indexes the enumerator with the row number, so a shorter list
    // would be read past its end.
    ASSERT_EQ(inputs.GetEnumerator().size(), actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].name);
        // Also fatal, since the checks after it dereference the action.
        ASSERT_NE(actions[i].action, nullptr);
        EXPECT_EQ(inputs.GetEnumerator()[i], actions[i].action);  // map order
        EXPECT_EQ(actions[i].action->Name(), actions[i].name);
        EXPECT_EQ(actions[i].action->Type(), actions[i].type);
        EXPECT_EQ(actions[i].action->ExpectedControlType(), actions[i].expected);
        EXPECT_EQ(actions[i].action->InitialStateCheck(), actions[i].check);
    }

    // Every map, action and binding has its own id.
    std::vector<std::string> ids;
    for (const auto& map : inputs.asset()->Maps()) {
        ids.push_back(map->Id());
        for (const auto& a : map->Actions()) ids.push_back(a->Id());
        for (const auto& b : map->Bindings()) ids.push_back(b.id);
    }
    // Sorting puts equal ids next to each other, so adjacent_find reports any repeat. All kinds
    // share one list, which means an action and a binding with the same id would fail too.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // The length is sampled on the id that sorts first.
    EXPECT_EQ(ids.front().size(), 36u);
}

// Keyboard and gamepad drive the same driving actions the same way.
TEST(GameInputs, KeyboardAndGamepadDriveTheSameActions) {
    // The controls of a case are all written before a single step, so they count as held together;
    // the four floats are the readings expected after it.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> controls;
        float gas, steering, handbrake, nos;
    };
    // In an axis composite the negative part is subtracted from the positive one: W and S together
    // give 1 - 1 = 0, and a left trigger at 0.5 gives 0 - 0.5 = -0.5. The stick's x at -0.6
    // reaches Steering through the left direction as the negative part, hence -0.6.
    const std::vector<Case> cases = {
        {"up arrow", {{"<Keyboard>/upArrow", 1}}, 1, 0, 0, 0},
        {"W", {{"<Keyboard>/w", 1}}, 1, 0, 0, 0},
        {"right trigger", {{"<Gamepad>/rightTrigger", 1}}, 1, 0, 0, 0},
        {"S", {{"<Keyboard>/s", 1}}, -1, 0, 0, 0},
        {"left trigger", {{"<Gamepad>/leftTrigger", 0.5f}}, -0.5f, 0, 0, 0},
        {"W and S", {{"<Keyboard>/w", 1}, {"<Keyboard>/s", 1}}, 0, 0, 0, 0},
        {"A", {{"<Keyboard>/a", 1}}, 0, -1, 0, 0},
        {"right arrow", {{"<Keyboard>/rightArrow", 1}}, 0, 1, 0, 0},
        {"stick left", {{"<Gamepad>/leftStick/x", -0.6f}}, 0, -0.6f, 0, 0},
        {"stick direction", {{"<Gamepad>/leftStick/right", 1}}, 0, 1, 0, 0},
        {"space", {{"<Keyboard>/space", 1}}, 0, 0, 1, 0},
        {"west button", {{"<Gamepad>/buttonWest", 1}}, 0, 0, 1, 0},
        {"right shift", {{"<Keyboard>/rightShift", 1}}, 0, 0, 0, 1},
        {"south button", {{"<Gamepad>/buttonSouth", 1}}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new harness and new inputs so that nothing stays held from the one
        // before. If W were still down from its own case, the S case would read 0 instead of -1.
        Harness h;
        GameInputs inputs;
        inputs.Enable();
        for (const auto& [path, value] : c.controls) InputSystem::SetControl(path, value);
        h.Step();
        auto player = inputs.Player();
        EXPECT_FLOAT_EQ(player.Gas()->ReadValue<float>(), c.gas);
        EXPECT_FLOAT_EQ(player.Steering()->ReadValue<float>(), c.steering);
        EXPECT_FLOAT_EQ(player.Handbrake()->ReadValue<float>(), c.handbrake);
        EXPECT_FLOAT_EQ(player.NOS()->ReadValue<float>(), c.nos);
    }
}

// Goes through the mouse first, whose delta must be swallowed while its button is up, and then
// through one touch from press to release, with no modifier involved.
TEST(GameInputs, TheMouseDragsOnlyWithItsButtonHeldAndATouchDragsDirectly) {
    Harness h;
    GameInputs inputs;
    inputs.Enable();
    std::vector<Engine::Vector2> drags;
    // Callbacks that carry a zero delta are skipped, so the list holds real movement only and can
    // be compared exactly.
    inputs.Camera().DragMove()->performed += [&drags](const Context& c) {
        if (c.ReadValue<Engine::Vector2>() != Engine::Vector2{}) drags.push_back(c.ReadValue<Engine::Vector2>());
    };
    InputSystem::SetControl("<Mouse>/delta", Engine::Vector2{4, 0});
    h.Step();
    EXPECT_TRUE(drags.empty());
    std::vector<bool> clicks;
    // Click is a PassThrough action and performs on the release as well as on the press, so the
    // button state has to be recorded to tell the two apart.
    inputs.Camera().Click()->performed += [&clicks](const Context& c) { clicks.push_back(c.ReadValueAsButton()); };
    Engine::Touchscreen::BeginTouch(1, {10, 10});
    h.Step();
    EXPECT_EQ(clicks, std::vector<bool>{true});  // "<Touchscreen>/Press" is the first touch's press
    Engine::Touchscreen::MoveTouch(1, {13, 14});
    h.Step();
    // The touch went from (10, 10) to (13, 14), so a single drag of (3, 4) is expected.
    EXPECT_EQ(drags, (std::vector<Engine::Vector2>{{3, 4}}));
    Engine::Touchscreen::EndTouch(1);
    h.Step();
    // The move in between must not add an entry: one press and one release make exactly two.
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
}

// A receiver that logs its calls in order. Only Gas records its value, and std::to_string prints
// six decimals, which is why the tests expect texts such as "gas 1.000000". Being a component, it
// is destroyed with its scene object.
struct Driver : Engine::Component, GameInputs::IPlayerActions {
    std::vector<std::string> calls;
    void OnGas(const Context& c) override { calls.push_back("gas " + std::to_string(c.ReadValue<float>())); }
    void OnSteering(const Context&) override { calls.push_back("steering"); }
    void OnHandbrake(const Context&) override { calls.push_back("handbrake"); }
    void OnNOS(const Context&) override { calls.push_back("nos"); }
};

// Follows the receiver list and the delivered calls side by side, because a receiver can be in the
// list without being called.
TEST(GameInputs, ReceiversRegisterOnceAndSetCallbacksLeavesOnlyTheNewOne) {
    Harness h;
    GameInputs inputs;
    inputs.Enable();
    auto* first = Harness::CreateObject("First")->AddComponent<Driver>();
    auto* second = Harness::CreateObject("Second")->AddComponent<Driver>();
    auto player = inputs.Player();
    // Steps right after the write, so the callbacks have already run when it returns.
    auto pressW = [&h](float value) {
        InputSystem::SetControl("<Keyboard>/w", value);
        h.Step();
    };

    player.AddCallbacks(first);
    player.AddCallbacks(first);
    player.AddCallbacks(nullptr);
    // Adding the same receiver again and adding null both leave the list as it was.
    EXPECT_EQ(inputs.m_PlayerActionsCallbackInterfaces.size(), 1u);
    pressW(1);
    // Started and performed; a release arrives as 0 through cancelled.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"gas 1.000000", "gas 1.000000"}));
    pressW(0);
    EXPECT_EQ(first->calls.back(), "gas 0.000000");

    player.SetCallbacks(second);
    player.SetCallbacks(second);
    first->calls.clear();
    pressW(1);
    EXPECT_TRUE(first->calls.empty());
    // One press gives two calls, started and performed. Four would mean that the repeated
    // SetCallbacks had attached the receiver twice.
    EXPECT_EQ(second->calls.size(), 2u);
    EXPECT_EQ(inputs.m_PlayerActionsCallbackInterfaces, (std::vector<GameInputs::IPlayerActions*>{second}));

    // Unregister keeps the list; Remove empties it.
    player.UnregisterCallbacks(second);
    EXPECT_EQ(inputs.m_PlayerActionsCallbackInterfaces.size(), 1u);
    second->calls.clear();
    // W is still held from the last press, so this release would send a cancelled call if the
    // receiver were still attached.
    pressW(0);
    EXPECT_TRUE(second->calls.empty());
    player.RemoveCallbacks(second);
    EXPECT_TRUE(inputs.m_PlayerActionsCallbackInterfaces.empty());
}

// The receiver is destroyed without being removed first, so neither the later key press nor the
// next registration may depend on the caller cleaning up.
TEST(GameInputs, ADestroyedReceiverIsNeverCalled) {
    Harness h;
    GameInputs inputs;
    inputs.Enable();
    Engine::SceneObject* car = Harness::CreateObject("Car");
    inputs.Player().SetCallbacks(car->AddComponent<Driver>());
    Engine::Destroy(car);
    // Destruction happens at the end of the frame, so the receiver is gone only after this step.
    h.Step();
    InputSystem::SetControl("<Keyboard>/w", 1.0f);
    h.Step();  // would touch freed memory if the receiver were still called
    inputs.Player().AddCallbacks(Harness::CreateObject("Next")->AddComponent<Driver>());
    // A size of 2 would mean that the destroyed receiver's entry was still in the list.
    EXPECT_EQ(inputs.m_PlayerActionsCallbackInterfaces.size(), 1u);
}

// Adding the component is not enough to become the instance; Init claims it, and a later Init on
// another manager leaves the first in place. The maps must be enabled by Init itself, as the test
// never enables them.
TEST(GlobalInputManager, FirstInstanceWinsAndEnablesBothMaps) {
    Harness h;
    auto* first = Harness::CreateObject("Root")->AddComponent<Korvanta::GlobalInputManager>();
    auto* second = Harness::CreateObject("Other")->AddComponent<Korvanta::GlobalInputManager>();
    EXPECT_EQ(Korvanta::GlobalInputManager::Instance(), nullptr);
    first->Init();
    second->Init();
    EXPECT_EQ(Korvanta::GlobalInputManager::Instance(), first);
    ASSERT_NE(first->GameInputs(), nullptr);
    EXPECT_TRUE(first->GameInputs()->Player().enabled());
    EXPECT_TRUE(first->GameInputs()->Camera().enabled());
}

}  // namespace

namespace {

// Points the content root at a folder whose data directory has no input description, then
// initialises the manager. GameInputs() stays null in that case, so its callers have to allow for
// null.
TEST(GlobalInputManager, AMissingDescriptionIsReportedAndLeavesNoActions) {
    Harness h;
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "korvanta-no-inputs";
    std::filesystem::create_directories(empty / "data");
    // Must come before Init, which is where the description is needed.
    Engine::Resources::SetContentRoot(empty);
    Engine::Testing::LogCapture log;
    auto* manager = Harness::CreateObject("Root")->AddComponent<Korvanta::GlobalInputManager>();
    manager->Init();
    EXPECT_EQ(manager->GameInputs(), nullptr);
    // Count looks for error messages containing the given text: the file name must turn up in
    // exactly one, and so must the quoted map name.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "GameInputs.inputactions"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"Player\""), 1);
    // A frame must also run through with a manager that has no inputs.
    h.Step();
}

}  // namespace
