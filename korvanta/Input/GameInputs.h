/*
 * Gives game code named access to the input actions and lets objects receive them through one
 * interface per map. The wrapper owns the asset, while its public map and action pointers refer
 * into it and last only until Dispose. Player() and Camera() return small views that hold just a
 * pointer back to the wrapper, so they are cheap to copy but must not outlive it. Code registers a
 * receiver through a view and enables either that map or the whole asset.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/InputActionAsset.h"
#include "korvanta/Input/ActionReceivers.h"

namespace Korvanta {

// The game's input actions: the asset "GameInputs" read from content/data/GameInputs.inputactions,
// with typed views of its maps "Player" (driving) and "Camera" (free look).
class GameInputs {
public:
    using CallbackContext = Engine::InputActionCallbackContext;

    // Implemented by code that wants the driving actions. Each method is subscribed to the
    // started, performed and cancelled callbacks alike, so it must use the context to tell them
    // apart.
    struct IPlayerActions {
        virtual ~IPlayerActions() = default;
        virtual void OnGas(const CallbackContext& context) = 0;
        virtual void OnSteering(const CallbackContext& context) = 0;
        virtual void OnHandbrake(const CallbackContext& context) = 0;
        virtual void OnNOS(const CallbackContext& context) = 0;
    };
    struct ICameraActions {
        virtual ~ICameraActions() = default;
        virtual void OnDragMove(const CallbackContext& context) = 0;
        virtual void OnClick(const CallbackContext& context) = 0;
        virtual void OnScroll(const CallbackContext& context) = 0;
        virtual void OnPinch(const CallbackContext& context) = 0;
    };

    // The "Player" map's typed view; it holds only the wrapper.
    struct PlayerActions {
        GameInputs* m_Wrapper;
        Engine::InputAction* Gas() const { return m_Wrapper->m_Player_Gas; }
        Engine::InputAction* Steering() const { return m_Wrapper->m_Player_Steering; }
        Engine::InputAction* Handbrake() const { return m_Wrapper->m_Player_Handbrake; }
        Engine::InputAction* NOS() const { return m_Wrapper->m_Player_NOS; }
        Engine::InputActionMap* Get() const { return m_Wrapper->m_Player; }
        // Lets a view be passed where a map pointer is expected; null after Dispose.
        operator Engine::InputActionMap*() const { return Get(); }
        void Enable() const;
        void Disable() const;
        // False after Dispose as well as when the map is disabled.
        bool enabled() const;
        // Adds beside the existing receivers; null or an already listed instance is ignored.
        void AddCallbacks(IPlayerActions* instance) const;
        void UnregisterCallbacks(IPlayerActions* instance) const;
        void RemoveCallbacks(IPlayerActions* instance) const;
        // Replaces all receivers of the map with this one; null leaves none.
        void SetCallbacks(IPlayerActions* instance) const;
    };
    // The same design for the "Camera" map. Each accessor reads the wrapper's field when called,
    // so a view made before Dispose sees the nulls after it.
    struct CameraActions {
        GameInputs* m_Wrapper;
        Engine::InputAction* DragMove() const { return m_Wrapper->m_Camera_DragMove; }
        Engine::InputAction* Click() const { return m_Wrapper->m_Camera_Click; }
        Engine::InputAction* Scroll() const { return m_Wrapper->m_Camera_Scroll; }
        Engine::InputAction* Pinch() const { return m_Wrapper->m_Camera_Pinch; }
        Engine::InputActionMap* Get() const { return m_Wrapper->m_Camera; }
        operator Engine::InputActionMap*() const { return Get(); }
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        void AddCallbacks(ICameraActions* instance) const;
        void UnregisterCallbacks(ICameraActions* instance) const;
        void RemoveCallbacks(ICameraActions* instance) const;
        void SetCallbacks(ICameraActions* instance) const;
    };

    // Reads the description; throws std::out_of_range when a map or action of the game is missing.
    GameInputs();
    virtual ~GameInputs();
    // A copy would hold raw pointers into an asset that another wrapper owns. Declaring these also
    // rules out moving, so the address kept in the views stays valid.
    GameInputs(const GameInputs&) = delete;
    GameInputs& operator=(const GameInputs&) = delete;

    // Still owned by the wrapper; null after Dispose.
    Engine::InputActionAsset* asset() const { return _asset.get(); }
    PlayerActions Player() { return PlayerActions{this}; }
    CameraActions Camera() { return CameraActions{this}; }

    // The collection operations, forwarded to the asset.
    virtual std::vector<Engine::InputBinding> bindings() const;
    // After Dispose this returns null, or throws std::out_of_range when throwIfNotFound is set.
    virtual Engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    virtual int FindBinding(const Engine::InputBinding& bindingMask, Engine::InputAction*& action) const;
    virtual std::optional<Engine::InputBinding> bindingMask() const;
    virtual void SetBindingMask(std::optional<Engine::InputBinding> mask);
    virtual std::optional<std::vector<std::string>> devices() const;
    virtual void SetDevices(std::optional<std::vector<std::string>> devices);
    virtual std::vector<std::string> controlSchemes() const;
    virtual bool Contains(const Engine::InputAction* action) const;
    // Acts on the whole asset, unlike the Enable of a single view.
    virtual void Enable();
    virtual void Disable();
    virtual std::vector<Engine::InputAction*> GetEnumerator() const;
    // Destroys the asset; the typed views then answer null actions.
    virtual void Dispose();

    // The maps and actions (null after Dispose).
    Engine::InputActionMap* m_Player = nullptr;
    Engine::InputAction* m_Player_Gas = nullptr;
    Engine::InputAction* m_Player_Steering = nullptr;
    Engine::InputAction* m_Player_Handbrake = nullptr;
    Engine::InputAction* m_Player_NOS = nullptr;
    Engine::InputActionMap* m_Camera = nullptr;
    Engine::InputAction* m_Camera_DragMove = nullptr;
    Engine::InputAction* m_Camera_Click = nullptr;
    Engine::InputAction* m_Camera_Scroll = nullptr;
    Engine::InputAction* m_Camera_Pinch = nullptr;
    // Registered receivers of each map, in the order added.
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
    std::vector<ICameraActions*> m_CameraActionsCallbackInterfaces;

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    // One registry per map, so replacing the receivers of one leaves the other's subscriptions
    // alone.
    ActionReceivers _playerReceivers;
    ActionReceivers _cameraReceivers;
};

}  // namespace Korvanta
