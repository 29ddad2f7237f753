/*
 * Starts a routine that waits for the end of the frame, then reads the touches and reports on the
 * first one.
 */
#include "korvanta/Helper/PointerOverUIHelper.h"

#include "engine/Input/TouchInput.h"
#include "engine/Runtime/Routine.h"
#include "engine/UI/EventSystem.h"
#include "korvanta/Helper/CoroutineHelper.h"

namespace Korvanta::Helper {

namespace {
// Taken by value, so the suspended routine still owns the callback after the caller has returned.
Engine::Routine CheckAtEndOfFrame(std::function<void(bool)> callback) {
    co_await Engine::WaitForEndOfFrame{};
    // Checked after the wait, since the finger may have lifted meanwhile; index 0 is read only
    // past this line.
    if (Engine::TouchInput::ActiveTouchCount() == 0) co_return;
    const Engine::Touch touch = Engine::TouchInput::GetActiveTouch(0);
    if (callback) callback(Engine::EventSystem::IsPointerOverGameObject(touch.fingerId));
}
}  // namespace

void PointerOverUIHelper::IsOverUIWithCallback(std::function<void(bool)> callback) {
    CoroutineHelper::_StartCoroutine(CheckAtEndOfFrame(std::move(callback)));
}

}  // namespace Korvanta::Helper
