// The SDL back end of the graphics device: a window's renderer, or a software surface for headless runs.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class Device : public GraphicsDevice {
 public:
  // Draws into a window; null when SDL cannot make a renderer for it.
  static std::unique_ptr<Device> forWindow(SDL_Window* window);
  // Draws into memory; the same drawing code as a window.
  static std::unique_ptr<Device> offscreen(int width, int height);
  ~Device() override;

  int width() const override;
  int height() const override;
  std::unique_ptr<DeviceTexture> createTexture(const Image& image, bool renderTarget) override;
  void beginTarget(DeviceTexture* target) override;
  void endTarget() override;
  void clear(Color4B colour) override;
  void drawTriangles(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void pushClip(int x, int y, int w, int h) override;
  void popClip() override;
  Image readPixels() override;
  void present() override;
  // The size of the frame the app draws, in its own pixels, whatever the window's or surface's size:
  // width(), height(), clips and reading back are all in the frame. When the output is of another size
  // the frame is scaled into it at present, as large as fits, centred, with black bars.
  void setFrameSize(int width, int height);
  // A point of the window (a mouse position) in pixels of the frame; outside it in the black bars.
  Vec2 windowToFrame(Vec2 point) const;
  // SDL's name of the renderer that draws: "software", "opengl", ...
  std::string rendererName() const;
  // Whether present() waits for the display's next refresh (graphics hardware with vsync).
  bool waitsForTheDisplay() const;

  // A frame that would come out as the one shown last is not drawn. Between beginFrame() and endFrame()
  // what is drawn on the frame is held back and summed up: the triangles, each picture by the version of
  // its pixels, colours, blends and clips, and the frame's and the output's sizes. endFrame() draws what
  // it held only when that differs from the frame drawn last, and says whether it did; then the frame
  // wants presenting. Drawing into pictures is done at once, as ever.
  void beginFrame();
  bool endFrame();
  // What the output shows was lost or is no longer known (a window exposed, resized, drawn on outside a
  // frame): the next frame is drawn whatever it holds.
  void forgetShownFrame();

 private:
  Device() = default;
  void applyClip();
  // The drawing itself, held back or not.
  void clearNow(Color4B colour);
  void drawNow(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
               BlendMode blend);
  void pushClipNow(int x, int y, int w, int h);
  void popClipNow();
  // Draws what a frame has held back so far and lets the rest of it through as it comes.
  void spillHeldFrame();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Starts SDL's video (and the events that go with it) once; false with the reason when there is no display.
bool initVideo(std::string* error);

}  // namespace engine::sdl
