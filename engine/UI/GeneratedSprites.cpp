/*
 * Draws a fixed table of interface icons in code and hands them out as sprites cut from one shared
 * texture. A shape is a function that answers a point's distance from the outline, so shapes are
 * combined, cut and turned by wrapping one function in another. The first request for a sprite or
 * the sheet paints every icon and keeps the result in a function-local static; later requests only
 * look it up. Listing the names reads the table alone and draws nothing.
 */
#include "engine/UI/GeneratedSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Vector4.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

namespace {

// Shapes are signed distances in the icon's own square (0..1 each way, +y up): negative inside.
using Shape = std::function<float(Vector2)>;

struct Layer {
    Shape shape;
    Color color = Color::white();
};

struct Icon {
    const char* name;
    // A function, not a finished list, so shapes are built only while the sheet is painted.
    std::vector<Layer> (*layers)();
    Vector4 border;  // pixels kept unstretched when sliced
};

constexpr int Cell = GeneratedSprites::IconSize + 4;  // two clear pixels around each icon
constexpr int Columns = 5;
// A cell is 96 + 4 = 100 pixels, so five columns and five rows fit in 512: room for 25 icons
// before this must grow.
constexpr int SheetSize = 512;

// --- Primitives -----------------------------------------------------------------------------

Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return Vector2::Distance(p, c) - r; };
}

// `half` reaches the outer edge with the rounding included, so `r` does not enlarge the box. With
// half 0.48 and r 0.3 around Mid, the point (0.98, 0.5) gives q = (0.3, -0.18) and a distance of
// 0.3 - 0.3 = 0.
Shape RoundedBox(Vector2 c, Vector2 half, float r) {
    return [=](Vector2 p) {
        const Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        // h is the nearest point's fraction of the way from a to b; the floor on the divisor turns
        // equal ends into a circle instead of dividing by zero.
        const float h = Mathf::Clamp01(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-9f));
        return (pa - ba * h).Magnitude() - r;
    };
}

// A polygon with corners in order (either winding), rounded by `r`.
Shape Polygon(std::vector<Vector2> v, float r = 0) {
    // The list must not be empty and neighbouring corners must differ, since each edge is divided
    // by its squared length. d stays squared until the root at the end.
    return [v = std::move(v), r](Vector2 p) {
        float d = Vector2::Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            const Vector2 b = w - e * Mathf::Clamp01(Vector2::Dot(w, e) / Vector2::Dot(e, e));
            d = std::min(d, Vector2::Dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // Each edge crossed by the horizontal line through p, on one side of p, flips the
            // sign; an odd count means inside. Rising and falling edges each have a case, so
            // either winding works.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - r;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Shape Ring(Vector2 c, float r, float thickness) {
    return [=](Vector2 p) { return std::fabs(Vector2::Distance(p, c) - r) - thickness * 0.5f; };
}
// Everything at or above y (or below it, with `below`).
Shape HalfPlaneY(float y, bool below = false) {
    return [=](Vector2 p) { return below ? p.y - y : y - p.y; };
}
// Turns the sample point by -degrees, which turns the shape by +degrees, counter-clockwise with +y
// up. Distances are unchanged, so the edge stays equally sharp.
Shape Rotated(Shape s, Vector2 centre, float degrees) {
    const float c = std::cos(-degrees * Mathf::Deg2Rad), sn = std::sin(-degrees * Mathf::Deg2Rad);
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        return s({centre.x + d.x * c - d.y * sn, centre.y + d.x * sn + d.y * c});
    };
}

// --- Icons ----------------------------------------------------------------------------------

constexpr Vector2 Mid{0.5f, 0.5f};

// The rounding ends 0.02 + 0.3 = 0.32 of the way in, about 31 pixels, inside the 36-pixel border;
// a larger radius could make slicing stretch the curve.
std::vector<Layer> Panel() { return {{RoundedBox(Mid, {0.48f, 0.48f}, 0.3f)}}; }
std::vector<Layer> PanelOutline() { return {{Subtract(RoundedBox(Mid, {0.48f, 0.48f}, 0.3f), RoundedBox(Mid, {0.417f, 0.417f}, 0.24f))}}; }
std::vector<Layer> Disc() { return {{Circle(Mid, 0.46f)}}; }

std::vector<Layer> Chevron(float degrees) {
    // Pointing left, turned.
    const Shape left = Union(Capsule({0.62f, 0.82f}, {0.34f, 0.5f}, 0.075f), Capsule({0.34f, 0.5f}, {0.62f, 0.18f}, 0.075f));
    return {{Rotated(left, Mid, degrees)}};
}
std::vector<Layer> ArrowLeft() { return Chevron(0); }
std::vector<Layer> ArrowRight() { return Chevron(180); }
std::vector<Layer> ArrowUp() { return Chevron(-90); }
std::vector<Layer> ArrowDown() { return Chevron(90); }

std::vector<Layer> Play() { return {{Polygon({{0.3f, 0.16f}, {0.3f, 0.84f}, {0.84f, 0.5f}}, 0.04f)}}; }
std::vector<Layer> Pause() {
    return {{Union(RoundedBox({0.33f, 0.5f}, {0.1f, 0.33f}, 0.04f), RoundedBox({0.67f, 0.5f}, {0.1f, 0.33f}, 0.04f))}};
}

std::vector<Layer> Gear() {
    Shape gear = Circle(Mid, 0.3f);
    // Each tooth starts at 0.70, inside the disc's 0.80, so no gap opens. Union copies the gear so
    // far, so assigning back to it creates no self-reference.
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Rotated(RoundedBox({0.5f, 0.81f}, {0.075f, 0.11f}, 0.025f), Mid, i * 45.0f));
    return {{Subtract(gear, Circle(Mid, 0.13f))}};
}

std::vector<Layer> Lock() {
    const Shape body = RoundedBox({0.5f, 0.34f}, {0.31f, 0.24f}, 0.06f);
    // The legs stand at 0.5 ± 0.19 with radius 0.05, matching the ring's middle and half its
    // thickness, so they continue the arch without a step down into the body, whose top is at
    // 0.58.
    const Shape arch = Intersect(Ring({0.5f, 0.6f}, 0.19f, 0.1f), HalfPlaneY(0.6f));
    const Shape legs = Union(Capsule({0.31f, 0.5f}, {0.31f, 0.6f}, 0.05f), Capsule({0.69f, 0.5f}, {0.69f, 0.6f}, 0.05f));
    const Shape keyhole = Union(Circle({0.5f, 0.39f}, 0.065f), Polygon({{0.46f, 0.2f}, {0.54f, 0.2f}, {0.52f, 0.36f}, {0.48f, 0.36f}}));
    return {{Subtract(Union(body, Union(arch, legs)), keyhole)}};
}

std::vector<Layer> Home() {
    const Shape roof = Polygon({{0.08f, 0.5f}, {0.5f, 0.9f}, {0.92f, 0.5f}}, 0.02f);
    const Shape walls = RoundedBox({0.5f, 0.32f}, {0.3f, 0.24f}, 0.03f);
    const Shape door = RoundedBox({0.5f, 0.2f}, {0.08f, 0.13f}, 0.02f);
    return {{Subtract(Union(roof, walls), door)}};
}

std::vector<Layer> Retry() {
    // Three quarters of a circle with an arrow head at its open end.
    const Shape arc = Subtract(Ring(Mid, 0.3f, 0.11f), Polygon({{0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}}));
    // The base is centred at y 0.8, the ring's radius above the middle, so the head sits on the
    // band's upper end and points clockwise.
    const Shape head = Polygon({{0.5f, 0.97f}, {0.5f, 0.63f}, {0.72f, 0.8f}}, 0.01f);
    return {{Union(arc, head)}};
}

std::vector<Layer> Check() {
    return {{Union(Capsule({0.2f, 0.5f}, {0.42f, 0.27f}, 0.08f), Capsule({0.42f, 0.27f}, {0.82f, 0.74f}, 0.08f))}};
}
std::vector<Layer> Cross() {
    return {{Union(Capsule({0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f), Capsule({0.22f, 0.78f}, {0.78f, 0.22f}, 0.08f))}};
}

std::vector<Layer> Star() {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + i * 36.0f) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? 0.46f : 0.19f;
        points.push_back({0.5f + std::cos(a) * r, 0.48f + std::sin(a) * r});
    }
    return {{Polygon(points, 0.015f)}};
}

std::vector<Layer> Coin() {
    const Color rim{0.80f, 0.55f, 0.08f, 1}, face{1.0f, 0.80f, 0.22f, 1}, mark{0.86f, 0.62f, 0.10f, 1};
    // Painted in this order, the face leaves only the rim's outer 0.46 - 0.37 = 0.09 showing,
    // about 9 pixels.
    return {{Circle(Mid, 0.46f), rim},
            {Circle(Mid, 0.37f), face},
            {RoundedBox(Mid, {0.07f, 0.22f}, 0.05f), mark}};
}

std::vector<Layer> Car() {
    const Shape body = RoundedBox({0.5f, 0.4f}, {0.46f, 0.12f}, 0.07f);
    const Shape cabin = Polygon({{0.2f, 0.5f}, {0.34f, 0.74f}, {0.66f, 0.74f}, {0.8f, 0.5f}}, 0.03f);
    const Shape windows = Union(Polygon({{0.29f, 0.53f}, {0.38f, 0.69f}, {0.48f, 0.69f}, {0.48f, 0.53f}}),
                                Polygon({{0.53f, 0.53f}, {0.53f, 0.69f}, {0.63f, 0.69f}, {0.71f, 0.53f}}));
    const Shape wheelArches = Union(Circle({0.26f, 0.28f}, 0.14f), Circle({0.74f, 0.28f}, 0.14f));
    const Shape wheels = Union(Circle({0.26f, 0.28f}, 0.11f), Circle({0.74f, 0.28f}, 0.11f));
    // The wheels are joined last, or cutting the arches would remove them. Radius 0.11 inside an
    // arch of 0.14 leaves a gap of about 3 pixels.
    return {{Union(Subtract(Subtract(Union(body, cabin), windows), wheelArches), wheels)}};
}

const Icon* Icons(size_t& count) {
    static const Vector4 panelBorder{36, 36, 36, 36};
    // Names must be unique, since the sheet stores sprites by name and a repeat would replace the
    // earlier one. The position in the table decides the cell.
    static const Icon icons[] = {
        {"Panel", Panel, panelBorder}, {"PanelOutline", PanelOutline, panelBorder}, {"Circle", Disc, {}},
        {"ArrowLeft", ArrowLeft, {}}, {"ArrowRight", ArrowRight, {}}, {"ArrowUp", ArrowUp, {}}, {"ArrowDown", ArrowDown, {}},
        {"Play", Play, {}}, {"Pause", Pause, {}}, {"Gear", Gear, {}}, {"Lock", Lock, {}}, {"Home", Home, {}},
        {"Retry", Retry, {}}, {"Check", Check, {}}, {"Cross", Cross, {}}, {"Star", Star, {}}, {"Coin", Coin, {}},
        {"Car", Car, {}},
    };
    count = std::size(icons);
    return icons;
}

// Paints the layers over one another, each with a one-pixel smooth edge. Clear pixels keep the
// colour of what is drawn, so filtering at the edges fades without a dark fringe.
void Paint(Texture2D& sheet, int x0, int y0, const std::vector<Layer>& layers) {
    const int n = GeneratedSprites::IconSize;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vector2 p{(x + 0.5f) / n, (y + 0.5f) / n};
            Color out = layers.front().color;
            out.a = 0;
            for (const Layer& layer : layers) {
                // Distance times n is in pixels, so coverage is 0.5 on the outline and falls from
                // 1 to 0 across one pixel: a quarter pixel outside gives 0.25.
                const float a = Mathf::Clamp01(0.5f - layer.shape(p) * n) * layer.color.a;
                if (a <= 0) continue;
                // Colours are not premultiplied, so the blend is divided by the new alpha. On a
                // clear pixel keep is 0 and the layer's colour comes through unchanged.
                const float total = a + out.a * (1 - a);
                const float keep = out.a * (1 - a);
                out = Color((layer.color.r * a + out.r * keep) / total, (layer.color.g * a + out.g * keep) / total,
                            (layer.color.b * a + out.b * keep) / total, total);
            }
            sheet.SetPixel(x0 + x, y0 + y, out);
        }
}

struct DrawnSheet {
    std::shared_ptr<Texture2D> texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

DrawnSheet& Drawn() {
    static DrawnSheet sheet = [] {
        DrawnSheet s;
        s.texture = std::make_shared<Texture2D>(SheetSize, SheetSize, "Generated sprites");
        s.texture->SetPixels(std::vector<Color>(static_cast<size_t>(SheetSize) * SheetSize, Color(1, 1, 1, 0)));
        size_t count = 0;
        const Icon* icons = Icons(count);
        for (size_t i = 0; i < count; ++i) {
            // Icon 7 goes to column 2 of row 1, at x = 202 and y = 102.
            const int x = static_cast<int>(i % Columns) * Cell + 2, y = static_cast<int>(i / Columns) * Cell + 2;
            Paint(*s.texture, x, y, icons[i].layers());
            const float n = static_cast<float>(GeneratedSprites::IconSize);
            s.sprites[icons[i].name] = Sprite::Create(s.texture, Rect(static_cast<float>(x), static_cast<float>(y), n, n),
                                                      {0.5f, 0.5f}, 100.0f, icons[i].border);
        }
        s.texture->Apply();
        return s;
    }();
    return sheet;
}

}  // namespace

std::shared_ptr<Sprite> GeneratedSprites::Get(std::string_view name) {
    const DrawnSheet& s = Drawn();
    const auto it = s.sprites.find(name);
    if (it != s.sprites.end()) return it->second;
    Log::Error("GeneratedSprites: no sprite named '" + std::string(name) + "'");
    return nullptr;
}

std::vector<std::string> GeneratedSprites::Names() {
    std::vector<std::string> names;
    size_t count = 0;
    const Icon* icons = Icons(count);
    for (size_t i = 0; i < count; ++i) names.emplace_back(icons[i].name);
    return names;
}

const std::shared_ptr<Texture2D>& GeneratedSprites::Sheet() { return Drawn().texture; }

}  // namespace Engine
