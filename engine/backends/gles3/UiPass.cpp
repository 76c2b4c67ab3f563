/*
 * Draws a list of interface batches with one shader, one vertex buffer refilled on each draw, and
 * one cached GL texture per source texture. build() must run before draw(), which packs the
 * batches into the buffer and then walks them again in the same order, asking textureFor() for
 * each texture. That lookup uploads only when the cached record no longer matches the source.
 * draw() also advances a frame counter that stamps the entries it uses, and dropUnused() deletes
 * those left behind. release() deletes the GL objects, while forget() just drops their handles.
 */
#include "engine/backends/gles3/UiPass.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"

namespace eng::render {

namespace {

// Turns pixels into clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. The
// y axis is not flipped, so y = 0 is the bottom edge of the viewport.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With the one-texel white texture the product is the vertex colour alone, so untextured batches
// need no shader of their own.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// A texture unseen for this many frames is let go: its owner has most likely dropped it.
constexpr std::uint64_t kUnusedFrames = 120;

// One channel is coverage: kept as one byte a texel and read as white with it for alpha, so the shader
// draws both kinds alike. Sends the pixels into the bound texture, as a new image or over the old one
// of the same size.
void sendPixels(bool fresh, int width, int height, int channels, const std::uint8_t* pixels) {
  // Rows are tightly packed. At GL's default alignment of 4, a one-channel image 3 texels wide
  // would be read as 4 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint internal = GL_RGBA8;
  GLenum format = GL_RGBA;
  // Declared out here because pixels may be pointed at its data, which has to live until the
  // upload call below.
  std::vector<std::uint8_t> pairs;
  if (channels == 1) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: there coverage goes up as luminance-alpha pairs, white beside it.
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pairs.resize(texels * 2);
    for (std::size_t i = 0; i < texels; ++i) {
      pairs[2 * i] = 255;
      pairs[2 * i + 1] = pixels[i];
    }
    pixels = pairs.data();
    internal = GL_LUMINANCE_ALPHA;
    format = GL_LUMINANCE_ALPHA;
#else
    internal = GL_R8;
    format = GL_RED;
#endif
  }
  // The second form keeps the storage, so it needs a bound texture already made with this size and
  // channel count; upload() checks that before asking for it.
  if (fresh)
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
}

GLuint makeTexture(int width, int height, int channels, const std::uint8_t* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  sendPixels(true, width, height, channels, pixels);
#ifndef __EMSCRIPTEN__
  // The swizzle belongs to the texture, not to the upload, so setting it once here also covers
  // later refreshes. A coverage byte of 128 is then read as white with alpha of about 0.5.
  if (channels == 1) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
#endif
  // Just level 0 is uploaded. GL's default minifying filter expects mipmaps, and without this line
  // the texture would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

bool UiPass::build() {
  // The result reports the shader alone. The buffers and the white texture are made even if it
  // failed, and draw() checks the program again before using it.
  const bool ok = program_.build("interface", kVertex, kFragment);
  screen_ = program_.uniform("uScreen");
  sampler_ = program_.uniform("uTexture");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ui::UiVertex));
  // Each attribute pointer records the buffer bound at that moment in the vertex array, so both
  // must be bound before these calls. draw() then needs no attribute setup.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ui::UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ui::UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ui::UiVertex, color)));
  glBindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, 4, white);
  return ok;
}

void UiPass::release() {
  program_.release();
  // Handles of 0 mean nothing was made. The closing forget() zeroes them, so they cannot be
  // deleted twice.
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (white_) glDeleteTextures(1, &white_);
  for (auto& [key, cached] : textures_) glDeleteTextures(1, &cached.id);
  forget();
}

// Makes no GL delete calls for the handles held here, which suits a context that has already gone.
// build() must run again before the next drawing.
void UiPass::forget() {
  program_.forget();
  vertexArray_ = vertexBuffer_ = white_ = 0;
  textures_.clear();
}

// Finds the GL texture for a source texture, uploading it first if needed. A null source, or one
// whose size, channels or byte count do not fit, gets the white texture.
GLuint UiPass::textureFor(const ui::Texture* texture) {
  if (!texture) return white_;
  // A 16 by 8 image needs 128 bytes with one channel and 512 with four. An unknown channel count
  // is refused below; the 4 used for it just gives the log a figure.
  const bool known = texture->channels == 1 || texture->channels == 4;
  const auto expected = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) *
                        static_cast<std::size_t>(known ? texture->channels : 4);
  // Such a texture holds no pixels, so its byte count can be checked only after paint() has run.
  const bool painted = texture->rgba.empty() && texture->paint;
  if (texture->width <= 0 || texture->height <= 0 || !known || (!painted && texture->rgba.size() != expected))
    return badTexture(*texture, texture->rgba.size(), expected);
  // A new entry starts with id 0, which can never count as the same image below, so its first use
  // always uploads.
  CachedTexture& cached = textures_[texture];
  cached.lastUsed = frame_;
  const void* pixels = painted ? nullptr : texture->rgba.data();
  // The map's key is just an address, which a new texture may take over once the old one is freed.
  // The revision, size, channels, buffer and identity must therefore all agree as well.
  const bool same = cached.id && cached.revision == texture->revision && cached.width == texture->width &&
                    cached.height == texture->height && cached.channels == texture->channels &&
                    cached.pixels == pixels && cached.identity == texture->identity;
  if (same) return cached.id;
  // Painted just for the upload and let go after it.
  std::vector<std::uint8_t> fresh;
  if (painted) {
    fresh = texture->paint();
    if (fresh.size() != expected) {
      // The reference points into the map, so the GL texture is deleted before the entry is erased
      // and cached is not touched afterwards. With no entry left, the next use calls paint()
      // again.
      if (cached.id) glDeleteTextures(1, &cached.id);
      textures_.erase(texture);
      return badTexture(*texture, fresh.size(), expected);
    }
  }
  upload(cached, *texture, painted ? fresh.data() : texture->rgba.data());
  // upload() records the revision, size and channels but not these two. For a painted texture the
  // pointer kept is null, not the address of the temporary buffer.
  cached.pixels = pixels;
  cached.identity = texture->identity;
  return cached.id;
}

// Logs just the first bad texture this pass meets, since the same one would otherwise be reported
// on every frame.
GLuint UiPass::badTexture(const ui::Texture& texture, std::size_t bytes, std::size_t expected) {
  if (!warnedBadTexture_)
    log::error("render: an interface texture of {}x{} holds {} bytes instead of {}; drawn as plain colour",
               texture.width, texture.height, bytes, expected);
  warnedBadTexture_ = true;
  return white_;
}

void UiPass::upload(CachedTexture& cached, const ui::Texture& texture, const std::uint8_t* bytes) {
  // Same size and channels: the old storage is overwritten and the id stays. Otherwise the texture
  // is replaced and the id may change.
  if (cached.id && cached.width == texture.width && cached.height == texture.height &&
      cached.channels == texture.channels) {
    glBindTexture(GL_TEXTURE_2D, cached.id);
    sendPixels(false, texture.width, texture.height, texture.channels, bytes);
  } else {
    if (cached.id) glDeleteTextures(1, &cached.id);
    cached.id = makeTexture(texture.width, texture.height, texture.channels, bytes);
  }
  cached.channels = texture.channels;
  cached.revision = texture.revision;
  cached.width = texture.width;
  cached.height = texture.height;
}

// Since draw() calls this on every 60th frame, an entry goes at an age of 121 to 180 frames: last
// used at frame 60, it is exactly 120 old at frame 180 and stays until 240.
void UiPass::dropUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiPass::draw(const ui::DrawList& list, glm::ivec2 viewport) {
  // Counted before the early returns, so textures go on ageing and being dropped while there is
  // nothing to draw.
  ++frame_;
  if (frame_ % 60 == 0) dropUnused();
  if (!program_.valid() || viewport.x <= 0 || viewport.y <= 0) return;
  std::size_t total = 0;
  // Whole triangles only: a batch of 8 vertices counts as 6. The two loops below round in the same
  // way, which keeps their offsets in step with this total.
  for (const auto& batch : list.batches) total += batch.vertices.size() - batch.vertices.size() % 3;
  if (total == 0) return;

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Null data asks for new storage, so the driver need not wait for the GPU to finish reading the
  // previous contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(ui::UiVertex)), nullptr, GL_STREAM_DRAW);
  std::size_t offset = 0;
  for (const auto& batch : list.batches) {
    const std::size_t count = batch.vertices.size() - batch.vertices.size() % 3;
    if (count == 0) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(ui::UiVertex)),
                    static_cast<GLsizeiptr>(count * sizeof(ui::UiVertex)), batch.vertices.data());
    offset += count;
  }

  glUseProgram(program_.id());
  glUniform2f(screen_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glUniform1i(sampler_, 0);
  // Must come before the loop: textureFor() binds textures while uploading, and that acts on the
  // active unit, which has to be the one the sampler reads.
  glActiveTexture(GL_TEXTURE0);
  offset = 0;
  for (const auto& batch : list.batches) {
    const std::size_t count = batch.vertices.size() - batch.vertices.size() % 3;
    if (count == 0) continue;
    // Bound explicitly because a cached texture comes back from textureFor() without being bound.
    glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture));
    // The offset counts vertices, not bytes: after batches of 6 and 9, the third starts at 15.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(offset), static_cast<GLsizei>(count));
    offset += count;
  }
  glBindVertexArray(0);
}

}  // namespace eng::render
