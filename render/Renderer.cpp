// The GL side of the renderer. Sections:
//   1. GPU caches of meshes and textures
//   2. programs and their uniforms
//   3. per-frame state (view, frustum, reused lists)
//   4. scene passes: opaque, sky, transparent, trails, particles
//   5. targets: full-screen pass, offscreen capture, read-back
//   6. labels and overlays
#include "render/Renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/ImGuiSupport.h"
#include "render/Camera.h"
#include "render/FlatShading.h"
#include "render/FullScreenPass.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderRegistry.h"
#include "render/RenderSettings.h"
#include "render/RenderTexture.h"
#include "render/Shaders.h"
#include "render/LabelLayout.h"
#include "render/TextLabel.h"
#include "render/TrailRenderer.h"

namespace {

// ---------------------------------------------------------------------------
// 1. GPU caches

bool gReady = false;
uint32_t gContextGen = 0;  // a cache made under another context is stale, not freed

// GL objects of one mesh, owned through mesh.gpuCache and so released with it. `version` is the
// mesh version last sent; Upload compares it with the mesh's own to tell whether the buffers still
// match.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  uint32_t gen = 0;
  GLsizei indexCount = 0;
  bool flat = false;  // drawn from shared corners, shaded by face
  Vector3 boundsMin{0}, boundsMax{0};
  ~GpuMesh() {
    // GL hands out the same small numbers again in a new context, so deleting a stale mesh's names
    // there could destroy buffers that now belong to another mesh.
    if (!gReady || gen != gContextGen) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// Follows the same ownership rule as GpuMesh: held by the texture's gpuCache, and released through
// GL only while the context that made it is current.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  uint32_t gen = 0;
  ~GpuTexture() {
    if (gReady && gen == gContextGen) glDeleteTextures(1, &id);
  }
};

// Interleaved vertex of every mesh program: position, normal, uv, colour.
struct Vertex {
  float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};
// Twelve floats of 4 bytes. SetVertexLayout's byte offsets and the uploads count on there being no
// padding.
static_assert(sizeof(Vertex) == 48);

// Describes Vertex to the bound vertex array. A vertex buffer must be bound as well, because
// glVertexAttribPointer records whichever one is bound at that moment. The offsets follow the
// field order: the normal starts after 3 floats (byte 12), the uv after 6 (24) and the colour
// after 8 (32), so a change to Vertex must be repeated here.
void SetVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(shaders::kUV);
  glVertexAttribPointer(shaders::kUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(shaders::kColor);
  glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
}

std::vector<Vertex> gUploadScratch;  // reused by every upload
std::vector<uint32_t> gSlotScratch;  // where each vertex of the mesh goes in the upload
std::vector<uint32_t> gIndexScratch;

// Returns the mesh's GL copy, sending the data only when the mesh version or the context has
// changed. The pointer belongs to mesh.gpuCache, so it holds while the mesh lives and keeps that
// cache. The buffer names survive a version change; just their contents are replaced.
GpuMesh* Upload(Mesh& mesh) {
  auto* cached = static_cast<GpuMesh*>(mesh.gpuCache.get());
  if (cached && cached->gen == gContextGen && cached->version == mesh.version()) return cached;
  if (!cached || cached->gen != gContextGen) {
    auto fresh = std::make_shared<GpuMesh>();
    fresh->gen = gContextGen;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    // The vertex array is bound first so that it records both the attribute layout and the index
    // buffer. It is unbound before anything else can bind an index buffer and replace the recorded
    // one.
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    SetVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    glBindVertexArray(0);
    // Replacing the cache may destroy a stale GpuMesh; its generation differs from the current
    // one, so its destructor leaves GL alone.
    mesh.gpuCache = fresh;
    cached = fresh.get();
  }
  const size_t n = mesh.vertices.size();
  // An attribute array counts only when it has one entry per vertex. Otherwise the vertices get an
  // up normal, a zero uv or white, so a partly filled array is not read past its end.
  const bool hasN = mesh.normals.size() == n, hasUV = mesh.uv.size() == n, hasC = mesh.colors.size() == n;
  // A flat mesh goes up with each set of like corners as one vertex.
  const bool flat = FlatShading::IsFlat(mesh);
  size_t slots = n;
  gSlotScratch.resize(n);
  if (flat) {
    const std::vector<uint32_t> first = FlatShading::SharedCorners(mesh);
    slots = 0;
    // Numbers the distinct corners in order and points each repeat at its first. With first = {0,
    // 1, 2, 0, 2, 5} the slots become {0, 1, 2, 0, 2, 3} and four vertices are sent instead of
    // six. It relies on first[i] not lying past i, since the slot it reads must already be filled.
    for (size_t i = 0; i < n; ++i) gSlotScratch[i] = first[i] == i ? static_cast<uint32_t>(slots++) : gSlotScratch[first[i]];
  } else {
    for (size_t i = 0; i < n; ++i) gSlotScratch[i] = static_cast<uint32_t>(i);
  }
  gUploadScratch.resize(slots);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = mesh.vertices[i];
    const Vector3 nn = hasN ? mesh.normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = hasUV ? mesh.uv[i] : Vector2(0);
    const Color c = hasC ? mesh.colors[i] : Color::White();
    // Corners sharing a slot overwrite one another, and the last one's values stay.
    gUploadScratch[gSlotScratch[i]] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
  }
  // Indices past the vertex array would read outside the buffer: drop those
  // triangles (a flat mesh has none: it is checked index by index).
  std::vector<uint32_t> indices;
  const std::vector<uint32_t>* idx = &mesh.triangles;
  if (flat) {
    gIndexScratch.resize(mesh.triangles.size());
    // Flat meshes need their indices rewritten to the merged slots; other meshes send
    // mesh.triangles as it is, without a copy.
    for (size_t i = 0; i < mesh.triangles.size(); ++i) gIndexScratch[i] = gSlotScratch[mesh.triangles[i]];
    idx = &gIndexScratch;
  }
  // The scan stops at the first bad index, having rebuilt the list from the triangles whose three
  // corners are all in range. The error is therefore logged once per upload, not once per index,
  // and a mesh without bad indices pays for the scan alone.
  for (uint32_t t : mesh.triangles)
    if (t >= n) {
      Log::Error("Mesh '{}' has triangle indices past its {} vertices; drawing without them", mesh.name, n);
      indices.reserve(mesh.triangles.size());
      for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        if (mesh.triangles[i] < n && mesh.triangles[i + 1] < n && mesh.triangles[i + 2] < n)
          indices.insert(indices.end(), {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]});
      idx = &indices;
      break;
    }
  // The index buffer is reached through the vertex array, so this bind decides where the
  // GL_ELEMENT_ARRAY_BUFFER data below goes. The vertex buffer is not part of that state and is
  // bound by itself.
  glBindVertexArray(cached->vao);
  glBindBuffer(GL_ARRAY_BUFFER, cached->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slots * sizeof(Vertex)), gUploadScratch.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx->size() * sizeof(uint32_t)), idx->data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Indices left over from an incomplete triangle are not counted: 10 indices draw as 9. RangeOf
  // clamps its ranges to this number.
  cached->indexCount = static_cast<GLsizei>(idx->size() - idx->size() % 3);
  cached->flat = flat;
  mesh.Bounds(cached->boundsMin, cached->boundsMax);
  // Recorded once the data is sent; until the mesh's version moves on, later calls return at the
  // top.
  cached->version = mesh.version();
  return cached;
}

GLuint gWhiteTexture = 0;

// Gives the GL name for a texture, uploading it first if its version or the context changed; a
// null texture gives the white one. An upload binds to whichever texture unit is active, so the
// caller selects the unit before calling. Filter and wrap are read only during an upload, so a
// change to them takes effect with the next version.
GLuint TextureId(const TexturePtr& t) {
  if (!t) return gWhiteTexture;
  auto* cached = static_cast<GpuTexture*>(t->gpuCache.get());
  if (cached && cached->gen == gContextGen && cached->version == t->version()) return cached->id;
  if (!cached || cached->gen != gContextGen) {
    auto fresh = std::make_shared<GpuTexture>();
    fresh->gen = gContextGen;
    glGenTextures(1, &fresh->id);
    t->gpuCache = fresh;
    cached = fresh.get();
  }
  glBindTexture(GL_TEXTURE_2D, cached->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->bytes().data());
  const GLint filter = t->filter == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = t->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Both filters work without mipmaps. GL's default minifying filter expects them, and a texture
  // that has a single level would then count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  cached->version = t->version();
  return cached->id;
}

// ---------------------------------------------------------------------------
// 2. Programs

#ifdef GLIDEFALL_GLES
constexpr const char* kVersionLine = "#version 300 es\n";
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// A linked program with the places of its uniforms. A name the program does not use stays at -1,
// and GL ignores a glUniform call on -1, so SetFrameUniforms can set the same list on different
// programs without asking which of them each one reads.
struct Program {
  GLuint id = 0;
  // Frame-wide uniforms.
  GLint model = -1, viewProj = -1, normalMat = -1, lightDir = -1, lightColor = -1, ambient = -1, fog = -1,
        fogColor = -1, camPos = -1, flat = -1, round = -1, additive = -1, invViewProjRot = -1, nearFar = -1;
  // Material uniforms: the property names read by this kind.
  struct MatUniform {
    // Kept as a bare pointer, so the text must outlive the program; Init passes string literals.
    const char* name;
    GLint loc;
    bool texture;
    // Texture unit for a texture property, counted from 0 in the order listed; -1 for a value.
    int unit;
  };
  std::vector<MatUniform> props;
};

// Compiles `body` with the version line put in front as a separate string, because GLSL wants
// #version before anything else; the bodies must not carry their own. Returns 0 and fills `error`
// on failure, 0 being a name GL does not give to a shader.
GLuint Compile(GLenum type, const char* body, std::string& error) {
  const GLuint s = glCreateShader(type);
  const char* parts[2] = {kVersionLine, body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program from two shader bodies and looks up its uniforms. If linking fails, p.id keeps
// the name of the failed program and Init deletes it; if compiling fails, p.id has not been set
// and there is nothing to delete.
bool Link(Program& p, const char* vs, const char* fs, std::initializer_list<std::pair<const char*, bool>> props,
          std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // An attached shader is only marked for deletion here and goes when its program does, so this
  // covers the failed link as well.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    return false;
  }
  auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = loc("uModel");
  p.viewProj = loc("uViewProj");
  p.normalMat = loc("uNormalMat");
  p.lightDir = loc("uLightDir");
  p.lightColor = loc("uLightColor");
  p.ambient = loc("uAmbient");
  p.fog = loc("uFog");
  p.fogColor = loc("uFogColor");
  p.camPos = loc("uCamPos");
  p.flat = loc("uFlat");
  p.round = loc("uRound");
  p.additive = loc("uAdditive");
  p.invViewProjRot = loc("uInvViewProjRot");
  p.nearFar = loc("uNearFar");
  // glUniform1i acts on the program in use, so it must be current here. The sampler units are
  // stored in the program and need setting just this once; ApplyMaterial then only binds textures
  // to them.
  glUseProgram(p.id);
  int unit = 0;
  for (const auto& [name, isTexture] : props) {
    Program::MatUniform u{name, loc(name), isTexture, isTexture ? unit++ : -1};
    if (isTexture) glUniform1i(u.loc, u.unit);
    p.props.push_back(u);
  }
  return true;
}

Program gLit, gUnlit, gSky, gImage;
GLuint gEmptyVao = 0;     // full-screen triangles take no attributes
GLuint gDynVao = 0, gDynVbo = 0;
size_t gDynCapacity = 0;  // bytes in gDynVbo

// Sends a material's properties to `p`, which must be the program in use. It walks the program's
// list, not the material's, so properties the shader does not read cost nothing. A missing texture
// property falls back to white.
void ApplyMaterial(const Program& p, const Material& m) {
  for (const Program::MatUniform& u : p.props) {
    if (u.loc < 0) continue;
    const Material::Property* prop = m.Find(u.name);
    if (u.texture) {
      // The unit is chosen before TextureId runs, so the bind inside an upload lands on this unit
      // and not on one already set for an earlier property.
      glActiveTexture(GL_TEXTURE0 + u.unit);
      glBindTexture(GL_TEXTURE_2D, TextureId(prop ? prop->texture : nullptr));
    } else if (prop && prop->type == Material::PropertyType::Float) {
      glUniform1f(u.loc, prop->value.x);
    } else {
      const Vector4 v = prop ? prop->value : Vector4(0);
      glUniform4f(u.loc, v.x, v.y, v.z, v.w);
    }
  }
}

// ---------------------------------------------------------------------------
// 3. Per-frame state

RenderStats gStats;

// What the scene passes need to know of the camera being drawn. PrepareView fills it at the start
// of DrawScene, and it is overwritten by the next camera, so nothing taken from it should be kept
// between draws.
struct FrameView {
  Matrix4 view{1}, proj{1}, viewProj{1};
  Vector3 camPos{0};
  Vector3 camForward{0, 0, 1};
  std::array<Vector4, 6> planes{};
  const Camera* camera = nullptr;
  int width = 1, height = 1;
  bool transparentBackground = false;
  uint32_t cullingMask = ~0u;
  // Tests the layer's bit in the mask: layer 5 is drawn when bit 5 (0x20) is set. The `& 31` keeps
  // the shift inside the 32 bits, so layer 37 would share the bit of layer 5.
  bool Draws(const Component& c) const { return (cullingMask >> (c.gameObject()->layer() & 31)) & 1u; }
};
FrameView gView;

// One material range of a blended mesh. `model` points into gModels and `gpu` into the mesh's
// cache, so an item is valid only for the DrawScene call that collected it.
struct TransparentItem {
  MeshRenderer* renderer;
  GpuMesh* gpu;
  const Matrix4* model;
  uint32_t start, count;
  const Material* material;
  float depth;
};

// An opaque range to draw. Items alike (same material, mesh and range) are
// drawn together as copies of one instanced call.
struct OpaqueItem {
  const Material* material;
  GpuMesh* gpu;
  uint32_t start, count;
  uint32_t model;  // index into gModels
  uint32_t order;  // place in the frame's list
  uint32_t group;  // order of the first item alike
};

std::vector<Matrix4> gModels;                 // world matrix of each mesh renderer this frame
std::vector<OpaqueItem> gOpaque;              // reused every frame
std::vector<TransparentItem> gTransparent;    // reused every frame
std::array<Matrix4, shaders::kMaxCopies> gCopyModels;     // matrices of the copies of one draw
std::array<glm::mat3, shaders::kMaxCopies> gCopyNormals;
// Vertices here are already in world space, and the batches refer to them by position, since the
// vector may move its storage as it grows.
std::vector<Vertex> gDyn;                     // trail and particle vertices
struct DynBatch {
  const Material* material;
  GLint first;
  GLsizei count;
  bool round;
};
std::vector<DynBatch> gBatches;
std::vector<PlacedLabel> gLabelOrder;  // reused every frame

Material& DefaultUnlit() {
  static Material m(ShaderKind::UnlitTransparent, "Default-Unlit");
  return m;
}
Material& DefaultLit() {
  static Material m(ShaderKind::LitOpaque, "Default-Lit");
  return m;
}

void PrepareView(const Camera& cam, int width, int height) {
  gView.camera = &cam;
  gView.cullingMask = cam.cullingMask;
  gView.width = width;
  gView.height = height;
  gView.view = cam.worldToCameraMatrix();
  gView.proj = cam.projectionMatrix();
  gView.viewProj = gView.proj * gView.view;
  gView.camPos = cam.transform()->position();
  gView.camForward = cam.transform()->forward();
  // Frustum planes (inward normals) from the combined matrix.
  const Matrix4 m = glm::transpose(gView.viewProj);
  gView.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool BoxVisible(const Matrix4& model, const Vector3& mn, const Vector3& mx) {
  // World-space box of the transformed local box.
  const Vector3 c = (mn + mx) * 0.5f, e = (mx - mn) * 0.5f;
  const Vector3 wc = Vector3(model * Vector4(c, 1));
  // Absolute values of the axes give the half size of the world-aligned box around the turned one.
  // A unit half-size cube turned 45 degrees about y gets 0.707 + 0.707 = 1.414 along x and z.
  const Matrix4 a = Matrix4(glm::abs(model[0]), glm::abs(model[1]), glm::abs(model[2]), Vector4(0));
  const Vector3 we = Vector3(a * Vector4(e, 0));
  for (const Vector4& p : gView.planes) {
    // `d` is the centre's signed distance and `r` the box's reach towards the plane, both scaled
    // by the normal's length. For the plane x + 5 = 0 and a half width of 2, a centre at x = -6
    // gives -1 + 2 = 1 and stays, while -8 gives -3 + 2 = -1 and is culled. A box outside near a
    // corner of the frustum may pass all six tests, which costs a draw but loses nothing visible.
    const float d = p.x * wc.x + p.y * wc.y + p.z * wc.z + p.w;
    const float r = std::abs(p.x) * we.x + std::abs(p.y) * we.y + std::abs(p.z) * we.z;
    if (d + r < 0) return false;
  }
  return true;
}

// Distance from the camera to the nearest point of the transformed box's
// world-aligned bounds (0 inside them).
float BoxDistance(const Matrix4& model, const Vector3& mn, const Vector3& mx) {
  const Vector3 c = (mn + mx) * 0.5f, e = (mx - mn) * 0.5f;
  const Vector3 wc = Vector3(model * Vector4(c, 1));
  const Matrix4 a = Matrix4(glm::abs(model[0]), glm::abs(model[1]), glm::abs(model[2]), Vector4(0));
  const Vector3 we = Vector3(a * Vector4(e, 0));
  // Works axis by axis: a camera at 0 and a box centred at x = 10 with half width 2 are 8 apart.
  // An axis on which the camera lies within the box adds 0.
  const Vector3 outside = glm::max(glm::abs(gView.camPos - wc) - we, Vector3(0));
  return glm::length(outside);
}

// Makes `p` current and gives it the camera, fog and light of this view. The first registered
// light is the one used; with no light its colour is black and the ambient light remains. Passes
// that change a value afterwards, such as the fog of TransparentMeshes, leave it changed in the
// program until the next call here.
void SetFrameUniforms(const Program& p) {
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &gView.viewProj[0][0]);
  glUniform3f(p.camPos, gView.camPos.x, gView.camPos.y, gView.camPos.z);
  const float fogOn = RenderSettings::fog ? 1.0f : 0.0f;
  glUniform3f(p.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, fogOn);
  glUniform3f(p.fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
  const Light* light = RenderRegistry::lights.empty() ? nullptr : RenderRegistry::lights.front();
  Vector3 dir(0.3f, -1.0f, 0.4f);
  Vector3 col(0);
  if (light) {
    dir = light->transform()->forward();
    col = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
  }
  dir = glm::normalize(dir);
  glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
  glUniform3f(p.lightColor, col.x, col.y, col.z);
  const Color& amb = RenderSettings::ambientLight;
  glUniform3f(p.ambient, amb.r, amb.g, amb.b);
}

// Remembers the culling switch to skip repeated GL calls. It can't see changes made elsewhere, so
// DrawScene sets it back to -1 before its passes, and code inside them should switch culling
// through Set.
struct CullState {
  int cull = -1;  // unknown
  void Set(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    if (on) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
  }
} gCull;

// Draws `copies` copies of a range in one call, copy i placed by gCopyModels[i].
void DrawCopies(const Program& p, const GpuMesh& gpu, uint32_t start, uint32_t count, int copies) {
  // The inverse transpose keeps normals at right angles to their surface when the scale is uneven;
  // the plain matrix would tilt them.
  for (int i = 0; i < copies; ++i) gCopyNormals[i] = glm::transpose(glm::inverse(glm::mat3(gCopyModels[i])));
  // Caller's duty: `copies` must lie between 1 and shaders::kMaxCopies, the size of these arrays,
  // and `p` must be the program in use.
  glUniformMatrix4fv(p.model, copies, GL_FALSE, &gCopyModels[0][0][0]);
  glUniformMatrix3fv(p.normalMat, copies, GL_FALSE, &gCopyNormals[0][0][0]);
  if (p.flat >= 0) glUniform1f(p.flat, gpu.flat ? 1.0f : 0.0f);
  glBindVertexArray(gpu.vao);
  // With an index buffer bound, this argument is a byte offset, not an address: starting at index
  // 30 means byte 120.
  const void* first = reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t));
  if (copies == 1) glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, first);
  else glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, first, copies);
  ++gStats.drawCalls;
  gStats.triangles += static_cast<int>(count / 3) * copies;
}

// Draws a single copy through the same path, using slot 0 of gCopyModels and so overwriting what
// was there.
void DrawRange(const Program& p, const GpuMesh& gpu, const Matrix4& model, uint32_t start, uint32_t count) {
  gCopyModels[0] = model;
  DrawCopies(p, gpu, start, count, 1);
}

// Index range of material i of a renderer.
bool RangeOf(const Mesh& mesh, const GpuMesh& gpu, size_t i, uint32_t& start, uint32_t& count) {
  // A mesh without sub-meshes is drawn whole by each of its materials. With them, material i takes
  // sub-mesh i, and materials beyond the last one draw the last sub-mesh again.
  if (mesh.subMeshes.empty()) {
    start = 0;
    count = static_cast<uint32_t>(gpu.indexCount);
  } else {
    const Mesh::SubMesh& s = mesh.subMeshes[std::min(i, mesh.subMeshes.size() - 1)];
    const uint32_t total = static_cast<uint32_t>(gpu.indexCount);
    start = std::min(s.start, total);
    // Cuts the range to what was uploaded: with 30 indices, start 24 and count 12 become count 6.
    // As `start` is clamped first, the subtraction can't wrap below zero. False means there is
    // nothing to draw.
    count = std::min(s.count, total - start);
    count -= count % 3;
  }
  return count > 0;
}

// ---------------------------------------------------------------------------
// 4. Scene passes

void Collect() {
  // Sorts the visible meshes of the view into the opaque and transparent lists, one entry per
  // material. Tests run from cheap to costly: switches and layer, then the upload that supplies
  // the bounds, then the frustum, then the detail level by distance.
  auto& list = RenderRegistry::meshRenderers;
  // Sized in full before the loop, because transparent items keep pointers into it and growth
  // would leave them dangling. Slots of skipped renderers hold old matrices that no item refers
  // to.
  gModels.resize(list.size());
  gOpaque.clear();
  gTransparent.clear();
  for (size_t r = 0; r < list.size(); ++r) {
    MeshRenderer* mr = list[r];
    if (!mr->visible || !mr->mesh || mr->mesh->vertices.empty() || mr->sharedMaterials().empty()) continue;
    if (!gView.Draws(*mr)) continue;
    GpuMesh* gpu = Upload(*mr->mesh);
    if (gpu->indexCount == 0) continue;
    gModels[r] = mr->transform()->drawnLocalToWorldMatrix();
    if (!BoxVisible(gModels[r], gpu->boundsMin, gpu->boundsMax)) {
      ++gStats.meshesCulled;
      continue;
    }
    const Mesh* drawn = mr->mesh.get();
    if (mr->detailLevels || mr->hiddenInFog) {
      // The distance is measured to the bounds of the full mesh, whichever copy gets drawn, so the
      // choice does not depend on the copy in use. A null answer means hidden at this range and is
      // counted as culled.
      Mesh* at = mr->MeshAt(BoxDistance(gModels[r], gpu->boundsMin, gpu->boundsMax));
      if (!at) {
        ++gStats.meshesCulled;
        continue;
      }
      if (at != drawn) {
        GpuMesh* copy = Upload(*at);
        // An empty copy is ignored and the full mesh drawn, so an object does not vanish because
        // its copy has no triangles.
        if (copy->indexCount > 0) {
          drawn = at;
          gpu = copy;
        }
      }
    }
    ++gStats.meshesDrawn;
    const auto& mats = mr->sharedMaterials();
    for (size_t i = 0; i < mats.size(); ++i) {
      const Material* m = mats[i] ? mats[i].get() : &DefaultLit();
      uint32_t start, count;
      if (!RangeOf(*drawn, *gpu, i, start, count)) continue;
      if (m->shader() == ShaderKind::UnlitTransparent) {
        const Vector3 centre = Vector3(gModels[r] * Vector4((gpu->boundsMin + gpu->boundsMax) * 0.5f, 1));
        // Depth is measured along the view direction from the centre of the whole mesh, so the
        // transparent parts of one mesh share the same depth.
        gTransparent.push_back({mr, gpu, &gModels[r], start, count, m, glm::dot(centre - gView.camPos, gView.camForward)});
        continue;
      }
      if (m->shader() != ShaderKind::LitOpaque) continue;  // sky and image materials are not for meshes
      // An item starts as a group of its own; Opaque joins it to an earlier one if they are alike.
      const auto order = static_cast<uint32_t>(gOpaque.size());
      gOpaque.push_back({m, gpu, start, count, static_cast<uint32_t>(r), order, order});
    }
  }
}

// Tells whether two items can share an instanced call. Materials and meshes are compared by
// address, so two equal materials held as separate objects are not joined.
bool DrawnAlike(const OpaqueItem& a, const OpaqueItem& b) {
  return a.material == b.material && a.gpu == b.gpu && a.start == b.start && a.count == b.count;
}

// Draws the opaque list with the copies of each item alike in as few calls as
// their number allows, at the place of the first of them: items not alike keep
// their order, so the image is the same whatever the pointers' values.
void Opaque() {
  if (gOpaque.empty()) return;
  std::sort(gOpaque.begin(), gOpaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    // std::less gives a total order over unrelated pointers, which plain < does not promise and
    // the sort needs.
    const std::less<const void*> before;
    if (a.material != b.material) return before(a.material, b.material);
    if (a.gpu != b.gpu) return before(a.gpu, b.gpu);
    if (a.start != b.start) return a.start < b.start;
    if (a.count != b.count) return a.count < b.count;
    return a.order < b.order;
  });
  // Alike items are now neighbours with the earliest first, so its number passes down the run.
  // Items A, B, A, B in orders 0 to 3 become A0, A2, B1, B3 with groups 0, 0, 1, 1; the second
  // sort puts the groups back in the order of their first members.
  for (size_t i = 1; i < gOpaque.size(); ++i)
    if (DrawnAlike(gOpaque[i], gOpaque[i - 1])) gOpaque[i].group = gOpaque[i - 1].group;
  std::sort(gOpaque.begin(), gOpaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
  SetFrameUniforms(gLit);
  const Material* last = nullptr;
  for (size_t i = 0; i < gOpaque.size();) {
    const OpaqueItem& item = gOpaque[i];
    if (item.material != last) {
      ApplyMaterial(gLit, *item.material);
      gCull.Set(item.material->GetFloat("_Cull") > 0.5f);
      last = item.material;
    }
    int copies = 0;
    // This loop moves `i` on, so the outer one has no step of its own. A group with one item more
    // than kMaxCopies takes two calls, the second drawing a single copy; the material is not sent
    // again in between.
    for (; i < gOpaque.size() && copies < shaders::kMaxCopies && gOpaque[i].group == item.group; ++i)
      gCopyModels[static_cast<size_t>(copies++)] = gModels[gOpaque[i].model];
    DrawCopies(gLit, *item.gpu, item.start, item.count, copies);
  }
}

void Sky() {
  // A transparent capture skips the sky, which would cover the empty background the capture is
  // meant to keep.
  if (gView.transparentBackground || gView.camera->clearFlags != Camera::ClearFlags::Skybox) return;
  const MaterialPtr& sky = RenderSettings::skybox;
  if (!sky || sky->shader() != ShaderKind::SkyGradient) return;
  glUseProgram(gSky.id);
  Matrix4 viewRot = gView.view;
  // Drops the camera's translation and keeps its turn, so the sky does not shift as the camera
  // moves. The inverse then leads from clip space back to world directions.
  viewRot[3] = Vector4(0, 0, 0, 1);
  const Matrix4 inv = glm::inverse(gView.proj * viewRot);
  glUniformMatrix4fv(gSky.invViewProjRot, 1, GL_FALSE, &inv[0][0]);
  ApplyMaterial(gSky, *sky);
  // The sky comes after the opaque meshes and leaves their depths alone. GL_LEQUAL also lets
  // through a fragment at exactly the cleared depth, which GL_LESS would reject. Both settings are
  // put back below for the passes that follow.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  gCull.Set(false);
  glBindVertexArray(gEmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++gStats.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

// In the usual mode a layer of alpha 0.5 over coverage 0.5 leaves 0.5 + 0.5 x 0.5 = 0.75. In the
// additive mode light is added and the stored alpha stays as it was.
void SetBlend(bool additive) {
  // Alpha is kept meaningful for transparent captures: it accumulates coverage.
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void TransparentMeshes() {
  if (gTransparent.empty()) return;
  // Farthest first, since blending needs what lies behind to be in the image already.
  std::sort(gTransparent.begin(), gTransparent.end(),
            [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
  SetFrameUniforms(gUnlit);
  glUniform1f(gUnlit.round, 0);
  glEnable(GL_BLEND);
  // Depth is still tested, so opaque meshes hide these, but not written, so one transparent
  // surface does not cut away another drawn after it.
  glDepthMask(GL_FALSE);
  const Material* last = nullptr;
  for (const TransparentItem& t : gTransparent) {
    // Switches, fog and blending depend on the material alone and are set again only when it
    // changes between neighbours in depth order.
    if (t.material != last) {
      ApplyMaterial(gUnlit, *t.material);
      glUniform1f(gUnlit.additive, t.material->GetFloat("_Additive") > 0.5f ? 1.0f : 0.0f);
      // "_Fog" 0: distant silhouettes keep their own colour.
      const float fogOn = RenderSettings::fog && t.material->GetFloat("_Fog") > 0.5f ? 1.0f : 0.0f;
      glUniform3f(gUnlit.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, fogOn);
      SetBlend(t.material->GetFloat("_Additive") > 0.5f);
      gCull.Set(t.material->GetFloat("_Cull") > 0.5f);
      last = t.material;
    }
    DrawRange(gUnlit, *t.gpu, *t.model, t.start, t.count);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void PushVertex(const Vector3& p, float u, float v, const Color& c) {
  gDyn.push_back({p.x, p.y, p.z, 0, 1, 0, u, v, c.r, c.g, c.b, c.a});
}

// Adds two triangles, a-b-c and b-d-c, six vertices in all as there is no index buffer. u runs
// from 0 at a and c to 1 at b and d; v and the colour go from the a-b end to the c-d end.
void PushQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& ca, const Color& cb,
              float va, float vb) {
  // a-b at one end, c-d at the other; both windings are drawn (no culling).
  PushVertex(a, 0, va, ca);
  PushVertex(b, 1, va, ca);
  PushVertex(c, 0, vb, cb);
  PushVertex(b, 1, va, ca);
  PushVertex(d, 1, vb, cb);
  PushVertex(c, 0, vb, cb);
}

// Records the vertices added since `firstVertex`, or lengthens the last batch when material and
// shape match and the two ranges touch. Two trails of 12 vertices with one material become a
// single draw of 24. Effects are joined only with their direct neighbour, so the drawing order
// stays that of the lists.
void AddBatch(const Material* m, size_t firstVertex, bool round) {
  const GLsizei n = static_cast<GLsizei>(gDyn.size() - firstVertex);
  if (n == 0) return;
  if (!gBatches.empty() && gBatches.back().material == m && gBatches.back().round == round &&
      static_cast<size_t>(gBatches.back().first + gBatches.back().count) == firstVertex) {
    gBatches.back().count += n;
    return;
  }
  gBatches.push_back({m, static_cast<GLint>(firstVertex), n, round});
}

void BuildTrails() {
  for (TrailRenderer* tr : RenderRegistry::trails) {
    const int n = tr->positionCount();
    // With at least two points, the newest has an older neighbour to take its direction from, and
    // i - 1 below stays in range.
    if (n < 2 || !gView.Draws(*tr)) continue;
    const size_t first = gDyn.size();
    const float life = std::max(tr->time, 1e-4f);
    Vector3 prevL{0}, prevR{0};
    Color prevC;
    float prevV = 0;
    for (int i = n - 1; i >= 0; --i) {  // newest to oldest
      const Vector3 p = tr->GetPosition(i);
      const Vector3 q = tr->GetPosition(i == n - 1 ? i - 1 : i + 1);
      // Both forms point from older to newer. If the newest point used the opposite sign, its left
      // and right edges would swap and the ribbon would cross over in its first segment.
      Vector3 along = i == n - 1 ? p - q : q - p;
      // Two points in the same place give no direction, so the view direction stands in.
      if (glm::dot(along, along) < 1e-12f) along = gView.camForward;
      // At right angles to both the trail and the line to the camera, so the ribbon turns its
      // broad side to the viewer. When those two are parallel the product vanishes, and world x is
      // used to avoid dividing by zero.
      Vector3 side = glm::cross(along, gView.camPos - p);
      const float len = glm::length(side);
      side = len > 1e-9f ? side / len : Vector3(1, 0, 0);
      const float t = std::clamp(tr->GetAge(i) / life, 0.0f, 1.0f);
      // Half the width, laid off to each side. With a life of 2 s, an age of 0.5 s gives t = 0.25;
      // widths from 1 to 0 then give 0.75 across, or 0.375 a side.
      const float w = gmath::Lerp(tr->startWidth, tr->endWidth, t) * 0.5f;
      const Color c = gmath::LerpColor(tr->startColor, tr->endColor, t);
      const Vector3 l = p - side * w, r = p + side * w;
      // The newest point has no earlier pair of edges to join, so n points give n - 1 quads.
      if (i != n - 1) PushQuad(prevL, prevR, l, r, prevC, c, prevV, t);
      prevL = l;
      prevR = r;
      prevC = c;
      prevV = t;
    }
    AddBatch(tr->material ? tr->material.get() : &DefaultUnlit(), first, false);
  }
}

void BuildParticles() {
  // The columns of the inverse view matrix are the camera's axes in world space. Squares spanned
  // by its right and up vectors face the screen whatever the camera's turn.
  const Matrix4 camRot = glm::inverse(gView.view);
  const Vector3 right = glm::normalize(Vector3(camRot[0])), up = glm::normalize(Vector3(camRot[1]));
  for (ParticleSystem* ps : RenderRegistry::particleSystems) {
    if (ps->particleCount() == 0 || !gView.Draws(*ps)) continue;
    const size_t first = gDyn.size();
    for (const ParticleSystem::Particle& p : ps->particles()) {
      const float h = ps->SizeOf(p) * 0.5f;
      const Color c = ps->ColorOf(p);
      const Vector3 r = right * h, u = up * h;
      PushQuad(p.position - r - u, p.position + r - u, p.position - r + u, p.position + r + u, c, c, 0, 1);
    }
    AddBatch(ps->material ? ps->material.get() : &DefaultUnlit(), first, true);
  }
}

// Rebuilds the trails and particles for this view and draws them from one shared buffer. Both
// depend on the camera, so the vertices can't be reused for another one. Trails are added first,
// and particles blend over them.
void Dynamic() {
  gDyn.clear();
  gBatches.clear();
  BuildTrails();
  BuildParticles();
  if (gDyn.empty()) return;
  glBindVertexArray(gDynVao);
  glBindBuffer(GL_ARRAY_BUFFER, gDynVbo);
  const size_t bytes = gDyn.size() * sizeof(Vertex);
  // The buffer at least doubles when it is too small: with 100 KB held and 120 KB needed it
  // becomes 200 KB. Its name stays the same, so the layout recorded in gDynVao remains valid.
  if (bytes > gDynCapacity) {
    gDynCapacity = std::max(bytes, gDynCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gDynCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), gDyn.data());
  // Also undoes a fog switch that the last transparent mesh's material may have left in this
  // program.
  SetFrameUniforms(gUnlit);
  // The vertices are in world space already, so the model and normal matrices must change nothing.
  const Matrix4 identity(1.0f);
  const glm::mat3 nm(1.0f);
  glUniformMatrix4fv(gUnlit.model, 1, GL_FALSE, &identity[0][0]);
  glUniformMatrix3fv(gUnlit.normalMat, 1, GL_FALSE, &nm[0][0]);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  gCull.Set(false);
  for (const DynBatch& b : gBatches) {
    ApplyMaterial(gUnlit, *b.material);
    const bool add = b.material->GetFloat("_Additive") > 0.5f;
    glUniform1f(gUnlit.additive, add ? 1.0f : 0.0f);
    glUniform1f(gUnlit.round, b.round ? 1.0f : 0.0f);
    SetBlend(add);
    glBindVertexArray(gDynVao);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++gStats.drawCalls;
    gStats.triangles += b.count / 3;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one camera into the framebuffer bound by the caller, `left` pixels from its left edge. The
// order matters: opaque meshes lay down depth, the sky fills what remains, and the blended passes
// go over both. Depth testing, culling and winding are reset at the end for whatever draws next.
void DrawScene(const Camera& cam, int width, int height, bool transparentBackground, int left = 0) {
  PrepareView(cam, width, height);
  transparentBackground = transparentBackground || cam.clearFlags == Camera::ClearFlags::Transparent;
  gView.transparentBackground = transparentBackground;
  glViewport(left, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Must come before the clear: glClear obeys the depth mask and the scissor box, so a mask left
  // off would keep the old depths and a scissor left on would clear just a part.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // the view flips handedness: front faces wind clockwise on screen
  glCullFace(GL_BACK);
  // Other code may have switched culling since the last scene, so the remembered state is dropped
  // and the first Set reaches GL.
  gCull.cull = -1;
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  const Color bg = transparentBackground ? Color::Clear() : cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, transparentBackground ? 0.0f : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Collect();
  Opaque();
  Sky();
  TransparentMeshes();
  Dynamic();
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
}

// ---------------------------------------------------------------------------
// 5. Targets

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
  bool depthTexture = false;
  // Deletes what exists and returns to the empty state, so a second call does nothing. There is no
  // destructor: the owner must call this while the context lives, as Shutdown and GpuRenderTarget
  // do. `depthTexture` tells which kind of object `depth` names and so which call deletes it.
  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) {
      if (depthTexture) glDeleteTextures(1, &depth);
      else glDeleteRenderbuffers(1, &depth);
    }
    *this = Target{};
  }
  // Makes the target fit the request, keeping it when size and depth kind already match. On
  // failure it is freed, so the next call tries again. After building, framebuffer 0 is bound, so
  // callers bind the target themselves once this has returned.
  bool Ensure(int width, int height, bool wantDepthTexture) {
    if (fbo && w == width && h == height && depthTexture == wantDepthTexture) return true;
    Free();
    w = width;
    h = height;
    depthTexture = wantDepthTexture;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // Depth is a texture when a later pass samples it, as ImagePass does; a renderbuffer will do
    // when it serves the depth test alone.
    if (depthTexture) {
      glGenTextures(1, &depth);
      glBindTexture(GL_TEXTURE_2D, depth);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    } else {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      // Logged before Free, which resets the size to 0.
      Log::Error("Offscreen target {}x{} is incomplete", w, h);
      Free();
    }
    return ok;
  }
};
Target gSceneTarget, gCaptureTarget;

// The framebuffer of a RenderTexture, freed with the texture (while its context lives).
struct GpuRenderTarget {
  Target target;
  uint32_t gen = 0;
  ~GpuRenderTarget() {
    if (gReady && gen == gContextGen) target.Free();
  }
};

// Copies the scene target to the window through the material's shader. It reads the size and both
// textures from gSceneTarget, so the scene must have been drawn there in this frame. The column's
// offset is applied here, the scene itself having been drawn from the target's left edge.
void ImagePass(const Camera& cam, const Material& m) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(Screen::offsetX, 0, gSceneTarget.w, gSceneTarget.h);
  glUseProgram(gImage.id);
  ApplyMaterial(gImage, m);
  // The image and depth go in the units after the material's own textures.
  const int unit = static_cast<int>(gImage.props.size());
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, gSceneTarget.color);
  glUniform1i(glGetUniformLocation(gImage.id, "_MainTex"), unit);
  glActiveTexture(GL_TEXTURE0 + unit + 1);
  glBindTexture(GL_TEXTURE_2D, gSceneTarget.depth);
  glUniform1i(glGetUniformLocation(gImage.id, "_CameraDepthTexture"), unit + 1);
  glUniform2f(gImage.nearFar, std::max(cam.nearClipPlane, 1e-4f), cam.farClipPlane);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(gEmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++gStats.drawCalls;
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

// GL reads rows from the bottom and images start at the top, so row y trades places with row h - 1
// - y. With h = 5, rows 0 and 4 swap, then 1 and 3, and the middle row stays.
void FlipRows(std::vector<uint8_t>& rgba, int w, int h) {
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = rgba.data() + row * y;
    uint8_t* b = rgba.data() + row * (h - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

// ---------------------------------------------------------------------------
// 6. Labels and overlays

Vector2 MeasureLabel(const TextLabel& label, float pixelSize) {
  const float ppp = ImGuiSupport::PointsPerPixel();
  const ImVec2 ext = ImGuiSupport::Font(pixelSize)->CalcTextSizeA(pixelSize * ppp, FLT_MAX, 0.0f, label.text.c_str());
  return {ext.x / ppp, ext.y / ppp};
}

void DrawLabels(const Camera& cam) {
  // Labels go into ImGui's draw list, which can take them only during an ImGui frame, so headless
  // captures and the like skip them.
  if (!ImGuiSupport::inFrame() || RenderRegistry::labels.empty()) return;
  LabelLayout::Place(cam, RenderRegistry::labels, MeasureLabel, gLabelOrder);
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const float ppp = ImGuiSupport::PointsPerPixel();
  const float screenH = static_cast<float>(cam.pixelHeight());
  for (const PlacedLabel& p : gLabelOrder) {
    const TextLabel* label = p.label;
    const float size = p.pixelSize * ppp;
    ImFont* font = ImGuiSupport::Font(p.pixelSize);
    const char* text = label->text.c_str();
    const ImVec2 ext = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
    // Placed centres count y upwards from the bottom and ImGui counts down from the top. On a
    // screen 800 high, y = 600 becomes 200 from the top. Half the text size is then taken off to
    // get from the centre to the corner.
    const ImVec2 pos(p.centre.x * ppp - ext.x * 0.5f, (screenH - p.centre.y) * ppp - ext.y * 0.5f);
    const Color& col = label->color;
    const float alpha = p.alpha;
    if (const Color& b = label->backColor; b.a > 0.0f) {
      const float padX = size * 0.22f, padY = size * 0.04f;
      dl->AddRectFilled(ImVec2(pos.x - padX, pos.y - padY), ImVec2(pos.x + ext.x + padX, pos.y + ext.y + padY),
                        ImGui::ColorConvertFloat4ToU32(ImVec4(b.r, b.g, b.b, b.a * alpha)), size * 0.3f);
    }
    if (label->outline) {
      const Color& o = label->outlineColor;
      const ImU32 oc = ImGui::ColorConvertFloat4ToU32(ImVec4(o.r, o.g, o.b, o.a * alpha));
      const float d = std::max(1.0f, size * 0.04f);
      // The outline is the same text drawn four times, shifted by at least one point each way,
      // under the real text added afterwards.
      for (const ImVec2 off : {ImVec2(-d, 0), ImVec2(d, 0), ImVec2(0, -d), ImVec2(0, d)})
        dl->AddText(font, size, ImVec2(pos.x + off.x, pos.y + off.y), oc, text);
    }
    // Moves each channel towards white by a share k: 0.4 with k = 0.5 becomes 0.4 + 0.6 x 0.5 =
    // 0.7.
    const float k = std::clamp(label->lighten, 0.0f, 1.0f);
    const ImVec4 shown(col.r + (1 - col.r) * k, col.g + (1 - col.g) * k, col.b + (1 - col.b) * k, alpha);
    dl->AddText(font, size, pos, ImGui::ColorConvertFloat4ToU32(shown), text);
    ++gStats.labelsDrawn;
  }
}

struct Overlay {
  int id;
  std::function<void()> draw;
};
// Held inside a function so that it is built on first use, even if an overlay is added while other
// globals are still being set up.
std::vector<Overlay>& Overlays() {
  static std::vector<Overlay> o;
  return o;
}
int gNextOverlay = 1;

}  // namespace

// Needs a current GL context. It does nothing when already set up, and can run again after
// Shutdown for a new context. On failure `error` holds the compile or link log, gReady stays false
// and the drawing calls return early.
bool Renderer::Init(std::string& error) {
  if (gReady) return true;
  ++gContextGen;
#ifdef __GLIBC__
  // A software GL stack allocates and frees large vertex buffers on every
  // draw; freed memory kept for the next frame spares handing it back to the
  // system and faulting it in again each time (about a millisecond a frame).
  constexpr int kKeptBytes = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
  // Linking stops at the first failure, so `error` describes that one. The texture flag in each
  // pair decides which properties get a texture unit.
  const bool ok =
      Link(gLit, shaders::kMeshVertex, shaders::kLitFragment, {{"_Color", false}, {"_Emission", false}, {"_Texture", true}},
           error) &&
      Link(gUnlit, shaders::kMeshVertex, shaders::kUnlitFragment, {{"_Color", false}, {"_Texture", true}}, error) &&
      Link(gSky, shaders::kFullScreenVertex, shaders::kSkyFragment,
           {{"_BgColor1", false}, {"_BgColor2", false}, {"_BgColor3", false}, {"_BgColorPosition", false}}, error) &&
      Link(gImage, shaders::kFullScreenVertex, shaders::kImageFragment,
           {{"_Color", false}, {"_Saturation", false}, {"_Contrast", false}, {"_Vignette", false}, {"_DepthTint", false}},
           error);
  if (!ok) {
    // Programs not reached have id 0; the one that failed to link still has its name and is
    // deleted with the others.
    for (Program* p : {&gLit, &gUnlit, &gSky, &gImage})
      if (p->id) glDeleteProgram(p->id);
    gLit = gUnlit = gSky = gImage = Program{};
    return false;
  }
  glGenVertexArrays(1, &gEmptyVao);
  glGenVertexArrays(1, &gDynVao);
  glGenBuffers(1, &gDynVbo);
  glBindVertexArray(gDynVao);
  glBindBuffer(GL_ARRAY_BUFFER, gDynVbo);
  SetVertexLayout();
  glBindVertexArray(0);
  // The new buffer has no storage yet. Zero makes the first Dynamic with vertices allocate some,
  // even if an earlier context had left a large number here.
  gDynCapacity = 0;
  glGenTextures(1, &gWhiteTexture);
  glBindTexture(GL_TEXTURE_2D, gWhiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Room for a busy frame, so steady play does not grow the lists.
  gTransparent.reserve(256);
  gOpaque.reserve(1024);
  gDyn.reserve(16384);
  gBatches.reserve(64);
  gLabelOrder.reserve(64);
  gModels.reserve(1024);
  gReady = true;
  return true;
}

// Must run while the context is still current, since it deletes GL objects. Buffers and textures
// cached by living meshes and textures are not deleted here; their owners find gReady false or the
// generation changed and make no GL call.
void Renderer::Shutdown() {
  if (!gReady) return;
  gSceneTarget.Free();
  gCaptureTarget.Free();
  for (Program* p : {&gLit, &gUnlit, &gSky, &gImage}) glDeleteProgram(p->id);
  gLit = gUnlit = gSky = gImage = Program{};
  glDeleteVertexArrays(1, &gEmptyVao);
  glDeleteVertexArrays(1, &gDynVao);
  glDeleteBuffers(1, &gDynVbo);
  glDeleteTextures(1, &gWhiteTexture);
  gEmptyVao = gDynVao = gDynVbo = gWhiteTexture = 0;
  gReady = false;  // caches made under this context are now stale and never freed twice
}

bool Renderer::available() { return gReady; }

const RenderStats& Renderer::stats() { return gStats; }

namespace {
// A window wider than the game's column: the bars beside it are plain and dark.
void ClearBars() {
  const int left = Screen::offsetX, right = Screen::windowWidth - Screen::offsetX - Screen::width;
  if (left <= 0 && right <= 0) return;
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.03f, 0.04f, 0.08f, 1.0f);
  if (left > 0) {
    glScissor(0, 0, left, Screen::height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (right > 0) {
    glScissor(Screen::offsetX + Screen::width, 0, right, Screen::height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}
}  // namespace

// Draws one frame: offscreen cameras, the main camera, its full-screen pass if any, the side bars,
// then the labels. The statistics restart here even when GL is not ready, so they do not show an
// old frame, and offscreen cameras add to them.
void Renderer::RenderFrame() {
  gStats = RenderStats{};
  if (!gReady) return;
  const Camera* cam = Camera::main;
  const int w = std::max(Screen::width, 1), h = std::max(Screen::height, 1);
  // Without a main camera the whole window goes black and the offscreen cameras are not drawn
  // either.
  if (!cam) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(Screen::windowWidth, w), h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const FullScreenPass* pass = cam->fullScreenPass;
  // The target is requested only for a usable pass. If it can't be made, `image` is false and the
  // scene goes straight to the window without the effect.
  const bool image = pass && pass->material && pass->material->shader() == ShaderKind::FullScreen &&
                     gSceneTarget.Ensure(w, h, true);
  // Offscreen cameras first: the interface shows their images this frame.
  for (Camera* c : RenderRegistry::cameras)
    if (c->targetTexture && c->isActiveAndEnabled()) RenderToTexture(*c, *c->targetTexture);
  // Bound only now, since both Ensure and RenderToTexture leave framebuffer 0 bound.
  glBindFramebuffer(GL_FRAMEBUFFER, image ? gSceneTarget.fbo : 0);
  DrawScene(*cam, w, h, false, image ? 0 : Screen::offsetX);
  if (image) ImagePass(*cam, *pass->material);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ClearBars();
  DrawLabels(*cam);
}

// Draws the main camera at any size into memory, top row first. The full-screen pass, labels and
// overlays are not part of the picture. The camera takes the requested size for the draw and gets
// its own back, and the frame's statistics are restored, so a capture leaves no trace in either.
bool Renderer::RenderToPixels(int width, int height, bool transparentBackground, std::vector<uint8_t>& rgba) {
  Camera* cam = Camera::main;
  if (!gReady || !cam || width <= 0 || height <= 0) return false;
  if (!gCaptureTarget.Ensure(width, height, false)) return false;
  const RenderStats keep = gStats;
  const int ow = cam->pixelWidthOverride, oh = cam->pixelHeightOverride;
  cam->pixelWidthOverride = width;
  cam->pixelHeightOverride = height;
  glBindFramebuffer(GL_FRAMEBUFFER, gCaptureTarget.fbo);
  DrawScene(*cam, width, height, transparentBackground);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  cam->pixelWidthOverride = ow;
  cam->pixelHeightOverride = oh;
  gStats = keep;
  FlipRows(rgba, width, height);
  if (transparentBackground) {
    // Blending over an empty target leaves colour multiplied by coverage;
    // PNG wants it straight, or soft edges come out dark.
    for (size_t i = 0; i < rgba.size(); i += 4) {
      const unsigned a = rgba[i + 3];
      if (a == 0 || a == 255) continue;
      // Divides by coverage with rounding: 100 stored at alpha 128 becomes (25500 + 64) / 128 =
      // 199. The cap matters where additive light has raised a colour above its alpha: 200 at 128
      // would give 398. Alpha 0 can't be divided by, and 255 would change nothing.
      for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
    }
  }
  return glGetError() == GL_NO_ERROR;
}

// Draws `camera` into the texture's own framebuffer, made on first use and again after a context
// change. The name and draw count are updated only on success, so a failed call leaves them as
// they were. Statistics are not restored here, unlike in RenderToPixels.
bool Renderer::RenderToTexture(Camera& camera, RenderTexture& target) {
  if (!gReady) return false;
  auto* gpu = static_cast<GpuRenderTarget*>(target.gpuCache.get());
  if (!gpu || gpu->gen != gContextGen) {
    auto fresh = std::make_shared<GpuRenderTarget>();
    fresh->gen = gContextGen;
    target.gpuCache = fresh;
    gpu = fresh.get();
  }
  if (!gpu->target.Ensure(target.width(), target.height(), false)) return false;
  const int ow = camera.pixelWidthOverride, oh = camera.pixelHeightOverride;
  camera.pixelWidthOverride = target.width();
  camera.pixelHeightOverride = target.height();
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->target.fbo);
  DrawScene(camera, target.width(), target.height(), false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  camera.pixelWidthOverride = ow;
  camera.pixelHeightOverride = oh;
  target.textureName_ = gpu->target.color;
  ++target.drawCount_;
  return true;
}

// Reads what has been drawn to the window, so it must run before the buffers are swapped; after
// that the back buffer's contents are undefined. Rows come back top first.
bool Renderer::ReadFramebuffer(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!gReady) return false;
  // The whole window, the bars beside a landscape window's column too.
  width = std::max({Screen::windowWidth, Screen::width, 1});
  height = std::max(Screen::height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  FlipRows(rgba, width, height);
  return glGetError() == GL_NO_ERROR;
}

// Works before Init too, as no GL is involved. Ids start at 1 and are not handed out again, so an
// old id can't remove a later overlay.
int Renderer::AddOverlay(std::function<void()> draw) {
  const int id = gNextOverlay++;
  Overlays().push_back({id, std::move(draw)});
  return id;
}

// An unknown or already removed id matches nothing and is ignored. The others keep their order.
void Renderer::RemoveOverlay(int id) {
  auto& o = Overlays();
  o.erase(std::remove_if(o.begin(), o.end(), [id](const Overlay& x) { return x.id == id; }), o.end());
}

void Renderer::RunOverlays() {
  auto& o = Overlays();
  for (size_t i = 0; i < o.size(); ++i) o[i].draw();  // by index: an overlay may add another
}
