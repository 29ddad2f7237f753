/*
 * Holds the GLSL text of the shader programs as constants, with no code that runs on the CPU. The
 * lit and depth shaders read the vertex and instance layout set up by the mesh cache, while the
 * interface shader reads the quad renderer's own layout. The full-screen and sky shaders make
 * their corners from the vertex number and need no buffers. Uniforms are found by name and
 * attributes by location, so a rename or renumbering here must be matched in the C++ code.
 */
#include "engine/Rendering/GL/GLShaderSources.h"

namespace Engine::GL::ShaderSources {

// The inverse transpose keeps normals perpendicular to their surface when the model is scaled
// unevenly; it needs a matrix that can be inverted, so no axis may be scaled to 0. The shadow
// lookup uses a point pushed out along the normal by uNormalBias, which keeps a surface from
// shadowing itself, while the drawn position is not moved. aModel fills locations 4 to 7, hence
// the tint at 8.
const char* const LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
out vec3 vEmission;
out vec4 vLightPosition;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(aModel)));
    vNormal = normalize(normalMatrix * aNormal);
    vWorld = world.xyz;
    vColour = aColour * aTint;
    vUv = aUv;
    vEmission = aEmission.rgb;
    vLightPosition = uLightViewProjection * vec4(world.xyz + vNormal * uNormalBias, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Shadow coordinates go from -1..1 to 0..1, and points outside the map count as lit. Nine
// comparisons are averaged, so six full passes give 0.67. Local lights fade with the square of the
// remaining range: at 5 of 10 units, 0.25. A spot with edge cosine 0.8 reaches full strength at
// 0.86, 30% of the way to 1. The arrays hold 8 lights, so uLocalCount must not exceed that. Back
// faces turn their normal round. Fog comes last, on unlit surfaces too, and leaves alpha alone:
// with a range of 50 to 150, distance 100 gives half fog.
const char* const LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
in vec3 vEmission;
in vec4 vLightPosition;
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uDepthBias;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform int uLocalCount;
uniform vec4 uLocalPositionRange[8];
uniform vec4 uLocalColour[8];
uniform vec4 uLocalDirectionCos[8];  // spot: direction and cosine of the half angle; point: cos -2
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColour;

float SunShadow() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - uDepthBias));
    return lit / 9.0;
}

vec3 LocalLights(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLocalCount; ++i) {
        vec3 toLight = uLocalPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        float range = max(uLocalPositionRange[i].w, 0.001);
        if (d >= range) continue;
        vec3 l = toLight / max(d, 0.0001);
        float fade = 1.0 - d / range;
        fade *= fade;
        float cone = 1.0;
        if (uLocalDirectionCos[i].w > -1.5) {
            float c = dot(-l, uLocalDirectionCos[i].xyz);
            cone = smoothstep(uLocalDirectionCos[i].w, mix(uLocalDirectionCos[i].w, 1.0, 0.3), c);
        }
        sum += uLocalColour[i].rgb * max(dot(n, l), 0.0) * fade * cone;
    }
    return sum;
}

void main() {
    vec4 base = vColour;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    vec3 colour;
    if (uUnlit != 0) {
        colour = base.rgb + vEmission;
    } else {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        float sun = max(dot(n, -uSunDirection), 0.0) * SunShadow();
        colour = base.rgb * (uAmbient + uSunColour * sun + LocalLights(n)) + vEmission;
    }
    if (uFog != 0) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColour, f);
    }
    fragColour = vec4(colour, base.a);
}
)";

// Uses the same locations for position and model as LitVertex, so the same vertex arrays and
// instance buffer serve both. The light matrix must be the one given to the lit shader, or its
// depth comparison would be against the wrong points.
const char* const DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth that GL stores by itself is the whole result.
const char* const DepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix, so positions must already be in world space. Location 1 is skipped,
// which puts the colour at 2 as in the mesh layout.
const char* const ColouredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Passes alpha through unchanged; whether it blends depends on the GL state at the draw.
const char* const ColouredFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// Location 1 is the uv here, not the normal as in the mesh layout, so mesh vertex arrays do not
// fit this shader. The matrix is either the pixel grid or a camera's, as GLQuadRenderer::Draw
// chooses.
const char* const InterfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The mode numbers are those answered by Bind in the quad renderer. A mask scales only alpha: a
// colour alpha of 0.8 at coverage 0.5 gives 0.4, with the rgb unchanged. Fully transparent pixels
// are discarded and so touch neither colour nor depth.
const char* const InterfaceFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uMode;  // 0 colour only, 1 image, 2 coverage mask
out vec4 fragColour;
void main() {
    vec4 c = vColour;
    if (uMode == 1) c *= texture(uTexture, vUv);
    else if (uMode == 2) c.a *= texture(uTexture, vUv).r;
    if (c.a <= 0.0) discard;
    fragColour = c;
}
)";

// Three vertices make one triangle larger than the screen: numbers 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3). The part inside the screen has uv from 0 to 1, and there is no diagonal seam as with
// two triangles. A core context still needs some vertex array bound for the draw.
const char* const FullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur takes four diagonal samples; at offset 0 they lie half a texel out, where linear
// filtering already averages four texels each, and larger offsets spread them wider. The grade
// lifts bright values more than dark ones, 0.5 to 0.5375 but 1.0 to 1.15, then darkens towards the
// edges, down to 0.65 in the corners. It sets alpha to 1, whereas copy and blur keep the source's.
const char* const BlitFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform int uMode;       // 0 copy, 1 blur, 2 grade
uniform float uOffset;   // texels, blur spread
out vec4 fragColour;
void main() {
    if (uMode == 1) {
        vec2 t = (uOffset + 0.5) / vec2(textureSize(uSource, 0));
        fragColour = 0.25 * (texture(uSource, vUv + vec2(t.x, t.y)) + texture(uSource, vUv + vec2(-t.x, t.y)) +
                             texture(uSource, vUv + vec2(t.x, -t.y)) + texture(uSource, vUv + vec2(-t.x, -t.y)));
    } else if (uMode == 2) {
        vec3 c = texture(uSource, vUv).rgb;
        c = c * (1.0 + 0.15 * c);               // a gentle contrast lift
        vec2 d = vUv - 0.5;
        c *= 1.0 - 0.35 * dot(d, d) * 2.0;      // vignette
        fragColour = vec4(c, 1.0);
    } else {
        fragColour = texture(uSource, vUv);
    }
}
)";

// Uses the same oversized triangle as FullScreenVertex. The direction is left unnormalised, since
// normalising at the corners would break the linear interpolation. Its depth is the middle of the
// range, not the far end, so the depth test alone does not keep the sky behind the scene.
const char* const SkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The far plane's point behind this corner: the far plane is flat, so the direction to it
    // interpolates linearly across the screen.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Normalises per pixel, after interpolation. Directions level with or below the horizon get the
// plain horizon colour. The power of 0.6 brings the zenith colour in early: a height of 0.5 is
// already 66% zenith.
const char* const SkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColour;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColour = vec4(mix(uHorizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

}  // namespace Engine::GL::ShaderSources
