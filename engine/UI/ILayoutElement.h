#pragma once

namespace Engine {

// What a component tells the layout groups and fitters about the size its object wants (units).
// A negative value leaves the say to the object's other elements; an object with none wants 0.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Called before the sizes are read, children before parents.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }  // share of the space left over
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
};

}  // namespace Engine
