/*
 * Models trees, rocks, buildings and roadside furniture out of a few frustums, boxes and single
 * faces. Most measures are shares of the height, width or size passed in, while posts and lamp
 * posts have fixed metres. Rock, Mesa, House and LampPost are modelled around the origin: they set
 * the builder's placement to `base` and clear it at the end, so a placement set by the caller is
 * lost. The others add `base` to their points and are still subject to the builder's current
 * placement. Each random draw advances the caller's stream, so adding or removing one changes what
 * is made from it afterwards.
 */
#include "content/Visuals/SceneryMeshes.h"

#include <cmath>

#include "content/Visuals/MeshBuilder.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/RandomStream.h"

namespace Content::SceneryMeshes {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

// One factor scales all three channels, which changes brightness but keeps the hue. An amount of
// 0.15 takes a green of 0.4 to between 0.34 and 0.46.
Color Vary(const Color& c, Engine::RandomStream& random, float amount) {
    const float k = 1.0f + random.Range(-amount, amount);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

const Color kBark{0.42f, 0.3f, 0.2f, 1};

}  // namespace

void Pine(MeshBuilder& mesh, const Vector3& base, float height, Engine::RandomStream& random) {
    const Color needles = Vary({0.16f, 0.4f, 0.2f, 1}, random, 0.15f);
    mesh.Frustum(base, height * 0.3f, height * 0.035f, height * 0.025f, 5, kBark);
    // The cones overlap: they span 0.22 to 0.67, 0.42 to 0.78 and 0.6 to 1.0 of the height, so the
    // last tip ends exactly at `height`. The trunk stops at 0.3, inside the lowest cone. Only the
    // top cone, the one starting above 0.5, gets a further change of shade.
    const float tiers[3][3] = {{0.22f, 0.3f, 0.45f}, {0.42f, 0.24f, 0.36f}, {0.6f, 0.18f, 0.4f}};  // start, radius, height shares
    for (const auto& t : tiers)
        mesh.Frustum(base + Vector3(0, height * t[0], 0), height * t[2], height * t[1], 0, 6,
                     t[0] > 0.5f ? Vary(needles, random, 0.05f) : needles);
}

void BroadTree(MeshBuilder& mesh, const Vector3& base, float height, Engine::RandomStream& random) {
    const Color leaves = Vary({0.3f, 0.55f, 0.22f, 1}, random, 0.15f);
    mesh.Frustum(base, height * 0.45f, height * 0.05f, height * 0.035f, 6, kBark);
    // The crown's widest radius, shared by both halves so that they meet without a step at 0.63 of
    // the height. The lower half starts at 0.38, below the trunk's end at 0.45, which hides the
    // trunk's top.
    const float r = height * random.Range(0.28f, 0.36f);
    mesh.Frustum(base + Vector3(0, height * 0.38f, 0), height * 0.25f, r * 0.6f, r, 6, leaves);
    mesh.Frustum(base + Vector3(0, height * 0.63f, 0), height * 0.37f, r, r * 0.25f, 6, Vary(leaves, random, 0.08f));
}

void Bush(MeshBuilder& mesh, const Vector3& base, float size, const Color& colour, Engine::RandomStream& random) {
    mesh.Frustum(base, size * 0.6f, size * 0.5f, size * 0.2f, 6, Vary(colour, random, 0.12f));
}

void Cactus(MeshBuilder& mesh, const Vector3& base, float height, Engine::RandomStream& random) {
    const Color green = Vary({0.3f, 0.55f, 0.3f, 1}, random, 0.1f);
    const float r = height * 0.07f;
    mesh.Frustum(base, height, r, r * 0.8f, 6, green);
    // Picks with even odds the side, left or right, on which the single arm grows.
    const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
    mesh.Box(base + Vector3(side * r * 2.0f, height * 0.45f, 0), {r * 2.2f, r * 1.2f, r * 1.2f}, green);
    // The upright part of the arm stands three trunk radii out and reaches from 0.45 to 0.75 of
    // the height.
    mesh.Frustum(base + Vector3(side * r * 3.0f, height * 0.45f, 0), height * 0.3f, r * 0.6f, r * 0.5f, 6, green);
}

void Rock(MeshBuilder& mesh, const Vector3& base, float size, const Color& light, const Color& dark,
          Engine::RandomStream& random) {
    // A slight tilt, a free heading and uneven scales make boulders from the same two frustums
    // look different. The vertical scale stays below 1, so they come out squat.
    mesh.SetPlacement(base, Quaternion::Euler(random.Range(-8.0f, 8.0f), random.Range(0.0f, 360.0f), 0),
                      {random.Range(0.8f, 1.2f), random.Range(0.5f, 0.8f), random.Range(0.8f, 1.2f)});
    // Starts below the base so that the open, tilted foot sinks into the ground. It ends at 0.45
    // of the size with radius 0.42, just where the upper part begins.
    mesh.Frustum({0, -size * 0.1f, 0}, size * 0.55f, size * 0.5f, size * 0.42f, 6, Vary(dark, random, 0.1f));
    mesh.Frustum({0, size * 0.45f, 0}, size * 0.25f, size * 0.42f, size * 0.18f, 6, Vary(light, random, 0.1f));
    mesh.ClearPlacement();
}

void Mesa(MeshBuilder& mesh, const Vector3& base, float width, float height, const Color& light, const Color& dark,
          Engine::RandomStream& random) {
    mesh.SetPlacement(base, Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0), {1, 1, random.Range(0.7f, 1.3f)});
    const int bands = 4;
    // The tower starts 1 m below the base, which buries its foot on uneven ground. The bands share
    // height + 1, so they still end at `height`: for 19 m, four bands of 5 m run from -1 to 19.
    float r = width * 0.5f, y = -1.0f;
    for (int i = 0; i < bands; ++i) {
        const float h = (height + 1.0f) / bands;
        // Each band ends at the radius the next one starts from, so the walls join. The last one
        // narrows by a fixed share.
        const float next = r * (i == bands - 1 ? 0.8f : random.Range(0.86f, 0.95f));
        mesh.Frustum({0, y, 0}, h, r, next, 8, Vary(i % 2 ? light : dark, random, 0.06f));
        r = next;
        y += h;
    }
    mesh.ClearPlacement();
}

void House(MeshBuilder& mesh, const Vector3& base, float width, float headingDegrees, const Color& walls, const Color& roof) {
    mesh.SetPlacement(base, Quaternion::Euler(0, headingDegrees, 0));
    const float depth = width * 0.75f, wallHeight = width * 0.4f, ridge = width * 0.3f;
    mesh.Box({0, wallHeight * 0.5f, 0}, {width, wallHeight, depth}, walls);
    // The roof reaches past the walls, which end at half the width and half the depth. For a width
    // of 10 m the walls are 4 m high, the ridge is at 7 m, and the roof overhangs by 0.5 m at the
    // ends and 0.6 m at the eaves.
    const float x = width * 0.55f, z = depth * 0.58f, y = wallHeight;
    mesh.Quad({-x, y, -z}, {-x, y + ridge, 0}, {x, y + ridge, 0}, {x, y, -z}, {0, 1, -1}, roof);
    mesh.Quad({-x, y, z}, {x, y, z}, {x, y + ridge, 0}, {-x, y + ridge, 0}, {0, 1, 1}, roof);
    // The two triangles close the gables between the wall tops and the ridge.
    mesh.Triangle({-width * 0.5f, y, -depth * 0.5f}, {-width * 0.5f, y + ridge, 0}, {-width * 0.5f, y, depth * 0.5f}, {-1, 0, 0},
                  walls);
    mesh.Triangle({width * 0.5f, y, -depth * 0.5f}, {width * 0.5f, y, depth * 0.5f}, {width * 0.5f, y + ridge, 0}, {1, 0, 0},
                  walls);
    // A door and two windows on the front.
    const Color dark{0.2f, 0.2f, 0.24f, 1};
    // The panel's centre lies 2 cm outside the wall and it is 5 cm thick, so it sticks out 4.5 cm
    // and its face does not flicker against the wall's.
    mesh.Box({0, wallHeight * 0.3f, -depth * 0.5f - 0.02f}, {width * 0.14f, wallHeight * 0.6f, 0.05f}, dark);
    for (float side : {-1.0f, 1.0f})
        mesh.Box({side * width * 0.3f, wallHeight * 0.6f, -depth * 0.5f - 0.02f}, {width * 0.14f, wallHeight * 0.25f, 0.05f},
                 {0.55f, 0.75f, 0.9f, 1});
    mesh.ClearPlacement();
}

void Lighthouse(MeshBuilder& mesh, const Vector3& base, float height) {
    const int bands = 5;
    const float r0 = height * 0.11f, r1 = height * 0.07f;
    for (int i = 0; i < bands; ++i) {
        // Shares of the height at the band's foot and top. Radii follow them in a straight line,
        // so the bands form one taper: a 20 m tower goes from 2.2 m to 2.04 m in its first 4 m.
        // With five bands the stripes begin and end white.
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        mesh.Frustum(base + Vector3(0, height * t0, 0), height / bands, r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1, 10,
                     i % 2 ? Color(0.85f, 0.15f, 0.12f, 1) : Color(0.96f, 0.96f, 0.94f, 1));
    }
    // The lantern and its roof stand on top of `height`, making the whole 1.14 times as tall.
    mesh.Frustum(base + Vector3(0, height, 0), height * 0.08f, r1 * 0.8f, r1 * 0.8f, 8, {1.0f, 0.93f, 0.6f, 1});
    mesh.Frustum(base + Vector3(0, height * 1.08f, 0), height * 0.06f, r1 * 1.1f, 0, 8, {0.25f, 0.25f, 0.28f, 1});
}

void Post(MeshBuilder& mesh, const Vector3& base, const Color& band) {
    mesh.Box(base + Vector3(0, 0.55f, 0), {0.12f, 1.1f, 0.12f}, {0.95f, 0.95f, 0.95f, 1});
    // Slightly thicker than the post, so the band stands 1 cm proud on each side instead of
    // sharing its faces.
    mesh.Box(base + Vector3(0, 0.95f, 0), {0.14f, 0.16f, 0.14f}, band);
}

void LampPost(MeshBuilder& mesh, const Vector3& base, float headingDegrees) {
    const Color metal{0.35f, 0.37f, 0.4f, 1};
    mesh.SetPlacement(base, Quaternion::Euler(0, headingDegrees, 0));
    mesh.Box({0, 3.5f, 0}, {0.18f, 7.0f, 0.18f}, metal);
    // The arm runs along local +Z, from just behind the pole to 1.7 m out, and the placement turns
    // it to the heading. The lamp below it is only a pale box; no light is added.
    mesh.Box({0, 7.0f, 0.8f}, {0.14f, 0.14f, 1.8f}, metal);
    mesh.Box({0, 6.9f, 1.6f}, {0.4f, 0.15f, 0.6f}, {1.0f, 0.95f, 0.75f, 1});
    mesh.ClearPlacement();
}

}  // namespace Content::SceneryMeshes
