#pragma once

// GLSL 3.30 sources of the renderer's programs. Vertex attribute slots are fixed here:
// meshes use 0 position, 1 normal, 2 uv and 3..6 the instance placement; streamed
// geometry (lines, particles, the interface) uses 0 position, 1 uv, 2 colour.

namespace engine::shaders {

// Mesh programs are built in variants from one source: the lines of kMeshDefines that
// apply are put in front (SHADING_LIT / SHADING_UNLIT / SHADING_ICE, TEXTURED, SHADOWS,
// FOG), so no pixel pays for a feature its surface does not use. Lit surfaces are lit per
// vertex (our meshes are flat-faced, so this equals per-pixel light); the fog (by distance,
// so a big ground quad fogs right across), the shadow
// look-up, the texture and the ice's rim and glint run per pixel.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uTexTransform;  // xy scale, zw offset
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uAmbient;
uniform vec3 uCameraPos;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
invariant gl_Position;  // equal to the depth prepass's, to the bit
out vec3 vAmbient;
out vec3 vSun;
out vec2 vUv;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vNormal = n;
    vWorldPos = world.xyz;
    vUv = aUv * uTexTransform.xy + uTexTransform.zw;
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient;
#ifdef SHADING_ICE
    vAmbient = ambient * 0.75;
    vSun = uLightColor * ndl * 0.45;
#else
    vAmbient = ambient * 0.62;
    vSun = uLightColor * ndl * 0.72;
#endif
#ifdef SHADOWS
    // Offset along the normal so a surface does not shadow itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#else
    vShadow = vec3(0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vAmbient;
in vec3 vSun;
in vec2 vUv;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uSmoothness;
uniform vec3 uEmission;
uniform vec3 uRimColor;
uniform float uRimPower;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
uniform int uReceiveShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uShadowTaps;
uniform float uShadowTexel;
uniform vec3 uFogColor;

#ifdef FOG
uniform vec2 uFogRange;
// With the sky behind the scene, fog takes the sky's colour in the pixel's direction (the
// sky's own formula), so whatever the far plane cuts off was already the sky behind it.
uniform int uFogFromSky;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;

vec3 FogColor(vec3 dir) {
    if (uFogFromSky == 0) {
        return uFogColor;
    }
    float y = clamp(dir.y, -1.0, 1.0);
    if (y >= 0.0) {
        return mix(uSkyHorizon, uSkyTop, pow(y, 0.55));
    }
    return mix(uSkyHorizon, uSkyGround, clamp(-y * 4.0, 0.0, 1.0));
}
#endif

#ifdef SHADOWS
// A rotated grid; each tap is itself a 2x2 filtered comparison.
const vec2 kTaps[4] = vec2[](vec2(-0.4, -1.2), vec2(1.2, -0.4), vec2(0.4, 1.2), vec2(-1.2, 0.4));

float ShadowLight() {
    vec3 c = vShadow;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) {
        return 1.0;
    }
    float light;
    if (uShadowTaps <= 1) {
        light = texture(uShadowMap, c);
    } else {
        light = 0.0;
        for (int i = 0; i < 4; ++i) {
            light += texture(uShadowMap, vec3(c.xy + kTaps[i] * uShadowTexel, c.z));
        }
        light *= 0.25;
    }
    // Fade out towards the edge of the shadow distance instead of stopping at a line.
    vec2 edge = min(c.xy, 1.0 - c.xy);
    return mix(1.0, light, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}
#endif

void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uMainTex, vUv);
#endif
#ifdef SHADING_UNLIT
    vec3 color = albedo.rgb;
#else
    float shade = 1.0;
#ifdef SHADOWS
    if (uReceiveShadows == 1 && dot(vSun, vSun) > 0.0) {
        shade = mix(1.0, ShadowLight(), uShadowStrength);
    }
#endif
    vec3 color = albedo.rgb * (vAmbient + vSun * shade) + uEmission;
#ifdef SHADING_ICE
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(v - uLightDir);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness *
                 max(dot(n, -uLightDir), 0.0);
    float rim = pow(1.0 - max(dot(n, v), 0.0), uRimPower);
    color += uRimColor * rim * 0.65 + uLightColor * specular * 1.4 * shade;
#endif
#endif
#ifdef FOG
    vec3 toPixel = vWorldPos - uCameraPos;
    float d = length(toPixel);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    color = mix(color, FogColor(toPixel / max(d, 0.0001)), fog);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The opaque meshes' depth before they are shaded: the same position maths as kMeshVertex,
// so the shaded pass finds exactly these depths.
inline constexpr const char* kPrepassVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle covering the screen; vUv runs 0..1 across it.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// The sky, drawn after the opaque meshes where nothing covers the far plane. Its colour
// by the view direction's height comes from a strip made with RenderSettings::SkyColor.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec4 vNear;
in vec4 vFar;
out vec4 fragColor;
uniform sampler2D uGradient;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    fragColor = vec4(texture(uGradient, vec2(dir.y * 0.5 + 0.5, 0.5)).rgb, 1.0);
}
)";

// A smear towards the centre, sharp in the middle.
inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uCenter;
uniform float uStrength;
uniform float uClearRadius;
uniform int uSamples;
uniform float uAspect;
void main() {
    vec2 d = vUv - uCenter;
    float dist = length(d * vec2(uAspect, 1.0));
    float amount = uStrength * smoothstep(uClearRadius, uClearRadius + 0.4, dist);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSamples; ++i) {
        float t = float(i) / float(max(uSamples - 1, 1));
        sum += texture(uSource, vUv - d * amount * t).rgb;
    }
    fragColor = vec4(sum / float(uSamples), 1.0);
}
)";

// Edge smoothing after the cameras: where the brightness changes sharply, the pixel is
// blended along the edge's direction, which hides the stair steps of polygon edges.
inline constexpr const char* kSmoothEdgesFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vNdc;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uSource, vUv).rgb;
    float lm = Luma(m);
    float nw = Luma(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float ne = Luma(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float sw = Luma(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float se = Luma(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) {
        fragColor = vec4(m, 1.0);  // flat area: nothing to smooth
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uSource, vUv - dir * (1.0 / 6.0)).rgb +
                    texture(uSource, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb +
                               texture(uSource, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// Streamed geometry: lines and particles in the world, the interface on the screen.
inline constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kColorFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uFogMode;  // 0 none, 1 towards the fog colour, 2 fade out (added light)
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uFogMode != 0) {
        float d = length(vWorldPos - uCameraPos);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        c.rgb = uFogMode == 1 ? mix(c.rgb, uFogColor, f) : c.rgb * (1.0 - f);
    }
    fragColor = c;
}
)";

}  // namespace engine::shaders
