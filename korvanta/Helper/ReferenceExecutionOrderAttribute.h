#pragma once

namespace Korvanta {

// Marks the order in which the editor's reference-filling tool visits a class.
struct ReferenceExecutionOrderAttribute {
    int priority = 0;  // lower fills first
};

}  // namespace Korvanta
