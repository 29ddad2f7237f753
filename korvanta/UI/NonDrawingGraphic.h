#pragma once

#include "engine/UI/Graphic.h"

// A graphic that draws nothing but still takes pointer hits over its rectangle: an invisible hit
// area. Marking its vertices or material changed does nothing, and its mesh stays empty.
class NonDrawingGraphic : public Engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(Engine::UIMesh& mesh, const Engine::Rect& rect, float pixelsPerUnit) override;
};
