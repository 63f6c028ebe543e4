/*
 * Two vertex stages feed the four fragment stages. The mesh stage passes camera offset, normal, UV
 * and colour to the lit and unlit programs, and the screen triangle passes vNdc and vUV to the sky
 * and image programs. Stages link by name, so an output renamed in one must be renamed in the
 * fragment sources that read it. The helper macros paste shared text into the strings and are
 * undefined after use.
 */
#pragma once
// GLSL sources of the renderer's programs, written in the subset shared by
// GLSL 3.30 and GLSL ES 3.00: each source is the body after the #version
// line, which the renderer adds for the platform.
namespace shaders {

// Attribute locations every mesh program uses.
constexpr int kPosition = 0, kNormal = 1, kUV = 2, kColor = 3;

// Copies of a mesh drawn by one instanced call, each with its own matrices.
#define GF_MAX_COPIES 32
// # does not expand its argument, so GF_NUMBER expands the macro first. GF_TEXT alone would put
// the name, not 32, into the GLSL.
#define GF_TEXT(x) #x
#define GF_NUMBER(x) GF_TEXT(x)
// Gives C++ the array size after the macro is undefined. Each copy takes 7 uniform vectors (mat4
// and mat3), so 32 copies plus uViewProj and uCamPos use 229 of the 256 that GLES 3.0 guarantees;
// 36 would need 257.
constexpr int kMaxCopies = GF_MAX_COPIES;

// A draw that is not instanced has gl_InstanceID 0 and uses the first matrices. The literal
// locations must match kPosition to kColor.
inline constexpr const char* kMeshVertex =
    "precision highp float;\n"
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUV;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uModel[" GF_NUMBER(GF_MAX_COPIES) "];\n"
    "uniform mat3 uNormalMat[" GF_NUMBER(GF_MAX_COPIES) "];\n" R"(
uniform mat4 uViewProj;
uniform vec3 uCamPos;
// The position from the camera: small near it, where it is measured per pixel.
out vec3 vFromCam;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec4 w = uModel[gl_InstanceID] * vec4(aPos, 1.0);
  vFromCam = w.xyz - uCamPos;
  vNormal = uNormalMat[gl_InstanceID] * aNormal;
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

#undef GF_NUMBER
#undef GF_TEXT
#undef GF_MAX_COPIES

// Linear fog shared by the mesh programs: uFog = (start, end, on).
#define GF_FOG_FN                                                               \
  "uniform vec3 uFog;\n"                                                        \
  "uniform vec3 uFogColor;\n"                                                   \
  "float FogKeep(vec3 fromCam) {\n"                                             \
  "  float d = length(fromCam);\n"                                              \
  "  float f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);\n" \
  "  return mix(1.0, f, uFog.z);\n"                                             \
  "}\n"

// uLightDir points the way the light travels and must have unit length, since it is not normalized
// here. Ambient is scaled by 1.0 for a normal facing up, 0.8 sideways and 0.6 down. Emission is
// added before fog, so distance hides it too. With fog from 10 to 50, a point 20 away keeps (50 -
// 20) / 40 = 0.75 of its colour.
inline constexpr const char* kLitFragment =
    "precision highp float;\n"
    "in vec3 vFromCam;\nin vec3 vNormal;\nin vec2 vUV;\nin vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform vec4 _Color;\nuniform vec4 _Emission;\nuniform sampler2D _Texture;\n"
    "uniform vec3 uLightDir;\nuniform vec3 uLightColor;\nuniform vec3 uAmbient;\n"
    "uniform float uFlat;\n" GF_FOG_FN R"(
void main() {
  vec3 n;
  if (uFlat > 0.5) {
    // A flat mesh from shared corners: the face's normal from its plane,
    // turned to the camera as the corners' normal is on a face seen from behind.
    vec3 c = cross(dFdx(vFromCam), dFdy(vFromCam));
    n = dot(c, c) > 0.0 ? normalize(c) : vec3(0.0, 1.0, 0.0);
    if (dot(n, vFromCam) > 0.0) n = -n;
  } else {
    n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
  }
  vec4 albedo = _Color * vColor * texture(_Texture, vUV);
  float ndl = max(dot(n, -uLightDir), 0.0);
  // Sky light from above, a little less from below: keeps flat faces apart.
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 c = albedo.rgb * (ambient + uLightColor * ndl) + _Emission.rgb;
  c = mix(uFogColor, c, FogKeep(vFromCam));
  fragColor = vec4(c, 1.0);
}
)";

// uRound needs UVs spanning 0 to 1: alpha is full out to radius 0.6, half at 0.8 and zero at 1.
// Additive colour fades to black in fog, because mixing in the fog colour would add light to the
// image.
inline constexpr const char* kUnlitFragment =
    "precision highp float;\n"
    "in vec3 vFromCam;\nin vec3 vNormal;\nin vec2 vUV;\nin vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform vec4 _Color;\nuniform sampler2D _Texture;\nuniform float uRound;\nuniform float uAdditive;\n" GF_FOG_FN
    R"(
void main() {
  vec4 c = _Color * vColor * texture(_Texture, vUV);
  if (uRound > 0.5) {
    float r = length(vUV * 2.0 - 1.0);
    c.a *= clamp((1.0 - r) * 2.5, 0.0, 1.0);
  }
  float keep = FogKeep(vFromCam);
  if (uAdditive > 0.5) c.rgb *= keep;
  else c.rgb = mix(uFogColor, c.rgb, keep);
  fragColor = c;
}
)";

#undef GF_FOG_FN

// A triangle covering the screen, made from the vertex number alone.
inline constexpr const char* kFullScreenVertex = R"(
precision highp float;
out vec2 vNdc;
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  vUV = p;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The matrix must leave out the camera's translation, as the unprojected point is used as a
// direction. s is 0.5 at the horizon and 1 straight up, so everything below the horizon is
// _BgColor3. With positions 0.6 and 0.8, _BgColor2 is reached at dir.y 0.2 and _BgColor1 at 0.6.
// The max calls keep the edges rising, since smoothstep is undefined otherwise.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
in vec2 vUV;
out vec4 fragColor;
uniform mat4 uInvViewProjRot;
uniform vec4 _BgColor1;
uniform vec4 _BgColor2;
uniform vec4 _BgColor3;
uniform vec4 _BgColorPosition;
void main() {
  vec4 p = uInvViewProjRot * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  float s = 0.5 + 0.5 * dir.y;
  float a = max(_BgColorPosition.x, 0.5001);
  float b = max(_BgColorPosition.y, a + 0.0001);
  float t1 = smoothstep(0.5, a, s);
  float t2 = smoothstep(a, b, s);
  vec3 c = mix(mix(_BgColor3.rgb, _BgColor2.rgb, t1), _BgColor1.rgb, t2);
  fragColor = vec4(c, 1.0);
}
)";

// White _Color, saturation and contrast 1, vignette 0 and _DepthTint alpha 0 leave the picture
// unchanged. The depth formula undoes a perspective projection: z -1 gives the near distance, 1
// the far. In the corners dot(q, q) is 0.5, so they darken by the full _Vignette.
inline constexpr const char* kImageFragment = R"(
precision highp float;
in vec2 vNdc;
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec2 uNearFar;
uniform vec4 _Color;
uniform float _Saturation;
uniform float _Contrast;
uniform float _Vignette;
uniform vec4 _DepthTint;
void main() {
  vec4 src = texture(_MainTex, vUV);
  vec3 c = src.rgb * _Color.rgb;
  float l = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(l), c, _Saturation);
  c = (c - 0.5) * _Contrast + 0.5;
  float n = uNearFar.x;
  float f = uNearFar.y;
  float z = texture(_CameraDepthTexture, vUV).r * 2.0 - 1.0;
  float depth = (2.0 * n * f) / (f + n - z * (f - n));
  c = mix(c, _DepthTint.rgb, _DepthTint.a * clamp(depth / f, 0.0, 1.0));
  vec2 q = vUV - 0.5;
  c *= 1.0 - _Vignette * dot(q, q) * 2.0;
  fragColor = vec4(clamp(c, 0.0, 1.0), src.a);
}
)";

}  // namespace shaders
