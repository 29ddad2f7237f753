#pragma once

namespace Korvanta {

// Base of the markers that steer how the editor's reference-filling tool finds a field's value.
struct CustomReferenceAttribute {
    virtual ~CustomReferenceAttribute() = default;
};

}  // namespace Korvanta
