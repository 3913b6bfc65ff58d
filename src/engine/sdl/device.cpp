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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Triangles waiting to be drawn in one SDL_RenderGeometry call: consecutive draws that share a texture
// and a blend (a sheet's pieces, a particle system, a row of coloured boxes) cost one call, not one each.
struct Batch {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  bool takes(SDL_Texture* t, SDL_BlendMode b) const {
    return indices.empty() || (t == texture && b == blend);
  }
  void flush() {
    if (indices.empty()) return;
    if (texture)
      SDL_SetTextureBlendMode(texture, blend);
    else
      SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
  }
};

// Pictures drawn at another size than their own, or tinted, kept as they are drawn. The software renderer
// scales a picture by making a scaled copy of it for each draw and blending that in, and blends a tinted
// or faded picture through its slowest blitter; a picture that stays at one size and one tint (a
// backdrop, a button, a card) is scaled and tinted once and then only blended.
class ScaledCopies {
 public:
  struct Key {
    SDL_Texture* source;
    int x, y, w, h, toW, toH;
    Color4B tint;
    // A turned copy: the angle, the mirroring and the size asked for before it is cut to whole pixels.
    double angle = 0;
    int flip = 0;
    float exactW = 0, exactH = 0;
    bool operator==(const Key&) const = default;
  };
  struct Turned {
    SDL_Texture* copy = nullptr;
    int x = 0, y = 0;  // where the picture's unturned rectangle's top left corner lies in the copy
  };

  ~ScaledCopies() { clear(); }
  // The copy of a rectangle of `source` at toW x toH, made on first use.
  SDL_Texture* get(SDL_Renderer* r, const Key& key) {
    if (auto it = copies_.find(key); it != copies_.end()) {
      it->second.used = frame_;
      return it->second.copy;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, key.toW, key.toH);
    if (!copy) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, copy);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(key.source, &blend);
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.source, key.tint.r, key.tint.g, key.tint.b);
    SDL_SetTextureAlphaMod(key.source, key.tint.a);
    SDL_Rect src{key.x, key.y, key.w, key.h};
    SDL_RenderCopy(r, key.source, &src, nullptr);
    SDL_SetTextureColorMod(key.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.source, 255);
    SDL_SetTextureBlendMode(key.source, blend);
    SDL_SetRenderTarget(r, before);
    bytes_ += std::size_t(key.toW) * key.toH * 4;
    copies_.emplace(key, Copy{copy, frame_});
    return copy;
  }
  // The renderer turns a picture by turning a copy of it at each draw. A picture that stays turned by
  // one angle from frame to frame (a tilted card) is turned once, into a copy with room around it, and
  // then only blended; one seen for the first time, or turning from frame to frame, is drawn as it is.
  // The copy is turned by the renderer's own draw, into transparent pixels replaced rather than blended,
  // and kept in the pixel layout the renderer turns such a picture in, so that blending it gives the
  // same pixels as the renderer's draw.
  Turned turned(SDL_Renderer* r, const Key& key, bool whole) {
    if (auto it = copies_.find(key); it != copies_.end()) {
      it->second.used = frame_;
      return {it->second.copy, it->second.x, it->second.y};
    }
    auto [seen, first] = sightings_.try_emplace(key, frame_);
    if (first || seen->second == frame_) return {};
    sightings_.erase(seen);
    double reach = std::hypot(double(key.toW), double(key.toH));
    int x = int(std::ceil((reach - key.toW) / 2)) + 2, y = int(std::ceil((reach - key.toH) / 2)) + 2;
    int w = key.toW + 2 * x, h = key.toH + 2 * y;
    // A whole picture at its own size is turned in its own layout; anything cut or scaled first is
    // turned in the renderer's working one.
    Uint32 format = whole ? Uint32(SDL_PIXELFORMAT_RGBA32) : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* copy = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return {};
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, copy);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(key.source, &blend);
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_Rect src{key.x, key.y, key.w, key.h};
    SDL_FRect at{float(x), float(y), key.exactW, key.exactH};
    SDL_RenderCopyExF(r, key.source, &src, &at, key.angle, nullptr, static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetTextureBlendMode(key.source, blend);
    SDL_SetRenderTarget(r, before);
    bytes_ += std::size_t(w) * h * 4;
    copies_.emplace(key, Copy{copy, frame_, x, y});
    return {copy, x, y};
  }
  // A new frame: copies unused for a while go, and the oldest while they take too much memory.
  void nextFrame() {
    ++frame_;
    std::erase_if(sightings_, [this](auto& entry) { return frame_ - entry.second > 1; });
    std::erase_if(copies_,
                  [this](auto& entry) { return frame_ - entry.second.used > kKeptFrames && drop(entry); });
    while (bytes_ > kMostBytes && !copies_.empty()) {
      auto oldest = std::min_element(copies_.begin(), copies_.end(),
                                     [](auto& a, auto& b) { return a.second.used < b.second.used; });
      drop(*oldest);
      copies_.erase(oldest);
    }
  }
  // The pixels of a copy made by get(), read back once, as ARGB8888 rows.
  const std::vector<Uint32>& pixelsOf(SDL_Renderer* r, SDL_Texture* copy, int w, int h) {
    auto [it, first] = pixels_.try_emplace(copy);
    if (first) {
      it->second.resize(std::size_t(w) * h);
      SDL_Texture* before = SDL_GetRenderTarget(r);
      SDL_SetRenderTarget(r, copy);
      SDL_RenderSetClipRect(r, nullptr);
      if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, it->second.data(), w * 4) != 0)
        it->second.assign(it->second.size(), 0);
      SDL_SetRenderTarget(r, before);
      bytes_ += it->second.size() * 4;
    }
    return it->second;
  }
  void forget(SDL_Texture* source) {
    std::erase_if(copies_, [&](auto& entry) { return entry.first.source == source && drop(entry); });
    std::erase_if(sightings_, [&](auto& entry) { return entry.first.source == source; });
  }
  void clear() {
    for (auto& entry : copies_) drop(entry);
    copies_.clear();
    sightings_.clear();
  }

 private:
  static constexpr unsigned kKeptFrames = 60;
  static constexpr std::size_t kMostBytes = 96u << 20;
  struct Copy {
    SDL_Texture* copy;
    unsigned used;
    int x = 0, y = 0;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = std::hash<const void*>()(k.source);
      int tint = k.tint.r << 24 | k.tint.g << 16 | k.tint.b << 8 | k.tint.a;
      for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH, tint, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
      return h * 1000003u ^ std::hash<double>()(k.angle);
    }
  };
  bool drop(const std::pair<const Key, Copy>& entry) {
    int w = 0, h = 0;
    SDL_QueryTexture(entry.second.copy, nullptr, nullptr, &w, &h);
    bytes_ -= std::size_t(w) * h * 4;
    if (auto it = pixels_.find(entry.second.copy); it != pixels_.end()) {
      bytes_ -= it->second.size() * 4;
      pixels_.erase(it);
    }
    SDL_DestroyTexture(entry.second.copy);
    return true;
  }
  std::unordered_map<Key, Copy, Hash> copies_;
  std::unordered_map<Key, unsigned, Hash> sightings_;  // turned pictures seen once, and in which frame
  std::unordered_map<SDL_Texture*, std::vector<Uint32>> pixels_;  // of copies, read back
  std::size_t bytes_ = 0;
  unsigned frame_ = 0;
};

// Every state of every picture's pixels has a number of its own, never given twice: a frame that draws
// the same numbers draws the same pixels, whatever memory the pictures have come to live in.
std::uint64_t nextPixelsVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// What the device's textures share with it: the triangles waiting to be drawn, the scaled copies, and
// what a picture that is about to change or go must have drawn first.
struct Pending {
  Batch batch;
  ScaledCopies copies;
  std::function<void(SDL_Texture*)> changing;
};

// A frame held back until it is known whether it differs from the one drawn before it: what it draws,
// in order, with each picture by the version of its pixels.
struct HeldFrame {
  enum class Kind : std::uint8_t { Clear, Draw, PushClip, PopClip };
  struct Command {
    Kind kind = Kind::Clear;
    BlendMode blend = BlendMode::Normal;
    Color4B colour{};
    int x = 0, y = 0, w = 0, h = 0;  // a clip
    DeviceTexture* texture = nullptr;
    SDL_Texture* sdl = nullptr;
    std::uint64_t version = 0;  // of the picture's pixels; 0 without a picture
    std::size_t vertices = 0, indices = 0;
    bool operator==(const Command& o) const {
      return kind == o.kind && blend == o.blend && colour == o.colour && x == o.x && y == o.y && w == o.w &&
             h == o.h && version == o.version && vertices == o.vertices && indices == o.indices;
    }
  };
  std::vector<Command> commands;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  int frameW = 0, frameH = 0, outputW = 0, outputH = 0;

  void clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
  }
  bool uses(SDL_Texture* t) const {
    return std::any_of(commands.begin(), commands.end(), [t](const Command& c) { return c.sdl == t; });
  }
  bool sameAs(const HeldFrame& o) const {
    return frameW == o.frameW && frameH == o.frameH && outputW == o.outputW && outputH == o.outputH &&
           commands == o.commands && indices == o.indices && vertices.size() == o.vertices.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0;
  }
};

class SdlTexture : public DeviceTexture {
 public:
  SdlTexture(SDL_Texture* t, int w, int h, bool target, std::weak_ptr<Pending> pending)
      : texture_(t), w_(w), h_(h), target_(target), pending_(std::move(pending)) {}
  ~SdlTexture() override {
    letGo();
    SDL_DestroyTexture(texture_);
  }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void setNearestFilter(bool nearest) override {
    letGo();
    nearest_ = nearest;
    SDL_SetTextureScaleMode(texture_, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  void update(std::span<const std::uint32_t> rgba) override {
    letGo();
    if (rgba.size() >= static_cast<std::size_t>(w_) * h_)
      SDL_UpdateTexture(texture_, nullptr, rgba.data(), w_ * 4);
  }
  SDL_Texture* get() const { return texture_; }
  std::uint64_t version() const { return version_; }
  // Its pixels are about to be drawn over, as a render target's are.
  void drawnInto() { letGo(); }
  // Whether a scaled copy shows it as drawing it scaled would: a picture that a render target's drawing
  // changes, or one scaled without smoothing, is scaled at each draw.
  bool keepsScaledCopies() const { return !target_ && !nearest_; }

 private:
  // Triangles queued with this picture are drawn, and its scaled copies dropped, before it changes or goes.
  // A frame held back that shows it is drawn first, as it looks now.
  void letGo() {
    version_ = nextPixelsVersion();
    auto pending = pending_.lock();
    if (!pending) return;
    if (pending->changing) pending->changing(texture_);
    if (pending->batch.texture == texture_) pending->batch.flush();
    pending->copies.forget(texture_);
  }
  SDL_Texture* texture_;
  std::uint64_t version_ = nextPixelsVersion();
  int w_, h_;
  bool target_, nearest_ = false;
  std::weak_ptr<Pending> pending_;
};

struct Clip {
  int x, y, w, h;
};

}  // namespace

struct Device::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Window* window = nullptr;    // for a window
  SDL_Surface* surface = nullptr;  // offscreen
  // The frame the app draws, in its own pixels; 0 until set, when it is the output's size. When the
  // output has another size (a window scaled to fit the screen or resized by hand), the frame is drawn
  // into the canvas and scaled into the output once, at present, keeping its proportions.
  int frameW = 0, frameH = 0;
  SDL_Texture* canvas = nullptr;
  std::vector<Clip> clips;
  SDL_Texture* target = nullptr;  // a render texture drawn into; null: the frame
  // The targets drawn into before, and their clips: a picture has its own pixels, which the frame's
  // clips (the design area, a scroll view) do not describe.
  std::vector<std::pair<SDL_Texture*, std::vector<Clip>>> targets;
  std::shared_ptr<Pending> pending = std::make_shared<Pending>();
  Batch* batch = &pending->batch;
  bool software = false;  // SDL's own software renderer, which scales by copying
  // Pictures of one colour, without an alpha channel, as large as the frame: see-through rectangles of
  // those colours are blended from them. The few last used are kept.
  struct Veil {
    SDL_Texture* texture;
    Color4B colour;
    int w, h;
  };
  std::vector<Veil> veils;
  static constexpr std::size_t kVeilsKept = 3;
  // Where large pictures that turn from frame to frame are turned (see turnLarge).
  SDL_Texture* turning = nullptr;
  int turningW = 0, turningH = 0;
  // The frame being held back, and the one drawn last, which the output shows once presented.
  HeldFrame held, shown;
  bool holding = false;     // between beginFrame() and endFrame(), until spilled
  bool inFrame = false;     // between beginFrame() and endFrame()
  bool shownKnown = false;  // `shown` is what the frame holds

  SDL_Texture* veil(Color4B c) {
    int w = frameW, h = frameH;
    if (w <= 0 || h <= 0) outputSize(w, h);
    for (auto it = veils.begin(); it != veils.end(); ++it)
      if (it->colour.r == c.r && it->colour.g == c.g && it->colour.b == c.b && it->w == w && it->h == h) {
        std::rotate(veils.begin(), it, it + 1);  // the last used first
        return veils.front().texture;
      }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    std::vector<Uint32> pixels(std::size_t(w) * h, SDL_MapRGB(format, c.r, c.g, c.b));
    SDL_FreeFormat(format);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    veils.insert(veils.begin(), Veil{texture, c, w, h});
    while (veils.size() > kVeilsKept) {
      SDL_DestroyTexture(veils.back().texture);
      veils.pop_back();
    }
    return texture;
  }

  // A picture about to change or go that the held frame shows: the frame is drawn as it stands first.
  void watchPictures(Device* owner) {
    pending->changing = [this, owner](SDL_Texture* t) {
      if (holding && held.uses(t)) owner->spillHeldFrame();
    };
  }

  void outputSize(int& w, int& h) const {
    if (surface) {
      w = surface->w, h = surface->h;
    } else if (window) {
      SDL_GetWindowSizeInPixels(window, &w, &h);
    } else {
      w = h = 0;
    }
  }
  // Where the frame shows in the output: as large as fits, centred, the rest black.
  SDL_Rect frameBox() const {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    if (frameW <= 0 || frameH <= 0) return {0, 0, ow, oh};
    double scale = std::min(double(ow) / frameW, double(oh) / frameH);
    int w = std::max(1, int(std::lround(frameW * scale))), h = std::max(1, int(std::lround(frameH * scale)));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
  }
  // Makes or drops the canvas as the frame and output sizes ask.
  void fitCanvas() {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    bool wanted = frameW > 0 && frameH > 0 && (ow != frameW || oh != frameH);
    int cw = 0, ch = 0;
    if (canvas) SDL_QueryTexture(canvas, nullptr, nullptr, &cw, &ch);
    if (wanted == (canvas != nullptr) && (!wanted || (cw == frameW && ch == frameH))) return;
    batch->flush();
    if (canvas) SDL_DestroyTexture(canvas);
    canvas = nullptr;
    if (wanted) {
      Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_ARGB8888);
      if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
      canvas = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, frameW, frameH);
      if (!canvas) log("a frame of {}x{} could not be made: {}", frameW, frameH, SDL_GetError());
      if (canvas) {
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
      }
    }
    if (!target) SDL_SetRenderTarget(renderer, canvas);
  }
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
  // Graphics hardware shows each frame at the display's refresh, and the window's loop follows it.
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  // Someone who names a renderer (SDL_RENDER_DRIVER) gets it as it is.
  if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && glDrawsOnTheProcessor(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (!r) {
    // The software renderer's picture goes to the window as it is, through the display's shared memory.
    // By default SDL would show it through a texture of a GL of its own, which here draws on the
    // processor too: a second copy of every frame on a dozen threads, as much again as drawing it.
    // Someone who sets SDL_FRAMEBUFFER_ACCELERATION keeps their choice.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) return nullptr;
  std::unique_ptr<Device> d(new Device());
  d->impl_ = std::make_unique<Impl>();
  d->impl_->renderer = r;
  d->impl_->window = window;
  d->impl_->batch->renderer = r;
  d->impl_->software = d->rendererName() == "software";
  d->impl_->watchPictures(d.get());
  return d;
}

bool Device::waitsForTheDisplay() const {
  // The software renderer says it has vsync, but its picture is handed to the window without waiting.
  SDL_RendererInfo info{};
  return impl_->window && !impl_->software && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

std::string Device::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

std::unique_ptr<Device> Device::offscreen(int width, int height) {
  std::unique_ptr<Device> d(new Device());
  d->impl_ = std::make_unique<Impl>();
  auto& i = *d->impl_;
  i.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  i.renderer = i.surface ? SDL_CreateSoftwareRenderer(i.surface) : nullptr;
  if (!i.renderer) return nullptr;
  i.batch->renderer = i.renderer;
  i.software = true;
  i.watchPictures(d.get());
  return d;
}

Device::~Device() {
  impl_->pending->changing = nullptr;
  impl_->batch->flush();
  impl_->batch->renderer = nullptr;
  impl_->pending->copies.clear();
  for (auto& veil : impl_->veils) SDL_DestroyTexture(veil.texture);
  if (impl_->turning) SDL_DestroyTexture(impl_->turning);
  if (impl_->canvas) SDL_DestroyTexture(impl_->canvas);
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

int Device::width() const {
  int w = 0, h = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, &w, &h);
  else if (impl_->frameW > 0)
    w = impl_->frameW;
  else
    impl_->outputSize(w, h);
  return w;
}

int Device::height() const {
  int w = 0, h = 0;
  if (impl_->target)
    SDL_QueryTexture(impl_->target, nullptr, nullptr, &w, &h);
  else if (impl_->frameH > 0)
    h = impl_->frameH;
  else
    impl_->outputSize(w, h);
  return h;
}

void Device::setFrameSize(int width, int height) {
  if (width == impl_->frameW && height == impl_->frameH) return;
  impl_->frameW = width;
  impl_->frameH = height;
  impl_->fitCanvas();
  applyClip();
}

Vec2 Device::windowToFrame(Vec2 point) const {
  int ow = 0, oh = 0;
  impl_->outputSize(ow, oh);
  if (impl_->window) {  // window points are not pixels on a screen that doubles them
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (ww > 0 && wh > 0) point = {point.x * ow / ww, point.y * oh / wh};
  }
  SDL_Rect box = impl_->frameBox();
  float fw = static_cast<float>(impl_->frameW > 0 ? impl_->frameW : ow);
  float fh = static_cast<float>(impl_->frameH > 0 ? impl_->frameH : oh);
  if (box.w <= 0 || box.h <= 0) return point;
  return {(point.x - box.x) * fw / box.w, (point.y - box.y) * fh / box.h};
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
  return std::make_unique<SdlTexture>(t, image.width, image.height, renderTarget, impl_->pending);
}

void Device::beginTarget(DeviceTexture* target) {
  if (target) static_cast<SdlTexture*>(target)->drawnInto();
  impl_->batch->flush();
  impl_->targets.emplace_back(impl_->target, std::move(impl_->clips));
  impl_->clips.clear();
  impl_->target = target ? static_cast<SdlTexture*>(target)->get() : nullptr;
  SDL_SetRenderTarget(impl_->renderer, impl_->target ? impl_->target : impl_->canvas);
  applyClip();
}

void Device::endTarget() {
  if (impl_->targets.empty()) return;
  impl_->batch->flush();
  impl_->target = impl_->targets.back().first;
  impl_->clips = std::move(impl_->targets.back().second);
  impl_->targets.pop_back();
  SDL_SetRenderTarget(impl_->renderer, impl_->target ? impl_->target : impl_->canvas);
  applyClip();
}

void Device::beginFrame() {
  auto& i = *impl_;
  if (i.inFrame) endFrame();
  i.inFrame = i.holding = true;
  i.held.clear();
  i.held.frameW = i.frameW, i.held.frameH = i.frameH;
  i.outputSize(i.held.outputW, i.held.outputH);
}

bool Device::endFrame() {
  auto& i = *impl_;
  if (!i.inFrame) return false;
  i.inFrame = false;
  if (!i.holding) {  // drawn already, as it came
    i.shownKnown = false;
    return true;
  }
  if (i.shownKnown && i.held.sameAs(i.shown)) {
    i.holding = false;
    return false;
  }
  spillHeldFrame();
  i.shownKnown = true;
  std::swap(i.held, i.shown);
  return true;
}

void Device::forgetShownFrame() {
  impl_->shownKnown = false;
}

void Device::spillHeldFrame() {
  auto& i = *impl_;
  if (!i.holding) return;
  i.holding = false;
  // Drawn as they would have been, but for the pictures' targets: those were drawn in at once.
  std::size_t vertex = 0, index = 0;
  for (const auto& c : i.held.commands) {
    switch (c.kind) {
      case HeldFrame::Kind::Clear:
        clearNow(c.colour);
        break;
      case HeldFrame::Kind::Draw:
        drawNow(c.texture, std::span(i.held.vertices).subspan(vertex, c.vertices),
                std::span(i.held.indices).subspan(index, c.indices), c.blend);
        vertex += c.vertices;
        index += c.indices;
        break;
      case HeldFrame::Kind::PushClip:
        pushClipNow(c.x, c.y, c.w, c.h);
        break;
      case HeldFrame::Kind::PopClip:
        popClipNow();
        break;
    }
  }
}

void Device::clear(Color4B c) {
  auto& i = *impl_;
  if (i.target) return clearNow(c);
  if (!i.holding) {
    if (!i.inFrame) i.shownKnown = false;  // drawn on outside a frame
    return clearNow(c);
  }
  HeldFrame::Command command;
  command.kind = HeldFrame::Kind::Clear;
  command.colour = c;
  i.held.commands.push_back(command);
}

void Device::clearNow(Color4B c) {
  impl_->batch->flush();
  if (!impl_->target) impl_->pending->copies.nextFrame();  // the frame begins again
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(impl_->renderer);
  applyClip();
}

namespace {

// A textured quad that is a rectangle on screen (turned or mirrored, not skewed) and shows an upright
// rectangle of its texture goes through SDL's blitter, which is exact and quick for pictures of any size.
struct Blit {
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
  Color4B colour;
};

std::optional<Blit> asBlit(int tw, int th, std::span<const Vertex> v, std::span<const int> idx) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), kQuad)) return std::nullopt;
  for (int i = 1; i < 4; ++i)
    if (!(v[i].color == v[0].color)) return std::nullopt;
  const Vec2 &uv0 = v[0].uv, &uv1 = v[1].uv, &uv2 = v[2].uv, &uv3 = v[3].uv;
  if (uv0.y != uv1.y || uv3.y != uv2.y || uv0.x != uv3.x || uv1.x != uv2.x)
    return std::nullopt;  // turned in the sheet
  Vec2 u = v[1].position - v[0].position, w = v[3].position - v[0].position;
  float lu = u.length(), lw = w.length();
  if (lu < 1e-3f || lw < 1e-3f) return Blit{{0, 0, 0, 0}, {0, 0, 0, 0}, 0, SDL_FLIP_NONE, {}};  // nothing
  if (std::abs(u.x * w.x + u.y * w.y) > 1e-3f * lu * lw) return std::nullopt;                   // skewed
  // A small picture turned by another angle (a piece of confetti) costs the blitter a turned copy for
  // each draw, many times the cost of setting its two triangles; a large one keeps the blitter's smooth
  // edges, which triangles set without smoothing would lose.
  constexpr float kSmallTurned = 64;  // pixels a side
  if (std::min(std::abs(u.x), std::abs(u.y)) > 1e-3f * lu && std::max(lu, lw) <= kSmallTurned)
    return std::nullopt;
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
  // Upright or a right angle, as nearly as the sprite's own sums come to one, is exactly that: the
  // renderer turns a copy of the picture for any other angle, however small.
  if (double right = std::round(angle / 90) * 90; std::abs(angle - right) < 1e-3) angle = right;
  int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  return Blit{src, dst, angle, static_cast<SDL_RendererFlip>(flip), v[0].color};
}

// An untextured quad of one colour that is an upright rectangle on screen: the pixels whose centres it
// covers, as its triangles would set them.
std::optional<SDL_Rect> asBox(std::span<const Vertex> v, std::span<const int> idx) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), kQuad)) return std::nullopt;
  for (int i = 1; i < 4; ++i)
    if (!(v[i].color == v[0].color)) return std::nullopt;
  const Vec2 &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[3].position;
  bool across = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;  // 0-1 runs along x
  bool down = a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y;    // 0-1 runs along y
  if ((!across && !down) || !std::isfinite(a.x + a.y + c.x + c.y)) return std::nullopt;
  float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x), y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
  // Far outside any target: whole pixels of int range.
  constexpr float kFar = 1 << 24;
  x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
  y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
  int l = int(std::ceil(x0 - 0.5f)), r = int(std::ceil(x1 - 0.5f));
  int t = int(std::ceil(y0 - 0.5f)), bt = int(std::ceil(y1 - 0.5f));
  return SDL_Rect{l, t, r - l, bt - t};
}

// Pixels of `out` (rw x rh, ARGB8888, `pitch` pixels a row), standing at (rx, ry) of the target, of a
// w x h picture (ARGB8888) turned clockwise by `angle` degrees about its centre, which stands at
// (cx, cy), and mirrored first as `flip` says: each pixel is read back through the turn and mixed from
// its four nearest, as the renderer's smooth turn does, so the picture's edges stay smooth.
void turnInto(const std::vector<Uint32>& picture, int w, int h, double angle, int flip, double cx, double cy,
              Uint32* out, int pitch, int rx, int ry, int rw, int rh) {
  const double a = angle * 3.14159265358979 / 180;
  const float c = float(std::cos(a)), s = float(std::sin(a));
  const bool flipH = flip & SDL_FLIP_HORIZONTAL, flipV = flip & SDL_FLIP_VERTICAL;
  const Uint32* px = picture.data();
  auto at = [&](int x, int y) -> Uint32 {
    return x < 0 || y < 0 || x >= w || y >= h ? 0u : px[std::size_t(y) * w + x];
  };
  // Two channels at a time, each in 16 bits of its own: weights in 256ths.
  auto lerp = [](Uint32 a, Uint32 b, Uint32 t) {
    Uint32 rb = ((a & 0xff00ff) * (256 - t) + (b & 0xff00ff) * t) >> 8 & 0xff00ff;
    Uint32 ag = ((a >> 8 & 0xff00ff) * (256 - t) + (b >> 8 & 0xff00ff) * t) >> 8 & 0xff00ff;
    return rb | ag << 8;
  };
  auto mix = [&](Uint32 p00, Uint32 p10, Uint32 p01, Uint32 p11, Uint32 wx, Uint32 wy) {
    return lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
  };
  // Narrows [from, to) to the pixels t at which p + t dp lies strictly between lo and hi.
  auto within = [](float p, float dp, float lo, float hi, int& from, int& to) {
    if (std::abs(dp) < 1e-7f) {
      if (p <= lo || p >= hi) from = to = 0;
      return;
    }
    float t0 = (lo - p) / dp, t1 = (hi - p) / dp;
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, int(std::floor(t0)) + 1);
    to = std::min(to, int(std::ceil(t1)));
  };
  for (int row = 0; row < rh; ++row) {
    Uint32* line = out + std::size_t(row) * pitch;
    float dy = float(ry + row + 0.5 - cy), dx = float(rx + 0.5 - cx);
    // Where the row's first pixel reads the picture (at pixel centres), and the step to the next.
    float u = c * dx + s * dy + w / 2.f - 0.5f, v = -s * dx + c * dy + h / 2.f - 0.5f;
    float du = c, dv = -s;
    if (flipH) u = w - 1 - u, du = -du;
    if (flipV) v = h - 1 - v, dv = -dv;
    // Only the pixels that read some of the picture are mixed; the rest of the row is clear.
    int from = 0, to = rw;
    within(u, du, -1, float(w), from, to);
    within(v, dv, -1, float(h), from, to);
    from = std::clamp(from, 0, rw);
    to = std::clamp(to, from, rw);
    std::fill(line, line + from, 0u);
    std::fill(line + to, line + rw, 0u);
    // Along the row in 16.16 fixed point.
    constexpr float kOne = 65536;
    std::int32_t fu = std::int32_t(std::lround((u + du * from) * kOne)),
                 fv = std::int32_t(std::lround((v + dv * from) * kOne));
    const std::int32_t dfu = std::int32_t(std::lround(du * kOne)), dfv = std::int32_t(std::lround(dv * kOne));
    for (int col = from; col < to; ++col, fu += dfu, fv += dfv) {
      int x0 = fu >> 16, y0 = fv >> 16;
      Uint32 wx = Uint32(fu >> 8 & 0xff), wy = Uint32(fv >> 8 & 0xff);
      if (unsigned(x0) < unsigned(w - 1) && unsigned(y0) < unsigned(h - 1)) {
        const Uint32* p = px + std::size_t(y0) * w + x0;
        Uint32 p00 = p[0], p10 = p[1], p01 = p[w], p11 = p[w + 1];
        // Flat colour, as most of a picture-book drawing is, needs no mixing.
        line[col] = p00 == p10 && p00 == p01 && p00 == p11 ? p00 : mix(p00, p10, p01, p11, wx, wy);
      } else {
        line[col] = mix(at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1), wx, wy);
      }
    }
  }
}

void draw(SDL_Renderer* r, SDL_Texture* t, const Blit& b) {
  if (b.dst.w <= 0 || b.dst.h <= 0) return;
  SDL_SetTextureColorMod(t, b.colour.r, b.colour.g, b.colour.b);
  SDL_SetTextureAlphaMod(t, b.colour.a);
  SDL_RenderCopyExF(r, t, &b.src, &b.dst, b.angle, nullptr, b.flip);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

// Where large pictures that turn from frame to frame are turned, and the frame they are drawn on.
struct Turning {
  SDL_Renderer* renderer;
  ScaledCopies& copies;
  SDL_Texture*& out;
  int& outW;
  int& outH;
  SDL_Rect frame;  // the target within its clip
};

// Draws a large picture turned by an angle that is no right one; false when it cannot.
bool turnLarge(Turning& at, SDL_Texture* t, const Blit& blit, int w, int h) {
  SDL_Texture* copy = at.copies.get(
      at.renderer, {t, blit.src.x, blit.src.y, blit.src.w, blit.src.h, w, h, {255, 255, 255, 255}});
  if (!copy) return false;
  const auto& picture = at.copies.pixelsOf(at.renderer, copy, w, h);
  // Where the turned picture can show: its turned bounds, within the clip and the frame.
  double a = blit.angle * 3.14159265358979 / 180, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
  double cx = blit.dst.x + blit.dst.w / 2, cy = blit.dst.y + blit.dst.h / 2;
  double ex = (c * w + s * h) / 2 + 1, ey = (s * w + c * h) / 2 + 1;
  SDL_Rect bounds{int(std::floor(cx - ex)), int(std::floor(cy - ey)), int(std::ceil(2 * ex)) + 1,
                  int(std::ceil(2 * ey)) + 1};
  SDL_Rect shows{};
  if (!SDL_IntersectRect(&bounds, &at.frame, &shows)) return true;  // nothing of it shows
  if (!at.out || at.outW < shows.w || at.outH < shows.h) {
    if (at.out) SDL_DestroyTexture(at.out);
    at.outW = std::max(shows.w, at.frame.x + at.frame.w);
    at.outH = std::max(shows.h, at.frame.y + at.frame.h);
    at.out = SDL_CreateTexture(at.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, at.outW,
                               at.outH);
    if (!at.out) return false;
  }
  SDL_Rect part{0, 0, shows.w, shows.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(at.out, &part, &pixels, &pitch) != 0) return false;
  turnInto(picture, w, h, blit.angle, int(blit.flip), cx, cy, static_cast<Uint32*>(pixels), pitch / 4,
           shows.x, shows.y, shows.w, shows.h);
  SDL_UnlockTexture(at.out);
  SDL_SetTextureBlendMode(at.out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(at.out, blit.colour.r, blit.colour.g, blit.colour.b);
  SDL_SetTextureAlphaMod(at.out, blit.colour.a);
  SDL_RenderCopy(at.renderer, at.out, &part, &shows);
  return true;
}

}  // namespace

namespace {
constexpr int kLargeVeil = 256 * 256;    // pixels
constexpr int kLargeTurned = 256 * 256;  // pixels
}  // namespace

void Device::drawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
  auto& i = *impl_;
  if (i.target) return drawNow(texture, vertices, indices, blend);
  if (!i.holding) {
    if (!i.inFrame) i.shownKnown = false;
    return drawNow(texture, vertices, indices, blend);
  }
  HeldFrame::Command command;
  command.kind = HeldFrame::Kind::Draw;
  command.blend = blend;
  if (auto* t = static_cast<SdlTexture*>(texture)) {
    command.texture = texture;
    command.sdl = t->get();
    command.version = t->version();
  }
  command.vertices = vertices.size();
  command.indices = indices.size();
  i.held.commands.push_back(command);
  i.held.vertices.insert(i.held.vertices.end(), vertices.begin(), vertices.end());
  i.held.indices.insert(i.held.indices.end(), indices.begin(), indices.end());
}

void Device::drawNow(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) {
  auto* sdlTexture = texture ? static_cast<SdlTexture*>(texture) : nullptr;
  SDL_Texture* t = sdlTexture ? sdlTexture->get() : nullptr;
  SDL_BlendMode mode = toSdl(blend);
  Batch& batch = *impl_->batch;
  if (t) {
    if (auto blit = asBlit(sdlTexture->width(), sdlTexture->height(), vertices, indices)) {
      batch.flush();
      // The software renderer sets a picture at whole pixels: the size it would scale to.
      int w = int(blit->dst.w), h = int(blit->dst.h);
      SDL_Rect on{int(blit->dst.x), int(blit->dst.y), w, h}, all{0, 0, width(), height()};
      SDL_Texture* copy = nullptr;
      bool tinted = !(blit->colour == Color4B{255, 255, 255, 255});
      // Nothing is scaled for a picture that falls outside the target.
      if (impl_->software && sdlTexture->keepsScaledCopies() && blit->angle == 0 &&
          blit->flip == SDL_FLIP_NONE && (w != blit->src.w || h != blit->src.h || tinted) && w > 0 && h > 0 &&
          SDL_HasIntersection(&on, &all)) {
        copy = impl_->pending->copies.get(
            impl_->renderer, {t, blit->src.x, blit->src.y, blit->src.w, blit->src.h, w, h, blit->colour});
        applyClip();  // making a copy drew into it
      }
      // A picture turned by another angle than a right one, blended as usual, from its turned copy.
      if (impl_->software && sdlTexture->keepsScaledCopies() && blit->angle != 0 &&
          std::fmod(blit->angle, 90) != 0 && mode == SDL_BLENDMODE_BLEND && w > 0 && h > 0) {
        int reach = int(std::ceil(std::hypot(blit->dst.w, blit->dst.h) / 2)) + 2;
        int cx = on.x + w / 2, cy = on.y + h / 2;
        SDL_Rect around{cx - reach, cy - reach, 2 * reach, 2 * reach};
        bool whole = blit->src.x == 0 && blit->src.y == 0 && blit->src.w == sdlTexture->width() &&
                     blit->src.h == sdlTexture->height() && w == blit->src.w && h == blit->src.h;
        ScaledCopies::Turned turned;
        if (SDL_HasIntersection(&around, &all)) {
          turned = impl_->pending->copies.turned(impl_->renderer,
                                                 {t,
                                                  blit->src.x,
                                                  blit->src.y,
                                                  blit->src.w,
                                                  blit->src.h,
                                                  w,
                                                  h,
                                                  {255, 255, 255, 255},
                                                  blit->angle,
                                                  int(blit->flip),
                                                  blit->dst.w,
                                                  blit->dst.h},
                                                 whole);
          applyClip();
        }
        if (turned.copy) {
          int cw = 0, ch = 0;
          SDL_QueryTexture(turned.copy, nullptr, nullptr, &cw, &ch);
          SDL_SetTextureBlendMode(turned.copy, mode);
          SDL_SetTextureColorMod(turned.copy, blit->colour.r, blit->colour.g, blit->colour.b);
          SDL_SetTextureAlphaMod(turned.copy, blit->colour.a);
          SDL_Rect to{on.x - turned.x, on.y - turned.y, cw, ch};
          SDL_RenderCopy(impl_->renderer, turned.copy, nullptr, &to);
          return;
        }
        // A large picture that turns anew every frame (a clear screen's burst): the renderer would scale
        // it, turn the whole of it into a copy as large as its turned bounds, and blend that, most of it
        // beyond the frame. Here it is scaled once, and only the pixels that show are turned.
        if (!impl_->target && w * h >= kLargeTurned && SDL_HasIntersection(&around, &all)) {
          SDL_Rect frame = all;
          if (!impl_->clips.empty()) {
            const Clip& c = impl_->clips.back();
            SDL_Rect clip{c.x, c.y, c.w, c.h};
            if (!SDL_IntersectRect(&all, &clip, &frame)) frame = {0, 0, 0, 0};
          }
          Turning at{impl_->renderer, impl_->pending->copies, impl_->turning,
                     impl_->turningW, impl_->turningH,        frame};
          // At whole pixels as near as the turned corners say: their sums wander by a hair from one
          // angle to the next, and a copy is made for each size.
          int sw = int(std::lround(blit->dst.w)), sh = int(std::lround(blit->dst.h));
          bool drawn = frame.w > 0 && frame.h > 0 ? turnLarge(at, t, *blit, sw, sh) : true;
          applyClip();  // making the copy and reading it back drew into it
          if (drawn) return;
        }
      }
      if (copy) {
        blit->colour = {255, 255, 255, 255};  // the copy is tinted already
        SDL_SetTextureBlendMode(copy, mode);
        blit->src = {0, 0, int(blit->dst.w), int(blit->dst.h)};
        blit->dst = {std::trunc(blit->dst.x), std::trunc(blit->dst.y), std::trunc(blit->dst.w),
                     std::trunc(blit->dst.h)};
        draw(impl_->renderer, copy, *blit);
        return;
      }
      SDL_SetTextureBlendMode(t, mode);
      draw(impl_->renderer, t, *blit);
      return;
    }
  }
  if (!t && mode != SDL_BLENDMODE_MOD) {
    if (auto box = asBox(vertices, indices)) {
      // A plain coloured rectangle (a coloured layer, a box) is filled as one: an opaque one at the speed
      // of clearing memory, where its two triangles are set pixel by pixel.
      batch.flush();
      Color4B c = vertices[0].color;
      if (impl_->software && !impl_->target && mode == SDL_BLENDMODE_BLEND && c.a > 0 && c.a < 255) {
        // A large see-through one (the veil under a dialog) the renderer fills at a fifth of the speed
        // it blends an opaque picture with one opacity: it is blended from a picture of its colour.
        SDL_Rect all{0, 0, width(), height()}, part{};
        if (!SDL_IntersectRect(&*box, &all, &part)) return;
        if (part.w * part.h >= kLargeVeil) {
          if (SDL_Texture* veil = impl_->veil(c)) {
            SDL_SetTextureAlphaMod(veil, c.a);
            SDL_Rect from{0, 0, part.w, part.h};
            SDL_RenderCopy(impl_->renderer, veil, &from, &part);
            return;
          }
        }
      }
      // An opaque colour blended is that colour: set, not blended pixel by pixel.
      if (mode == SDL_BLENDMODE_BLEND && c.a == 255) mode = SDL_BLENDMODE_NONE;
      SDL_SetRenderDrawBlendMode(impl_->renderer, mode);
      SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
      if (box->w > 0 && box->h > 0) SDL_RenderFillRect(impl_->renderer, &*box);
      return;
    }
  }
  if (!batch.takes(t, mode)) batch.flush();
  batch.texture = t;
  batch.blend = mode;
  int base = static_cast<int>(batch.vertices.size());
  for (const Vertex& s : vertices)
    // Coordinates outside the picture would be read outside its memory by the software rasterizer.
    batch.vertices.push_back({{s.position.x, s.position.y},
                              {s.color.r, s.color.g, s.color.b, s.color.a},
                              {std::clamp(s.uv.x, 0.f, 1.f), std::clamp(s.uv.y, 0.f, 1.f)}});
  for (int i : indices) batch.indices.push_back(base + i);
}

void Device::pushClip(int x, int y, int w, int h) {
  auto& i = *impl_;
  if (!i.holding || i.target) return pushClipNow(x, y, w, h);
  HeldFrame::Command command;
  command.kind = HeldFrame::Kind::PushClip;
  command.x = x, command.y = y, command.w = w, command.h = h;
  i.held.commands.push_back(command);
}

void Device::pushClipNow(int x, int y, int w, int h) {
  impl_->batch->flush();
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
  auto& i = *impl_;
  if (!i.holding || i.target) return popClipNow();
  HeldFrame::Command command;
  command.kind = HeldFrame::Kind::PopClip;
  i.held.commands.push_back(command);
}

void Device::popClipNow() {
  impl_->batch->flush();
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
  if (!impl_->target) spillHeldFrame();
  impl_->batch->flush();
  Image img;
  img.width = width();
  img.height = height();
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  applyClip();
  return img;
}

void Device::present() {
  auto& i = *impl_;
  spillHeldFrame();
  i.batch->flush();
  if (i.canvas && !i.target) {
    // The one scaled copy of the frame a frame, into the output's black bars.
    SDL_SetRenderTarget(i.renderer, nullptr);
    SDL_RenderSetClipRect(i.renderer, nullptr);
    SDL_SetRenderDrawColor(i.renderer, 0, 0, 0, 255);
    SDL_RenderClear(i.renderer);
    SDL_Rect box = i.frameBox();
    SDL_RenderCopy(i.renderer, i.canvas, nullptr, &box);
  }
  SDL_RenderPresent(i.renderer);
  // The window may have been resized since: the next frame fits it.
  i.fitCanvas();
  if (!i.target) SDL_SetRenderTarget(i.renderer, i.canvas);
  applyClip();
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
