#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class RandomStream;
}

namespace Content {

class MeshBuilder;

// Low-poly pieces of scenery, each added to a MeshBuilder standing on `base` (m, world) and varied
// by `random`, so that many of them merge into one mesh. Sizes are in metres.
namespace SceneryMeshes {

void Pine(MeshBuilder& mesh, const Engine::Vector3& base, float height, Engine::RandomStream& random);
void BroadTree(MeshBuilder& mesh, const Engine::Vector3& base, float height, Engine::RandomStream& random);
void Bush(MeshBuilder& mesh, const Engine::Vector3& base, float size, const Engine::Color& colour, Engine::RandomStream& random);
void Cactus(MeshBuilder& mesh, const Engine::Vector3& base, float height, Engine::RandomStream& random);
// An irregular boulder `size` m across.
void Rock(MeshBuilder& mesh, const Engine::Vector3& base, float size, const Engine::Color& light, const Engine::Color& dark,
          Engine::RandomStream& random);
// A flat-topped rock tower in bands, `width` m across at its foot.
void Mesa(MeshBuilder& mesh, const Engine::Vector3& base, float width, float height, const Engine::Color& light,
          const Engine::Color& dark, Engine::RandomStream& random);
// A house `width` m wide facing `headingDegrees` (from +Z, towards +X).
void House(MeshBuilder& mesh, const Engine::Vector3& base, float width, float headingDegrees, const Engine::Color& walls,
           const Engine::Color& roof);
void Lighthouse(MeshBuilder& mesh, const Engine::Vector3& base, float height);
// A roadside marker post: white with a reflector band.
void Post(MeshBuilder& mesh, const Engine::Vector3& base, const Engine::Color& band);
// A street lamp whose arm reaches `headingDegrees` (from +Z, towards +X).
void LampPost(MeshBuilder& mesh, const Engine::Vector3& base, float headingDegrees);

}  // namespace SceneryMeshes
}  // namespace Content
