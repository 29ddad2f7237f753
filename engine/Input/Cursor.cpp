/*
 * Keeps the lock mode in one file-level variable that starts as None and is put back to None by
 * the registered reset hook.
 */
#include "engine/Input/Cursor.h"

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {

CursorLockMode g_lockState = CursorLockMode::None;
const int g_resetHook = RegisterResetHook([] { Cursor::Reset(); });

}  // namespace

CursorLockMode Cursor::LockState() { return g_lockState; }
void Cursor::SetLockState(CursorLockMode mode) { g_lockState = mode; }
void Cursor::Reset() { g_lockState = CursorLockMode::None; }

}  // namespace Engine
