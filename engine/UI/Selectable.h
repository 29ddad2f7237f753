#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/ColorBlock.h"
#include "engine/UI/IPointerDownHandler.h"
#include "engine/UI/IPointerEnterHandler.h"
#include "engine/UI/IPointerExitHandler.h"
#include "engine/UI/IPointerUpHandler.h"

namespace Engine {

class Graphic;

// The base of what a player works with a pointer (buttons, sliders): it can be made
// non-interactable, and it tints its target graphic for its state (normal, highlighted under a
// mouse, pressed, disabled). A canvas group above that forbids interaction makes it
// non-interactable too.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    // Designer-set.
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object, found at Awake

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas groups that change while nothing else happens.
    void Update() override;

protected:
    // Applies the tint of the current state to the target graphic.
    void RefreshTransition();

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace Engine
