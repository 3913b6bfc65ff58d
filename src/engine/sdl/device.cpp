#include "engine/sdl/device.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "engine/texture.hpp"

namespace engine::sdl {

namespace {

SDL_BlendMode toSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::Replace:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

class SdlTexture : public DeviceTexture {
 public:
  SdlTexture(SDL_Texture* t, int w, int h) : texture_(t), w_(w), h_(h) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void setNearestFilter(bool nearest) override {
    SDL_SetTextureScaleMode(texture_, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  void update(std::span<const std::uint32_t> rgba) override {
    if (rgba.size() >= static_cast<std::size_t>(w_) * h_)
      SDL_UpdateTexture(texture_, nullptr, rgba.data(), w_ * 4);
  }
  SDL_Texture* get() const { return texture_; }

 private:
  SDL_Texture* texture_;
  int w_, h_;
};

struct Clip {
  int x, y, w, h;
};

}  // namespace

struct Device::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen only
  std::vector<Clip> clips;
  std::vector<SDL_Vertex> scratch;
  SDL_Texture* target = nullptr;
  std::vector<SDL_Texture*> targets;
};

bool initVideo(std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // SDL falls back to drivers that draw nowhere; a window there would be a window nobody sees.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display (is DISPLAY or WAYLAND_DISPLAY set?)";
    return false;
  }
  return true;
}

namespace {

// Whether an OpenGL renderer's GL is drawn by the processor (a machine without graphics hardware, or a
// virtual display): that GL is many times slower at our pictures than SDL's own software renderer.
bool glDrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(cpu) != std::string_view::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<Device> Device::forWindow(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  // Someone who names a renderer (SDL_RENDER_DRIVER) gets it as it is.
  if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && glDrawsOnTheProcessor(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return nullptr;
  std::unique_ptr<Device> d(new Device());
  d->impl_ = std::make_unique<Impl>();
  d->impl_->renderer = r;
  return d;
}

std::string Device::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

std::unique_ptr<Device> Device::offscreen(int width, int height) {
  std::unique_ptr<Device> d(new Device());
  d->impl_ = std::make_unique<Impl>();
  d->resizeOffscreen(width, height);
  if (!d->impl_->renderer) return nullptr;
  return d;
}

void Device::resizeOffscreen(int width, int height) {
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
}

Device::~Device() {
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

int Device::width() const {
  int w = 0, h = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int Device::height() const {
  int w = 0, h = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

std::unique_ptr<DeviceTexture> Device::createTexture(const Image& image, bool renderTarget) {
  SDL_Texture* t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32,
                                     renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) {
    log("texture of {}x{} could not be made: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (!image.rgba.empty() && !renderTarget) SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  return std::make_unique<SdlTexture>(t, image.width, image.height);
}

void Device::beginTarget(DeviceTexture* target) {
  impl_->targets.push_back(impl_->target);
  impl_->target = target ? static_cast<SdlTexture*>(target)->get() : nullptr;
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
  applyClip();
}

void Device::endTarget() {
  if (impl_->targets.empty()) return;
  impl_->target = impl_->targets.back();
  impl_->targets.pop_back();
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
  applyClip();
}

void Device::clear(Color4B c) {
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(impl_->renderer);
  applyClip();
}

namespace {

// A textured quad that is a rectangle on screen (turned or mirrored, not skewed) and shows an upright
// rectangle of its texture goes through SDL's blitter, which is exact and quick for pictures of any size.
bool blitQuad(SDL_Renderer* r, SDL_Texture* t, int tw, int th, std::span<const Vertex> v,
              std::span<const int> idx) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), kQuad)) return false;
  for (int i = 1; i < 4; ++i)
    if (!(v[i].color == v[0].color)) return false;
  const Vec2 &uv0 = v[0].uv, &uv1 = v[1].uv, &uv2 = v[2].uv, &uv3 = v[3].uv;
  if (uv0.y != uv1.y || uv3.y != uv2.y || uv0.x != uv3.x || uv1.x != uv2.x)
    return false;  // turned in the sheet
  Vec2 u = v[1].position - v[0].position, w = v[3].position - v[0].position;
  float lu = u.length(), lw = w.length();
  if (lu < 1e-3f || lw < 1e-3f) return true;                            // nothing to draw
  if (std::abs(u.x * w.x + u.y * w.y) > 1e-3f * lu * lw) return false;  // skewed
  bool mirrored = u.x * w.y - u.y * w.x > 0;
  bool flipH = uv1.x < uv0.x;
  bool flipV = (uv3.y > uv0.y) != mirrored;
  float x0 = std::clamp(std::min(uv0.x, uv1.x), 0.f, 1.f) * tw,
        x1 = std::clamp(std::max(uv0.x, uv1.x), 0.f, 1.f) * tw;
  float y0 = std::clamp(std::min(uv0.y, uv3.y), 0.f, 1.f) * th,
        y1 = std::clamp(std::max(uv0.y, uv3.y), 0.f, 1.f) * th;
  SDL_Rect src{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
               std::max(1, static_cast<int>(std::lround(x1 - x0))),
               std::max(1, static_cast<int>(std::lround(y1 - y0)))};
  Vec2 centre = (v[0].position + v[2].position) / 2;
  SDL_FRect dst{centre.x - lu / 2, centre.y - lw / 2, lu, lw};
  double angle = std::atan2(u.y, u.x) * 180.0 / 3.14159265358979;
  int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  const Color4B& c = v[0].color;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_RenderCopyExF(r, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

}  // namespace

void Device::drawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
  auto* sdlTexture = texture ? static_cast<SdlTexture*>(texture) : nullptr;
  SDL_Texture* t = sdlTexture ? sdlTexture->get() : nullptr;
  if (t)
    SDL_SetTextureBlendMode(t, toSdl(blend));
  else
    SDL_SetRenderDrawBlendMode(impl_->renderer, toSdl(blend));
  if (t && blitQuad(impl_->renderer, t, sdlTexture->width(), sdlTexture->height(), vertices, indices)) return;
  auto& v = impl_->scratch;
  v.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& s = vertices[i];
    // Coordinates outside the picture would be read outside its memory by the software rasterizer.
    v[i] = {{s.position.x, s.position.y},
            {s.color.r, s.color.g, s.color.b, s.color.a},
            {std::clamp(s.uv.x, 0.f, 1.f), std::clamp(s.uv.y, 0.f, 1.f)}};
  }
  SDL_RenderGeometry(impl_->renderer, t, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Device::pushClip(int x, int y, int w, int h) {
  Clip c{x, y, std::max(0, w), std::max(0, h)};
  if (!impl_->clips.empty()) {
    const Clip& o = impl_->clips.back();
    int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
    int x1 = std::min(c.x + c.w, o.x + o.w), y1 = std::min(c.y + c.h, o.y + o.h);
    c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  impl_->clips.push_back(c);
  applyClip();
}

void Device::popClip() {
  if (!impl_->clips.empty()) impl_->clips.pop_back();
  applyClip();
}

void Device::applyClip() {
  if (impl_->clips.empty()) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  const Clip& c = impl_->clips.back();
  // SDL treats an empty clip rectangle as no clip at all: clip to one pixel off the target instead.
  SDL_Rect r = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

Image Device::readPixels() {
  Image img;
  img.width = width();
  img.height = height();
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  applyClip();
  return img;
}

void Device::setLogicalSize(int width, int height) {
  SDL_RenderSetLogicalSize(impl_->renderer, width, height);
}

void Device::present() {
  SDL_RenderPresent(impl_->renderer);
}

}  // namespace engine::sdl

namespace engine {

namespace {

// PNG is nearly every picture of the app: decoded straight into the picture's own memory, with none of
// the surface copies a general loader makes.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  Image img;
  img.width = static_cast<int>(png.width);
  img.height = static_cast<int>(png.height);
  img.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return img;
}

}  // namespace

std::optional<Image> decodeImage(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() > 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
    if (auto img = decodePng(bytes)) return img;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.rgba[std::size_t(y) * img.width * 4],
                static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, std::size_t(img.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

bool encodePng(const Image& image, const std::string& path) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // A temporary name of this process's own, so that two writers of one file never share it.
  static std::atomic<unsigned> serial{0};
  std::string tmp = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool ok = IMG_SavePNG(s, tmp.c_str()) == 0 && std::rename(tmp.c_str(), path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

}  // namespace engine
