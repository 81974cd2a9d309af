/*
 * Opens a GLFW window with an OpenGL ES 3 context and runs the engine in it until the window
 * closes, the frame limit is reached or keepPlaying returns false. GLFW callbacks find their
 * targets through a WindowState stored as the window's user pointer, and turn window events into
 * pointer, key, visibility and size updates. Each pass polls those events first, so the frame that
 * follows sees them. The measured time between passes also drives the scale the world is drawn at.
 * Teardown goes from the renderer to the window to GLFW, since each needs the next one to still
 * exist.
 */
#include <chrono>
#include <cstdlib>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerFeed.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/platform/DriverMemory.hpp"
#include "engine/platform/FrontEnd.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/RenderScale.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// The pointers are borrowed; only the pointer feed lives in here.
struct WindowState {
  Engine* engine;
  Input* input;
  AppVisibility* visibility;
  render::Renderer* renderer;
  PointerFeed feed;
};

WindowState& StateOf(GLFWwindow* window) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(window)); }

// Writes key only when it returns true, so callers may pass an uninitialised one but must not read
// it after false.
bool MapKey(int glfwKey, Key& key) {
  struct Pair {
    int glfw;
    Key key;
  };
  static const Pair kKeys[] = {
      {GLFW_KEY_W, Key::W},         {GLFW_KEY_A, Key::A},           {GLFW_KEY_S, Key::S},
      {GLFW_KEY_D, Key::D},         {GLFW_KEY_UP, Key::Up},         {GLFW_KEY_DOWN, Key::Down},
      {GLFW_KEY_LEFT, Key::Left},   {GLFW_KEY_RIGHT, Key::Right},   {GLFW_KEY_SPACE, Key::Space},
      {GLFW_KEY_ENTER, Key::Enter}, {GLFW_KEY_ESCAPE, Key::Escape}, {GLFW_KEY_TAB, Key::Tab},
      {GLFW_KEY_F1, Key::F1},       {GLFW_KEY_F2, Key::F2},         {GLFW_KEY_F3, Key::F3},
      {GLFW_KEY_F5, Key::F5},
  };
  for (const Pair& pair : kKeys) {
    if (pair.glfw == glfwKey) {
      key = pair.key;
      return true;
    }
  }
  return false;
}

void UpdateSize(GLFWwindow* window) {
  WindowState& s = StateOf(window);
  int w = 0, h = 0, fw = 0, fh = 0;
  float sx = 1.0f, sy = 1.0f;
  glfwGetWindowSize(window, &w, &h);
  glfwGetFramebufferSize(window, &fw, &fh);
  glfwGetWindowContentScale(window, &sx, &sy);
  // A minimised window can report a framebuffer of zero; the screen then keeps its last usable
  // size.
  if (fw > 0 && fh > 0) {
    s.engine->screen().width = fw;
    s.engine->screen().height = fh;
  }
  s.engine->screen().dpiScale = sy > 0.0f ? sy : 1.0f;
  // The feed gets both sizes because GLFW reports the cursor in window coordinates, which can
  // differ from framebuffer pixels: a window 800 wide may have 1600 pixels across.
  s.feed.SetWindowSize(w, h, fw, fh);
}

void InstallCallbacks(GLFWwindow* window) {
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) { StateOf(w).feed.CursorMoved(x, y); });
  // The position comes from the cursor callback: asking for it here can give a newer one on X11.
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    if (button == GLFW_MOUSE_BUTTON_LEFT) StateOf(w).feed.LeftButton(action == GLFW_PRESS);
  });
  glfwSetKeyCallback(window, [](GLFWwindow* w, int glfwKey, int, int action, int) {
    // Holding a key down sends repeats; dropping them leaves one press and one release, so below
    // anything but GLFW_PRESS is a release.
    if (action == GLFW_REPEAT) return;
    WindowState& s = StateOf(w);
    // F3 switches the stats here and still reaches the game's input below, as it is in the key
    // table too.
    if (glfwKey == GLFW_KEY_F3 && action == GLFW_PRESS) s.renderer->showStats = !s.renderer->showStats;
    Key key;
    if (MapKey(glfwKey, key)) s.input->InjectKey(key, action == GLFW_PRESS);
  });
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
    WindowState& s = StateOf(w);
    s.renderer->active = !iconified;
    s.visibility->Report(!iconified);
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    // The button's release may go to another window once focus is lost, so a press under way is
    // cancelled here.
    if (!focused) StateOf(w).feed.Cancel();
  });
  glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) { UpdateSize(w); });
  glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int, int) { UpdateSize(w); });
}

}  // namespace

bool WindowAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

bool RunWindow(Engine& engine, const WindowOptions& options) {
  // GLFW allows this before glfwInit, so the reasons for a failed start are logged too.
  glfwSetErrorCallback([](int, const char* text) { Log::Warning(std::string("window: ") + text); });
  KeepDriverMemoryForReuse();
  if (!glfwInit()) return false;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (!window) {
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);

  const FrontEndModules modules = AttachFrontEnd(engine, options.showStats);
  render::Renderer& renderer = modules.renderer;
  // The callbacks use this local through the user pointer, so it has to be set before they are
  // installed and outlive the window, which is destroyed before this function returns.
  WindowState state{&engine, &modules.input, &modules.visibility, &renderer, PointerFeed(modules.input)};
  glfwSetWindowUserPointer(window, &state);
  InstallCallbacks(window);
  // The size callbacks report changes only, so the starting size is read by hand before
  // onGraphicsReady can need it.
  UpdateSize(window);
  if (options.onGraphicsReady) options.onGraphicsReady(engine);

  RenderScaleController worldScale =
      options.renderScale > 0.0f ? RenderScaleController::Fixed(options.renderScale) : RenderScaleController();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (std::int64_t frame = 0; !glfwWindowShouldClose(window) && (options.frames <= 0 || frame < options.frames);
       ++frame) {
    glfwPollEvents();
    const auto now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    // After a stall of 0.3 seconds the game moves on by only 0.1, while the scale controller below
    // still gets the full 0.3. A fixed frame time ignores the clock altogether.
    const float dt = options.fixedFrameTime > 0.0f ? options.fixedFrameTime : std::min(elapsed, 0.1f);
    // The first pass measures only the short gap since the clock was set up, not a frame, and
    // would make the machine look fast.
    if (frame > 0) worldScale.AddFrame(elapsed);
    renderer.worldScale = worldScale.scale();
    const auto begin = Clock::now();
    engine.Frame(dt);
    // A frame that drew nothing (its scene was only just built) keeps the previous picture.
    if (engine.IsSceneSetUp()) glfwSwapBuffers(window);
    // The whole frame, its drawing and the swap included; the stats show it on the next frame
    // with this frame's draw calls.
    renderer.SetFrameTime(std::chrono::duration<float>(Clock::now() - begin).count());
    // Asked after the swap, so the last frame played has already been presented.
    if (options.keepPlaying && !options.keepPlaying()) break;
  }

  // Runs while the renderer and the window still exist, and passes the engine's own frame count,
  // not this loop's counter.
  if (options.onFinished) options.onFinished(engine.time().frameCount);
  // GL objects go while their context still exists.
  engine.Remove<render::Renderer>();
  glfwDestroyWindow(window);
  glfwTerminate();
  return true;
}

}  // namespace engine
