/*
 * Answers each mesh request by clearing the mesh, whatever the rectangle.
 */
#include "korvanta/UI/NonDrawingGraphic.h"

void NonDrawingGraphic::OnPopulateMesh(Engine::UIMesh& mesh, const Engine::Rect&, float) { mesh.Clear(); }
