#pragma once

// The window's event pump (engine/Rendering) hands every SDL event to the listeners registered here,
// so the device layer (engine/Input) reads keyboard, mouse, touch and gamepad events without either
// including the other, and without this header pulling SDL in. Listeners run on the main thread, at
// the frame's input step, in the order added.
union SDL_Event;

namespace Engine::WindowEvents {

using Listener = void (*)(const SDL_Event& event);

void AddListener(Listener listener);     // adding the same listener twice keeps one
void RemoveListener(Listener listener);
// Called by the window's pump for each event it drains.
void Dispatch(const SDL_Event& event);

}  // namespace Engine::WindowEvents
