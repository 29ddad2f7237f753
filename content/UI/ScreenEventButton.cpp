/*
 * Passes a button's click on to the active screen graph: AddTo stores the event on a component
 * beside the button and subscribes Send, which reads it at click time.
 */
#include "content/UI/ScreenEventButton.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/ScreenGraph.h"

namespace Content {

void ScreenEventButton::Send() { Engine::ScreenGraph::SendGameEvent(gameEvent); }

ScreenEventButton* ScreenEventButton::AddTo(Engine::Button& button, std::string gameEvent) {
    auto* sender = button.GetSceneObject()->AddComponent<ScreenEventButton>();
    sender->gameEvent = std::move(gameEvent);
    button.onClick.AddListener(Engine::Delegate<void()>(sender, &ScreenEventButton::Send));
    return sender;
}

}  // namespace Content
