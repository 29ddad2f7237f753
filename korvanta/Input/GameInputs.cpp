/*
 * Loads the input asset, looks up its maps and actions once, and manages who gets their callbacks.
 * Each map has two records: a typed list of receivers, which stops double registration, and an
 * ActionReceivers that holds the subscribed handlers. Adding, removing and replacing go through
 * shared templates that first drop destroyed receivers and then update both records under the same
 * address key. After Dispose the cached pointers are null, and the forwarding methods do nothing
 * or give empty results, except that FindAction throws if asked to.
 */
#include "korvanta/Input/GameInputs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Storage/Resources.h"

namespace Korvanta {

namespace {

using Calls = std::vector<std::pair<Engine::InputAction*, ActionReceivers::Call>>;

// The key is the address of the interface pointer, not of the engine object behind it, which can
// differ under multiple inheritance; list and registry must therefore both go through this.
const void* Key(const void* instance) { return instance; }

// A receiver destroyed without unregistering leaves the list, so its address can register again.
template <class I>
void DropDestroyed(std::vector<I*>& list, ActionReceivers& receivers) {
    // TakeDestroyed has already unsubscribed these; the keys are only compared, never
    // dereferenced, because the objects are gone.
    for (const void* gone : receivers.TakeDestroyed())
        list.erase(std::remove_if(list.begin(), list.end(), [gone](I* r) { return Key(r) == gone; }), list.end());
}

template <class I>
void AddReceiver(std::vector<I*>& list, ActionReceivers& receivers, I* instance, const Calls& calls) {
    // Must come before the duplicate check: a new object may sit at a destroyed one's address and
    // would otherwise be taken for already registered.
    DropDestroyed(list, receivers);
    if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
    list.push_back(instance);
    // The cast finds the engine object behind the interface, whose lifetime then guards the
    // callbacks. It gives null for a plain receiver, which must be removed before it is destroyed.
    receivers.Subscribe(Key(instance), dynamic_cast<const Engine::Object*>(instance), calls);
}

template <class I>
void RemoveReceiver(std::vector<I*>& list, ActionReceivers& receivers, I* instance) {
    DropDestroyed(list, receivers);
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return;
    list.erase(it);
    receivers.Unsubscribe(Key(instance));
}

template <class I>
void SetReceiver(std::vector<I*>& list, ActionReceivers& receivers, I* instance, const Calls& calls) {
    DropDestroyed(list, receivers);
    for (I* r : list) receivers.Unsubscribe(Key(r));
    list.clear();
    // With a null instance AddReceiver returns early, so the map is left with no receivers.
    AddReceiver(list, receivers, instance, calls);
}

// Pairs each action with the interface method it drives. The lambdas only capture r, so the list
// can be built for a null receiver; AddReceiver returns before subscribing it. After Dispose the
// actions are null and Subscribe skips them.
Calls PlayerCalls(const GameInputs::PlayerActions& view, GameInputs::IPlayerActions* r) {
    return {{view.Gas(), [r](const auto& c) { r->OnGas(c); }},
            {view.Steering(), [r](const auto& c) { r->OnSteering(c); }},
            {view.Handbrake(), [r](const auto& c) { r->OnHandbrake(c); }},
            {view.NOS(), [r](const auto& c) { r->OnNOS(c); }}};
}

Calls CameraCalls(const GameInputs::CameraActions& view, GameInputs::ICameraActions* r) {
    return {{view.DragMove(), [r](const auto& c) { r->OnDragMove(c); }},
            {view.Click(), [r](const auto& c) { r->OnClick(c); }},
            {view.Scroll(), [r](const auto& c) { r->OnScroll(c); }},
            {view.Pinch(), [r](const auto& c) { r->OnPinch(c); }}};
}

}  // namespace

GameInputs::GameInputs()
    : _asset(Engine::InputActionAsset::LoadFromFile(Engine::Resources::ContentRoot() / "data" / "GameInputs.inputactions")) {
    // The true argument asks for a throw when a name is missing. The destructor does not run then,
    // but the already built _asset member still frees itself.
    m_Player = _asset->FindActionMap("Player", true);
    m_Player_Gas = m_Player->FindAction("Gas", true);
    m_Player_Steering = m_Player->FindAction("Steering", true);
    m_Player_Handbrake = m_Player->FindAction("Handbrake", true);
    m_Player_NOS = m_Player->FindAction("NOS", true);
    m_Camera = _asset->FindActionMap("Camera", true);
    m_Camera_DragMove = m_Camera->FindAction("DragMove", true);
    m_Camera_Click = m_Camera->FindAction("Click", true);
    m_Camera_Scroll = m_Camera->FindAction("Scroll", true);
    m_Camera_Pinch = m_Camera->FindAction("Pinch", true);
}

// A virtual call in a destructor runs this class's own Dispose, not an override.
GameInputs::~GameInputs() { Dispose(); }

void GameInputs::Dispose() {
    // The registrations are forgotten first, because their entries point to actions that go with
    // the asset. Each step can be repeated, so the destructor may run this again after an explicit
    // call.
    _playerReceivers.Clear();
    _cameraReceivers.Clear();
    _asset.reset();
    m_Player = m_Camera = nullptr;
    m_Player_Gas = m_Player_Steering = m_Player_Handbrake = m_Player_NOS = nullptr;
    m_Camera_DragMove = m_Camera_Click = m_Camera_Scroll = m_Camera_Pinch = nullptr;
}

std::vector<Engine::InputBinding> GameInputs::bindings() const { return _asset ? _asset->Bindings() : std::vector<Engine::InputBinding>{}; }

Engine::InputAction* GameInputs::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    if (!_asset) {
        if (throwIfNotFound) throw std::out_of_range("the game's input actions are disposed");
        return nullptr;
    }
    return _asset->FindAction(actionNameOrId, throwIfNotFound);
}

int GameInputs::FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const {
    // Cleared first, so a disposed wrapper returns -1 with a null action rather than the caller's
    // old pointer.
    action = nullptr;
    return _asset ? _asset->FindBinding(mask, action) : -1;
}

std::optional<Engine::InputBinding> GameInputs::bindingMask() const { return _asset ? _asset->BindingMask() : std::nullopt; }
// A mask set after Dispose is dropped silently, as is a device list.
void GameInputs::SetBindingMask(std::optional<Engine::InputBinding> mask) {
    if (_asset) _asset->SetBindingMask(std::move(mask));
}
std::optional<std::vector<std::string>> GameInputs::devices() const { return _asset ? _asset->Devices() : std::nullopt; }
void GameInputs::SetDevices(std::optional<std::vector<std::string>> devices) {
    if (_asset) _asset->SetDevices(std::move(devices));
}
std::vector<std::string> GameInputs::controlSchemes() const { return _asset ? _asset->ControlSchemes() : std::vector<std::string>{}; }
bool GameInputs::Contains(const Engine::InputAction* action) const { return _asset && _asset->Contains(action); }
void GameInputs::Enable() {
    if (_asset) _asset->Enable();
}
void GameInputs::Disable() {
    if (_asset) _asset->Disable();
}
std::vector<Engine::InputAction*> GameInputs::GetEnumerator() const { return _asset ? _asset->Actions() : std::vector<Engine::InputAction*>{}; }

void GameInputs::PlayerActions::Enable() const {
    if (Get()) Get()->Enable();
}
void GameInputs::PlayerActions::Disable() const {
    if (Get()) Get()->Disable();
}
bool GameInputs::PlayerActions::enabled() const { return Get() && Get()->IsEnabled(); }
void GameInputs::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    AddReceiver(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->_playerReceivers, instance, PlayerCalls(*this, instance));
}
void GameInputs::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const { m_Wrapper->_playerReceivers.Unsubscribe(Key(instance)); }
void GameInputs::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    RemoveReceiver(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->_playerReceivers, instance);
}
void GameInputs::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    SetReceiver(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->_playerReceivers, instance, PlayerCalls(*this, instance));
}

void GameInputs::CameraActions::Enable() const {
    if (Get()) Get()->Enable();
}
void GameInputs::CameraActions::Disable() const {
    if (Get()) Get()->Disable();
}
bool GameInputs::CameraActions::enabled() const { return Get() && Get()->IsEnabled(); }
// Same path as the player view but with the camera's list and registry, so one object can receive
// both maps.
void GameInputs::CameraActions::AddCallbacks(ICameraActions* instance) const {
    AddReceiver(m_Wrapper->m_CameraActionsCallbackInterfaces, m_Wrapper->_cameraReceivers, instance, CameraCalls(*this, instance));
}
void GameInputs::CameraActions::UnregisterCallbacks(ICameraActions* instance) const { m_Wrapper->_cameraReceivers.Unsubscribe(Key(instance)); }
void GameInputs::CameraActions::RemoveCallbacks(ICameraActions* instance) const {
    RemoveReceiver(m_Wrapper->m_CameraActionsCallbackInterfaces, m_Wrapper->_cameraReceivers, instance);
}
void GameInputs::CameraActions::SetCallbacks(ICameraActions* instance) const {
    SetReceiver(m_Wrapper->m_CameraActionsCallbackInterfaces, m_Wrapper->_cameraReceivers, instance, CameraCalls(*this, instance));
}

}  // namespace Korvanta
