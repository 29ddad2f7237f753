#pragma once

#include <memory>

#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"

namespace Engine {

class Sprite;

// A sprite (or, without one, the colour alone) in the rectangle: stretched, sliced at the
// sprite's borders so panels of any size keep their corners, or filled to a share along an axis
// for progress bars.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class Origin { Start, End };  // left or bottom, right or top

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    Origin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(Origin origin);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1; a non-finite amount is ignored
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sliced: how many sprite pixels make one unit of border (1: a pixel per reference pixel at
    // 100 pixels per unit); larger makes the corners smaller.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // The sprite's size in units (its pixels at 100 per unit); zero without a sprite.
    Vector2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    void AddSimple(UIMesh& mesh, const Rect& rect) const;
    void AddSliced(UIMesh& mesh, const Rect& rect) const;
    void AddFilled(UIMesh& mesh, const Rect& rect) const;
    Rect SpriteUv() const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    Origin _fillOrigin = Origin::Start;
    float _fillAmount = 1.0f;  // share, 0..1
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace Engine
