/*
 * Renders the menu cards' pictures into the textures that Thumbnails has registered. Start sets up
 * a temporary stage with one sun and one camera, then runs the vehicles and the races through it.
 * Each picture gets a holder that is filled while inactive, woken, shot and struck, so one subject
 * never shows in the next one's picture. The registry has to be filled before Start runs, since an
 * empty list draws nothing. The race pass changes the global render settings and restores them
 * when it is done.
 */
#include "content/UI/ThumbnailStudio.h"

#include <algorithm>
#include <cmath>

#include "content/Track/CourseLine.h"
#include "content/Track/CourseRoad.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/RoadsideScenery.h"
#include "content/Track/TrackLayout.h"
#include "content/UI/Thumbnails.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/Bounds.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Renderer.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr Engine::Color StudioBackground{0.28f, 0.32f, 0.40f, 1};
const Vector3 VehicleSpot{20000, 0, 0};  // m: far beyond any camera's reach from the places' courses

// An inactive holder, so what is built under it wakes only when everything is in place.
SceneObject* Holder(const char* name, Engine::Transform* stage) {
    SceneObject* holder = SceneObject::Create(name, stage);
    holder->SetActive(false);
    return holder;
}

// Renders one frame straight into the picture's texture. The target is cleared afterwards so that
// the shared camera does not keep pointing at a finished picture.
void Shoot(Engine::Camera& camera, const Thumbnails::Picture& picture) {
    camera.targetTexture = picture.texture;
    camera.Render();
    camera.targetTexture = nullptr;
}

// Gone at once from every later picture; destroyed at the end of the frame.
void Strike(SceneObject* holder) {
    holder->SetActive(false);
    Engine::Destroy(holder);
}

}  // namespace

void ThumbnailStudio::Start() {
    // Without pixels no stage is built at all, and the drawn count stays 0.
    if (!Engine::RenderBackend::Current().DrawsPixels()) return;
    SceneObject* stage = SceneObject::Create("Thumbnail Stage");
    auto* sun = SceneObject::Create("Sun", stage->GetTransform());
    sun->GetTransform()->SetRotation(Engine::Quaternion::LookRotation(SceneVisuals::SunDirection));
    auto* light = sun->AddComponent<Engine::Light>();
    light->type = Engine::LightType::Directional;
    light->intensity = 1.1f;
    auto* lens = SceneObject::Create("Camera", stage->GetTransform());
    auto* camera = lens->AddComponent<Engine::Camera>();
    camera->SetEnabled(false);  // it draws only when told
    camera->farClipPlane = 600.0f;
    DrawVehicles(*camera, stage->GetTransform());
    DrawRaces(*camera, stage->GetTransform());
    // Striking the stage takes the sun and the camera with it, so neither lights nor draws
    // anything in the scenes that follow.
    Strike(stage);
}

// Frames each vehicle by its measured size, so small and large ones fill their cards alike. A
// subject without a template, or one that fails to instantiate, is skipped and not counted; its
// texture stays undrawn.
void ThumbnailStudio::DrawVehicles(Engine::Camera& camera, Engine::Transform* stage) {
    camera.backgroundColor = StudioBackground;
    camera.fieldOfView = 30.0f;
    for (const Thumbnails::Picture& picture : Thumbnails::Vehicles()) {
        if (!Engine::Templates::Has(picture.subject)) continue;
        SceneObject* holder = Holder("Vehicle", stage);
        // Created under the inactive holder, so its managers can be disabled before anything on
        // the vehicle wakes.
        SceneObject* vehicle = Engine::Instantiate(picture.subject, VehicleSpot, Engine::Quaternion::identity(), holder->GetTransform());
        if (!vehicle) {
            Strike(holder);
            continue;
        }
        // A car on the stage is no car of the game's: it announces nothing.
        for (auto* manager : vehicle->GetComponentsInChildren<Korvanta::VehicleManager>(true)) manager->SetEnabled(false);
        // Woken only after the managers are off, and before the renderers are gathered, as that
        // search does not ask for inactive objects.
        holder->SetActive(true);
        // Starts as a point at the vehicle's spot and grows over each renderer, so the box always
        // contains the spot, even for a vehicle with no renderers.
        Engine::Bounds bounds(VehicleSpot, Vector3::zero());
        for (const auto* renderer : vehicle->GetComponentsInChildren<Engine::Renderer>()) bounds.Encapsulate(renderer->WorldBounds());
        // The box's diagonal, at least 1 so the camera never sits on its target. A box of 2 x 1 x
        // 2 has a diagonal of 3, which puts the camera 3.6 from its centre.
        const float reach = std::max(bounds.Size().Magnitude(), 1.0f);
        const Vector3 view = Vector3(1.0f, 0.42f, 1.25f).Normalized();
        camera.GetTransform()->SetPosition(bounds.center + view * (reach * 1.2f));
        camera.GetTransform()->LookAt(bounds.center);
        Shoot(camera, picture);
        Strike(holder);
        ++_drawn;
    }
}

// Builds each race's road, scenery and ground afresh, and shoots them from just behind the start.
// A race whose layout or place style is not found is skipped before anything is built for it.
void ThumbnailStudio::DrawRaces(Engine::Camera& camera, Engine::Transform* stage) {
    // A copy, not a reference: the sky set for each place below would otherwise remain in force
    // after the last picture.
    const Engine::RenderSettings settings = Engine::RenderSettings::Current();
    camera.fieldOfView = 55.0f;
    for (const Thumbnails::Picture& picture : Thumbnails::Races()) {
        const TrackLayout* layout = TrackLayout::ForRace(picture.subject);
        const PlaceStyle* place = PlaceStyle::For(picture.place);
        if (!layout || !place) continue;
        SceneObject* holder = Holder("Course", stage);
        const CourseLine line(layout->course);
        CourseRoad::Build(*layout, line, *place, holder->GetTransform());
        RoadsideScenery::Build(*layout, line, *place, holder->GetTransform());
        MeshBuilder ground;
        // One flat quad, 4000 on a side, stands for the land or, where the place has no ground,
        // for the water at its level.
        const float y = place->hasGround ? place->groundTop : place->waterLevel, far = 2000.0f;
        ground.Quad({-far, y, -far}, {-far, y, far}, {far, y, far}, {far, y, -far}, Vector3::up(),
                    place->hasGround ? place->groundColour : place->waterColour);
        SceneVisuals::AddPainted("Ground", ground.Build("Ground"), holder->GetTransform());
        SceneVisuals::SetGradientSky(place->skyZenith, place->skyHorizon, place->ambient, place->fogStart, place->fogEnd);
        holder->SetActive(true);
        // The camera's far plane at 600 cuts the quad off well before its edge, so the background
        // takes the horizon's colour to hide the seam.
        camera.backgroundColor = place->skyHorizon;
        // The step back of 9 is along the world's z axis, not along the course, so it lies behind
        // the start for a course that sets off towards +z.
        camera.GetTransform()->SetPosition(line.PointAt(0, 0, 4.5f) - Vector3(0, 0, 9));
        camera.GetTransform()->LookAt(line.PointAt(45, 0, 0));
        Shoot(camera, picture);
        Strike(holder);
        ++_drawn;
    }
    Engine::RenderSettings::Current() = settings;
}

}  // namespace Content
