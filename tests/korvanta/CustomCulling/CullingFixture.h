#pragma once

// Small culling scenes for the culling tests: boxes in a row, culling areas with sets given as
// digits ("0110": the second and third renderer hidden), a scene culler over them and a camera
// carrying a culler on a child object.

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "korvanta/CustomCulling/SceneCullerAdditive.h"

namespace CullingTest {

using Engine::Vector3;
using Korvanta::CullingArea;

inline Korvanta::VisibleSet Set(const std::string& digits) {
    auto flags = std::make_shared<std::vector<std::uint8_t>>();
    for (char c : digits) flags->push_back(c == '1' ? 1 : 0);
    return flags;
}

inline std::vector<CullingArea::VisibleSetHolder> Holders(const std::vector<std::string>& sets) {
    std::vector<CullingArea::VisibleSetHolder> holders;
    for (const std::string& s : sets) holders.push_back({Set(s)});
    return holders;
}

// The flags as digits, for readable failures.
inline std::string Digits(const Korvanta::VisibleSet& set) {
    std::string out;
    if (set)
        for (std::uint8_t f : *set) out.push_back(f ? '1' : '0');
    return out;
}

inline Engine::MeshRenderer* Box(const std::string& name, const Vector3& at, Engine::Transform* parent = nullptr) {
    auto* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition(at);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1, 1, 1}));
    auto* r = o->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterials({std::make_shared<Engine::Material>(name, Engine::Color::white())});
    return r;
}

// `count` boxes in a row along +X at z = 30, all in view of a camera at the origin looking along +Z.
inline std::vector<Engine::MeshRenderer*> Row(const std::string& prefix, int count) {
    std::vector<Engine::MeshRenderer*> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(Box(prefix + " " + std::to_string(i), {2.0f * i - count, 0, 30}));
    return boxes;
}

// An area baked where it stands: a box of `size` from its origin, cells of `division`.
inline CullingArea* Area(const std::string& name, const Vector3& origin, const Vector3& size, Engine::Vector2 division,
                         Engine::Vector3Int cells, const std::vector<std::string>& sets,
                         const Engine::Quaternion& rotation = {}) {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPositionAndRotation(origin, rotation);
    auto* area = o->AddComponent<CullingArea>();
    area->Size = size;
    area->divisionSize = division;
    area->SetBake(Holders(sets), cells);
    return area;
}

// A scene culler made awake with its lists set, as a scene builder leaves it.
inline Korvanta::SceneCuller* SceneCullerOver(const std::vector<CullingArea*>& areas,
                                              const std::vector<Engine::MeshRenderer*>& renderers) {
    auto* o = Engine::SceneObject::Create("SceneCuller");
    o->SetActive(false);
    auto* culler = o->AddComponent<Korvanta::SceneCuller>();
    for (CullingArea* a : areas) culler->cullingAreas.emplace_back(a);
    for (Engine::MeshRenderer* r : renderers) culler->renderers.emplace_back(r);
    o->SetActive(true);
    return culler;
}

inline Korvanta::SceneCullerAdditive* AdditiveCullerOver(const std::vector<std::vector<std::string>>& setsPerArea,
                                                          const std::vector<Engine::MeshRenderer*>& renderers) {
    auto* o = Engine::SceneObject::Create("SceneCullerAdditive");
    o->SetActive(false);
    auto* culler = o->AddComponent<Korvanta::SceneCullerAdditive>();
    for (const auto& sets : setsPerArea) culler->additiveDatas.push_back({Holders(sets)});
    for (Engine::MeshRenderer* r : renderers) culler->renderers.emplace_back(r);
    o->SetActive(true);
    return culler;
}

// A camera at `at` looking along +Z, with the culler on a child object.
struct CullingCamera {
    Engine::Camera* camera = nullptr;
    Korvanta::Culler* culler = nullptr;

    explicit CullingCamera(const Vector3& at, const char* name = "Main Camera", float depth = 0.0f) {
        auto* o = Engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        camera = o->AddComponent<Engine::Camera>();
        camera->depth = depth;
        culler = Engine::SceneObject::Create("Culler", o->GetTransform())->AddComponent<Korvanta::Culler>();
    }
    void MoveTo(const Vector3& at) { camera->GetTransform()->SetPosition(at); }
};

// Which of the renderers are forced off now, as digits.
inline std::string ForcedOff(const std::vector<Engine::MeshRenderer*>& renderers) {
    std::string out;
    for (auto* r : renderers) out.push_back(r->forceRenderingOff ? '1' : '0');
    return out;
}

}  // namespace CullingTest
