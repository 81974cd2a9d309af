#pragma once
// The two front ends that draw: a desktop window (GLFW) and an offscreen picture (EGL, no display).
// Both add a render::Renderer to the engine for their lifetime and take it away before their GL
// context goes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Image.hpp"

namespace engine {

class Engine;

struct WindowOptions {
  int width = 450;  // screen units; portrait by default
  int height = 800;
  std::string title = "Missile Base";
  bool vsync = true;
  std::int64_t frames = 0;      // 0: until the window closes
  float fixedFrameTime = 0.0f;  // above 0: every frame advances the game this much, whatever the clock says
  bool showStats = false;
  // The share of the screen's width and height the world is drawn at; 0: picked from the frame
  // times (RenderScaleController), so that a slow machine keeps its frame rate.
  float renderScale = 0.0f;
  // Asked after each frame: false ends the run (a bot that reached its goal).
  std::function<bool()> keepPlaying;
  // Called once the renderer exists (register textures, overlays).
  std::function<void(Engine&)> onGraphicsReady;
  // Called once when the run ends (window closed, frames ran out), with the frames run, while the
  // engine and its renderer still exist: saving, the last log line.
  std::function<void(std::int64_t frames)> onFinished;
};

// Whether a window can be opened here (an X display answers; a page always has its canvas).
bool WindowAvailable();
// Opens the window and plays until it is closed (or the frames ran out). Pointer, touch, mouse and
// keys go into the engine's Input module (added when missing); iconifying or hiding the page
// reports to AppVisibility. False when no window could be opened.
// The desktop returns when the run has ended. The browser runs the frames from its own loop, so
// there RunWindow returns as soon as the game is running: the engine must outlive the run, and
// what follows it belongs in onFinished.
bool RunWindow(Engine& engine, const WindowOptions& options);

struct PictureOptions {
  int width = 540;
  int height = 960;
  std::int64_t frames = 1;  // frames run; the last one is drawn
  float frameTime = 1.0f / 60.0f;
  bool showStats = false;
  float renderScale = 1.0f;  // the share of the picture's width and height the world is drawn at
  // Above 0: after this frame the renderer is built again, as after a lost context.
  std::int64_t rebuildRendererAfterFrame = 0;
  std::function<void(Engine&)> onGraphicsReady;
};

// Runs the frames headless and gives the last one's picture; nothing (with a log line) when there
// is no offscreen OpenGL ES here.
std::optional<render::Image> RenderPicture(Engine& engine, const PictureOptions& options);
// Runs the frames headless and writes the last one as a PNG. False (with a log line) when there is
// no offscreen OpenGL ES or the file cannot be written.
bool RunToPicture(Engine& engine, const PictureOptions& options, const std::string& path);

}  // namespace engine
