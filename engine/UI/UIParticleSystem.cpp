/*
 * Simulates particles on the CPU and rebuilds their quads. Update passes the frame's time to
 * Simulate, which moves the living, removes the expired and then emits new ones. Positions are
 * kept relative to the rectangle's centre, and OnPopulateMesh adds the centre back.
 */
#include "engine/UI/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIMesh.h"

namespace Engine {

void UIParticleSystem::Play() {
    // Seeded on the first Play only; later calls continue the same random sequence, and a seed
    // changed afterwards has no effect.
    if (!_seeded) {
        _random.InitState(static_cast<int>(seed));
        _seeded = true;
    }
    _playing = true;
}

void UIParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitCarry = 0;
    if (clear) Clear();
}

void UIParticleSystem::Clear() {
    _particles.clear();
    SetVerticesDirty();
}

void UIParticleSystem::OnDisable() {
    Stop(true);
    Graphic::OnDisable();
}

void UIParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void UIParticleSystem::Simulate(float seconds) {
    // Rejects zero, negative and NaN steps, and spares an idle system the redraw.
    if (!(seconds > 0) || (!_playing && _particles.empty())) return;
    for (Particle& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so the path depends on the step length as well as the
        // total time.
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_playing) {
        const RectTransform* rect = GetRectTransform();
        _emitCarry += rateOverTime * seconds;
        const Rect area = rect ? rect->GetRect() : Rect();
        // The fraction carries over: 60 per second over 0.025 seconds owes 1.5, so one is born and
        // 0.5 waits. At the cap the debt is still paid off, so no burst follows.
        while (_emitCarry >= 1.0f) {
            _emitCarry -= 1.0f;
            if (static_cast<int>(_particles.size()) < maxParticles) Emit(area);
        }
    }
    SetVerticesDirty();
}

void UIParticleSystem::Emit(const Rect& rect) {
    Particle p;
    p.position = {_random.Range(rect.XMin(), rect.XMax()) - rect.Center().x, rect.YMax() - rect.Center().y};
    // With a spread of 35 the angle lies between -125 and -55 degrees. The order of the draws in
    // this method fixes what a seed produces.
    const float angle = (_random.Range(-spreadAngle, spreadAngle) - 90.0f) * Mathf::Deg2Rad;  // from straight down
    const float speed = _random.Range(startSpeed.x, startSpeed.y);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = _random.Range(startSize.x, startSize.y);
    p.lifetime = startLifetime;
    p.spin = _random.Range(-maxSpin, maxSpin);
    p.color = colors.empty() ? Color::white() : colors[static_cast<size_t>(_random.Range(0, static_cast<int>(colors.size())))];
    _particles.push_back(p);
}

void UIParticleSystem::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    mesh.Clear();
    const Color tint = GetColor();
    for (const Particle& p : _particles) {
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        c.a *= 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);  // fades out over its life
        const float turn = p.spin * p.age * Mathf::Deg2Rad;
        const float h = p.size * 0.5f;
        // Two perpendicular half-sides, turned together, give the corners in the order AddQuad
        // expects.
        const Vector2 u{std::cos(turn) * h, std::sin(turn) * h}, v{-u.y, u.x};
        const Vector2 centre = rect.Center() + p.position;
        const Vector2 corners[4] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
        UIMesh::Vertex quad[4];
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) quad[i] = {{corners[i].x, corners[i].y, 0}, uvs[i], c};
        mesh.AddQuad(quad, nullptr);
    }
}

}  // namespace Engine
