// The drawing device behind the scene graph. The SDL back end implements it for a window and for a
// software surface, so a headless screenshot is drawn by the same code as the window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

enum class BlendMode { Normal, Additive, Multiply, Replace };

struct Vertex {
  Vec2 position;  // pixels of the current target, origin top left
  Color4B color;
  Vec2 uv;
};

// A picture in device memory, owned by the device; sizes in pixels.
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void setNearestFilter(bool nearest) = 0;
  virtual void update(std::span<const std::uint32_t> rgba) = 0;  // whole picture, RGBA8888 in memory order
};

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom, straight alpha
  std::uint8_t alphaAt(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual int width() const = 0;  // of the window or surface, in pixels
  virtual int height() const = 0;

  virtual std::unique_ptr<DeviceTexture> createTexture(const Image& image, bool renderTarget = false) = 0;

  // Drawing goes to the screen, or to a render-target texture between begin and end.
  virtual void beginTarget(DeviceTexture* target) = 0;
  virtual void endTarget() = 0;
  virtual void clear(Color4B colour) = 0;
  virtual void drawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;
  // Clip rectangles nest; each one is intersected with the one outside it. Pixels, origin top left.
  virtual void pushClip(int x, int y, int w, int h) = 0;
  virtual void popClip() = 0;
  virtual Image readPixels() = 0;  // of the current target
  virtual void present() = 0;
};

}  // namespace engine
