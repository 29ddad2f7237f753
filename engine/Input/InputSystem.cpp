/*
 * Runs the per-frame input step and lets code set controls by path. A set value is resolved to one
 * control id and joins the pending values; the next Update commits it, gives the gamepad and
 * touchscreen their turn and then updates the registered assets. The asset list and the update
 * depth share one static state, which is why removing an asset during an update only nulls its
 * entry.
 */
#include "engine/Input/InputSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Input/Accelerometer.h"
#include "engine/Input/Gamepad.h"
#include "engine/Input/InputActionAsset.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/SdlInputBackend.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

namespace {

constexpr int InputHookOrder = 10;  // after the window's event pump (order 0)

struct State {
    std::vector<InputActionAsset*> assets;  // entries of removed assets read null until compacted
    int updating = 0;
};

State& S() {
    static State state;
    return state;
}

// "<Gamepad>/..." names both pads; a write goes to one of them.
int WriteTarget(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::string anyPad = "<gamepad>/";
    // Matches at position 0 only, so "<Gamepad1>/start" skips this branch and keeps the slot it
    // names.
    if (lower.rfind(anyPad, 0) == 0) {
        int pad = Gamepad::Current();
        if (pad < 0) {
            pad = 0;
            Gamepad::Connect(0);
        }
        // With pad 1 current, "<Gamepad>/buttonSouth" becomes "<Gamepad1>/buttonsouth"; lookup
        // ignores case.
        return InputControls::Find("<Gamepad" + std::to_string(pad) + ">/" + lower.substr(anyPad.size()));
    }
    return InputControls::Find(path);
}

bool Set(std::string_view path, const InputValue& value) {
    const int id = WriteTarget(path);
    if (id < 0) {
        Log::Warning("Input: no control \"" + std::string(path) + "\" to set");
        return false;
    }
    InputValue v = value;
    // The control decides the dimension count, not the overload, because InputValue's equality
    // also compares dims.
    v.dims = InputControls::Dimension(id);
    if (InputControls::IsDelta(id))
        InputControls::Accumulate(id, v);
    else
        InputControls::Write(id, v);
    return true;
}

}  // namespace

bool InputSystem::SetControl(std::string_view path, float value) { return Set(path, {value, 0, 0, 1}); }
bool InputSystem::SetControl(std::string_view path, Vector2 value) { return Set(path, {value.x, value.y, 0, 2}); }
bool InputSystem::SetControl(std::string_view path, Vector3 value) { return Set(path, {value.x, value.y, value.z, 3}); }

void InputSystem::Update() {
    // Commit precedes the devices and the actions so that both work from this frame's values.
    InputControls::Commit();
    Gamepad::Update();
    Touchscreen::Update();
    State& st = S();
    // A depth rather than a flag: a nested Update leaves compaction to the outermost one, whose
    // index i must stay valid.
    ++st.updating;
    // An action callback may create or dispose an asset; new ones wait for the next update.
    const size_t count = st.assets.size();
    // Indexing survives a reallocation when a callback adds an asset.
    for (size_t i = 0; i < count; ++i)
        if (InputActionAsset* asset = st.assets[i]) asset->Update();
    --st.updating;
    if (st.updating == 0) st.assets.erase(std::remove(st.assets.begin(), st.assets.end(), nullptr), st.assets.end());
}

void InputSystem::Install() {
    static const bool installed = [] {
        FrameLoop::AddHook(FrameStage::Input, InputHookOrder, [] { Update(); }, "InputSystem");
        // Headless nothing is dispatched; in a window the pump feeds the devices before the update.
        SdlInputBackend::Install();
        RegisterResetHook([] {
            InputControls::ClearAll();
            Gamepad::Reset();
            Touchscreen::Reset();
            Accelerometer::Reset();
        });
        return true;
    }();
    (void)installed;
}

void InputSystem::AddAsset(InputActionAsset* asset) {
    InputControls::Count();  // builds the table and installs the update
    // Null and already registered assets are ignored, so no asset updates twice per step.
    if (asset && std::find(S().assets.begin(), S().assets.end(), asset) == S().assets.end()) S().assets.push_back(asset);
}

void InputSystem::RemoveAsset(InputActionAsset* asset) {
    // Nulling keeps the other entries in place for a running update loop.
    for (InputActionAsset*& a : S().assets)
        if (a == asset) a = nullptr;
    if (S().updating == 0) S().assets.erase(std::remove(S().assets.begin(), S().assets.end(), nullptr), S().assets.end());
}

}  // namespace Engine
