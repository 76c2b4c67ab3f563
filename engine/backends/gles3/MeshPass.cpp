#include "engine/backends/gles3/MeshPass.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "engine/backends/gles3/PowerCode.h"
#include "engine/core/Log.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/RenderList.h"

namespace eng::render {

namespace {

// What every mesh program reads: a vertex as MeshCache uploads it, and where the mesh stands.
const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
)";

// The liquid's vertices: its cut is worked out in world space.
const char* kLiquidVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Shared by every surface: a wrapped key light (soft terminator, no black sides), a sky-to-ground
// ambient, a small highlight and a rim that lifts silhouettes off the background. The highlight's
// and the rim's powers are written into the source when it is built (see PowerCode.h).
// shade() takes the offset from the surface to the camera (eye) and its dot product with the key
// direction (keyEye): both linear over a triangle, so a vertex shader may hand them on. The view and
// halfway directions are never normalised: the key and view directions are unit vectors, so |key + v|
// is sqrt(2 + 2 key.v), and n.h is (n.key + n.v) / |key + v|.
const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uRimColor;
uniform float uSpecular;
vec3 shade(vec3 base, vec3 n, vec3 eye, float keyEye) {
  float toEye = inversesqrt(dot(eye, eye));
  float facing = dot(n, eye) * toEye;
  float toKey = dot(n, uKeyDirection);
  float wrap = clamp((toKey + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float halfway = (toKey + facing) * inversesqrt(max(2.0 + 2.0 * keyEye * toEye, 1e-6));
  float highlight = highlightPower(max(halfway, 0.0)) * uSpecular;
  float rim = rimPower(1.0 - clamp(facing, 0.0, 1.0));
  return base * (ambient + uKeyColor * wrap) + uKeyColor * highlight + uRimColor * rim * (0.35 + 0.65 * base);
}
)";

// Curved surfaces, lit per pixel; the vertices hand on what shade() takes.
const char* kLitVertex = R"(
out vec4 vEye;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vEye.xyz = uCameraPosition - world.xyz;
  vEye.w = dot(uKeyDirection, vEye.xyz);
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec4 vEye;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  fragColor = vec4(shade(base.rgb, normalize(vNormal), vEye.xyz, vEye.w), base.a);
}
)";

// Flat faces (one normal and one colour a face): the ambient and the key light are the same all over a
// face, and are lit once per vertex and handed on without interpolation, as is the normal's dot product
// with the light. What follows the eye is still worked out per pixel, from quantities that change
// linearly over a flat face (the offset to the camera and its dot products with the normal and the
// light), so interpolating them is exact: a face looks as the curved program draws it, for two square
// roots a pixel and five interpolated values instead of thirteen.
const char* kFlatVertex = R"(
uniform vec4 uColor;
flat out vec4 vLit;
flat out vec4 vRim;
out vec3 vEye;
out vec2 vFacing;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = uColor * aColor;
  vec3 n = normalize(uNormalMatrix * aNormal);
  float toKey = dot(n, uKeyDirection);
  float wrap = clamp((toKey + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vLit = vec4(base.rgb * (ambient + uKeyColor * wrap), base.a);
  vRim = vec4(uRimColor * (0.35 + 0.65 * base.rgb), toKey);
  vEye = uCameraPosition - world.xyz;
  vFacing = vec2(dot(n, vEye), dot(uKeyDirection, vEye));
  gl_Position = uViewProjection * world;
}
)";

const char* kFlatFragment = R"(
flat in vec4 vLit;
flat in vec4 vRim;
in vec3 vEye;
in vec2 vFacing;
out vec4 fragColor;
void main() {
  float toEye = inversesqrt(dot(vEye, vEye));
  float facing = vFacing.x * toEye;
  float halfway = (vRim.w + facing) * inversesqrt(max(2.0 + 2.0 * vFacing.y * toEye, 1e-6));
  float highlight = highlightPower(max(halfway, 0.0)) * uSpecular;
  float rim = rimPower(1.0 - clamp(facing, 0.0, 1.0));
  fragColor = vec4(vLit.rgb + uKeyColor * highlight + vRim.rgb * rim, vLit.a);
}
)";

// Seen from above through the surface, the inside of the far walls stands in for the liquid's top:
// back faces below the cut draw in the top colour, which is why the liquid is drawn without culling.
const char* kLiquidFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uOrigin;
uniform float uSurface;
uniform float uBottom;
uniform float uBand;
uniform vec2 uWobble;
uniform vec4 uTint;
uniform vec4 uTint2;
uniform vec4 uTopColor;
out vec4 fragColor;
void main() {
  vec3 d = vWorld - uOrigin;
  float surface = uSurface + uWobble.x * d.x + uWobble.y * d.z;
  if (d.y > surface) discard;
  if (!gl_FrontFacing) {
    fragColor = vec4(uTopColor.rgb * (uSkyColor + uKeyColor * 0.6), 1.0);
    return;
  }
  float t = clamp((d.y - uBottom) / max(surface - uBottom, 1e-4), 0.0, 1.0);
  vec3 base = mix(uTint.rgb, uTint2.rgb, t);
  base = mix(base, uTopColor.rgb, smoothstep(surface - uBand, surface - uBand * 0.35, d.y));
  vec3 eye = uCameraPosition - vWorld;
  fragColor = vec4(shade(base * vColor.rgb, normalize(vNormal), eye, dot(uKeyDirection, eye)), 1.0);
}
)";

std::string lit(const std::string& body, const SceneLighting& light) {
  return std::string("#version 300 es\nprecision highp float;\n") + powerFunction("highlightPower", light.shininess) +
         powerFunction("rimPower", light.rimPower) + kLighting + body;
}

}  // namespace

// Inverse transpose keeps normals upright on the squashed spheres (fruit bodies are scaled unevenly).
glm::mat3 MeshPass::normalMatrix(const glm::mat4& world) { return glm::transpose(glm::inverse(glm::mat3(world))); }

bool MeshPass::build(const SceneLighting& light) {
  builtShininess_ = light.shininess;
  builtRimPower_ = light.rimPower;
  const std::string inputs = kMeshInputs;
  bool ok = lit_.build("lit", lit(inputs + kLitVertex, light).c_str(), lit(kLitFragment, light).c_str());
  ok = flat_.build("lit-flat", lit(inputs + kFlatVertex, light).c_str(), lit(kFlatFragment, light).c_str()) && ok;
  flatAt_ = locate(flat_);
  flatColor_ = flat_.uniform("uColor");
  const std::string liquidVertex = "#version 300 es\n" + inputs + kLiquidVertex;
  ok = liquid_.build("liquid", liquidVertex.c_str(), lit(kLiquidFragment, light).c_str()) && ok;
  litAt_ = locate(lit_);
  litColor_ = lit_.uniform("uColor");
  liquidAt_ = locate(liquid_);
  origin_ = liquid_.uniform("uOrigin");
  surface_ = liquid_.uniform("uSurface");
  bottom_ = liquid_.uniform("uBottom");
  band_ = liquid_.uniform("uBand");
  wobble_ = liquid_.uniform("uWobble");
  tint_ = liquid_.uniform("uTint");
  tint2_ = liquid_.uniform("uTint2");
  topColor_ = liquid_.uniform("uTopColor");
  return ok;
}

void MeshPass::release() {
  lit_.release();
  flat_.release();
  liquid_.release();
}

void MeshPass::forget() {
  lit_.forget();
  flat_.forget();
  liquid_.forget();
}

MeshPass::Common MeshPass::locate(const GlProgram& program) {
  Common at;
  at.model = program.uniform("uModel");
  at.viewProjection = program.uniform("uViewProjection");
  at.normalMatrix = program.uniform("uNormalMatrix");
  at.cameraPosition = program.uniform("uCameraPosition");
  at.keyDirection = program.uniform("uKeyDirection");
  at.keyColor = program.uniform("uKeyColor");
  at.skyColor = program.uniform("uSkyColor");
  at.groundColor = program.uniform("uGroundColor");
  at.rimColor = program.uniform("uRimColor");
  at.specular = program.uniform("uSpecular");
  return at;
}

void MeshPass::setView(const Common& at, const CameraView& view, const SceneLighting& light) {
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(at.cameraPosition, 1, glm::value_ptr(view.position));
  const glm::vec3 key = glm::normalize(light.keyDirection);
  glUniform3fv(at.keyDirection, 1, glm::value_ptr(key));
  glUniform3fv(at.keyColor, 1, glm::value_ptr(light.keyColor));
  glUniform3fv(at.skyColor, 1, glm::value_ptr(light.skyColor));
  glUniform3fv(at.groundColor, 1, glm::value_ptr(light.groundColor));
  glUniform3fv(at.rimColor, 1, glm::value_ptr(light.rimColor));
  glUniform1f(at.specular, light.specular);
}

void MeshPass::setModel(const Common& at, const glm::mat4& world) {
  glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(world));
  const glm::mat3 normal = normalMatrix(world);
  glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
}

// The powers are part of the programs' source: a light that changed them needs the programs again.
void MeshPass::rebuildFor(const SceneLighting& light) {
  // Bit for bit, so a light gone NaN is built for once, not every frame.
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  if (bits(light.shininess) == bits(builtShininess_) && bits(light.rimPower) == bits(builtRimPower_)) return;
  release();
  if (!build(light)) log::error("render: the lit shaders failed to build for the new light");
}

void MeshPass::beginLit(const CameraView& view, const SceneLighting& light) {
  rebuildFor(light);
  glUseProgram(flat_.id());
  setView(flatAt_, view, light);
  glUseProgram(lit_.id());
  setView(litAt_, view, light);
  using_ = lit_.id();
}

void MeshPass::drawLit(const GpuMesh& mesh, const glm::mat4& world, glm::vec4 color) {
  // A flat mesh falls back on per-pixel light if its own program failed to build.
  const bool flat = mesh.faceted && flat_.valid();
  const GlProgram& program = flat ? flat_ : lit_;
  if (!program.valid()) return;
  if (using_ != program.id()) {
    glUseProgram(program.id());
    using_ = program.id();
  }
  setModel(flat ? flatAt_ : litAt_, world);
  glUniform4fv(flat ? flatColor_ : litColor_, 1, glm::value_ptr(color));
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
}

void MeshPass::beginLiquid(const CameraView& view, const SceneLighting& light) {
  rebuildFor(light);
  glUseProgram(liquid_.id());
  using_ = liquid_.id();
  setView(liquidAt_, view, light);
}

void MeshPass::drawLiquid(const GpuMesh& mesh, const glm::mat4& world, const Bounds& worldBounds,
                          const LiquidLook& look) {
  if (!liquid_.valid() || look.fill <= 0.0f) return;
  setModel(liquidAt_, world);
  const glm::vec3 origin = worldBounds.center();
  const float bottom = worldBounds.min.y - origin.y;
  const float height = worldBounds.size().y;
  glUniform3fv(origin_, 1, glm::value_ptr(origin));
  glUniform1f(bottom_, bottom);
  glUniform1f(surface_, bottom + look.fill * height);
  glUniform1f(band_, std::max(0.02f, 0.08f * height));
  glUniform2fv(wobble_, 1, glm::value_ptr(look.wobble));
  glUniform4fv(tint_, 1, glm::value_ptr(look.tint));
  glUniform4fv(tint2_, 1, glm::value_ptr(look.tint2));
  glUniform4fv(topColor_, 1, glm::value_ptr(look.topColor));
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
}

}  // namespace eng::render
