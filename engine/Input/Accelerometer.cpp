/*
 * Keeps a presence flag and the id of one three-component control, and answers acceleration reads
 * from that control only while the flag is set. RegisterControls has to store the id before a
 * present device is read.
 */
#include "engine/Input/Accelerometer.h"

#include "engine/Input/InputControls.h"

namespace Engine {

namespace {
struct State {
    bool present = false;
    // Stays -1 until RegisterControls runs.
    int acceleration = -1;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void Accelerometer::RegisterControls() {
    const int id = InputControls::Add("<Accelerometer>/acceleration", 3);
    InputControls::AddAlias("<Accelerometer>/acceleration/x", id, 0);
    InputControls::AddAlias("<Accelerometer>/acceleration/y", id, 1);
    InputControls::AddAlias("<Accelerometer>/acceleration/z", id, 2);
    S().acceleration = id;
}

bool Accelerometer::IsPresent() { return S().present; }
void Accelerometer::SetPresent(bool present) { S().present = present; }

Vector3 Accelerometer::Acceleration() {
    InputControls::Count();
    return S().present ? InputControls::Read(S().acceleration).AsVector3() : Vector3{};
}

// Keeps the control id, so no new registration is needed afterwards.
void Accelerometer::Reset() { S().present = false; }

}  // namespace Engine
