// The browser's front end: the page's canvas with a WebGL 2 context, the browser's own frame loop,
// touch, mouse and keys from html5.h, and the page's visibility.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerFeed.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/platform/FrontEnd.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/Profile.hpp"
#include "engine/platform/RenderScale.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// The mouse is pointer 0; each finger is its touch identifier past it.
constexpr int kFirstTouchPointer = PointerFeed::kMousePointer + 1;
// A frame longer than this (the tab was in the background) advances the game no further.
constexpr float kLongestFrame = 0.1f;
// A slow machine draws the canvas at fewer pixels than the device has, but never at fewer than
// this many per CSS pixel: text and buttons keep their size either way, and stay crisp enough.
constexpr float kLeastCanvasRatio = 1.5f;

float DeviceRatio() { return static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio())); }

// Picked from the frame times: the world's share of the canvas, then the canvas's of the device's
// ratio; a fixed render scale is the world's share alone.
RenderScaleController PageScale(float renderScale) {
  if (renderScale > 0.0f) return RenderScaleController::Fixed(renderScale);
  RenderScaleController::Limits limits;
  limits.leastCanvas = std::min(1.0f, kLeastCanvasRatio / DeviceRatio());
  return RenderScaleController(limits);
}

struct PageRun {
  PageRun(Engine& e, Input& i, AppVisibility& v, render::Renderer& r, const WindowOptions& o)
      : engine(e),
        input(i),
        visibility(v),
        renderer(&r),
        feed(i),
        options(o),
        scale(PageScale(o.renderScale)) {}
  Engine& engine;
  Input& input;
  AppVisibility& visibility;
  render::Renderer* renderer;       // none while the WebGL context is lost
  RendererSwitches switchesWhileLost;  // what the next renderer takes over
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  PointerFeed feed;
  WindowOptions options;
  RenderScaleController scale;  // the world's share, then the canvas's (RenderScale.hpp)
  float canvasShare = 1.0f;     // of the device's pixel ratio
  std::set<int> touches;  // pointers of the fingers down
  double lastMs = 0.0;
  int cssWidth = 0, cssHeight = 0, pixelWidth = 0, pixelHeight = 0;
  std::int64_t frames = 0;
  bool firstFrameLogged = false;
  bool paused = false;  // back from hidden: no game time passes until the player taps
};

// The one run of this page: the browser calls back with it until the run ends.
std::unique_ptr<PageRun> gRun;

// The canvas's drawing buffer follows its size on the page at the device's pixel ratio (or the
// share of it the frame times left).
void UpdateSize(PageRun& run) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = static_cast<double>(DeviceRatio() * run.canvasShare);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  const int cssW = std::max(1, static_cast<int>(std::lround(cssWidth)));
  const int cssH = std::max(1, static_cast<int>(std::lround(cssHeight)));
  if (width == run.pixelWidth && height == run.pixelHeight && cssW == run.cssWidth && cssH == run.cssHeight) return;
  run.pixelWidth = width;
  run.pixelHeight = height;
  run.cssWidth = cssW;
  run.cssHeight = cssH;
  emscripten_set_canvas_element_size(kCanvas, width, height);
  run.engine.screen().width = width;
  run.engine.screen().height = height;
  run.engine.screen().dpiScale = static_cast<float>(ratio);
  run.feed.SetWindowSize(cssW, cssH, width, height);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const int id = kFirstTouchPointer + static_cast<int>(touch.identifier);
    const Vector2 at = run.feed.ToScreen(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        run.touches.insert(id);
        run.input.InjectPointerDown(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        run.input.InjectPointerMove(id, at);
        break;
      default:  // end or cancel
        run.touches.erase(id);
        run.input.InjectPointerUp(id, at);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
    run.feed.Cancel();
    return EM_FALSE;
  }
  run.feed.CursorMoved(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
  if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) run.feed.LeftButton(true);
  if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) run.feed.LeftButton(false);
  return EM_TRUE;
}

bool MapKey(const char* code, Key& key) {
  struct Pair {
    const char* code;
    Key key;
  };
  static const Pair kKeys[] = {
      {"KeyW", Key::W},      {"KeyA", Key::A},         {"KeyS", Key::S},         {"KeyD", Key::D},
      {"ArrowUp", Key::Up},  {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
      {"Space", Key::Space}, {"Enter", Key::Enter},    {"Escape", Key::Escape},  {"Tab", Key::Tab},
      {"F1", Key::F1},       {"F2", Key::F2},          {"F3", Key::F3},
  };
  for (const Pair& pair : kKeys) {
    if (std::strcmp(pair.code, code) == 0) {
      key = pair.key;
      return true;
    }
  }
  return false;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  Key key;
  if (!MapKey(event->code, key)) return EM_FALSE;
  if (event->repeat) return EM_TRUE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (key == Key::F3 && down && run.renderer) run.renderer->showStats = !run.renderer->showStats;
  run.input.InjectKey(key, down);
  return EM_TRUE;
}

// clang-format off: the body is JavaScript.
EM_JS(void, ShowPauseOnPage, (), { if (Module['showPause']) Module['showPause'](); });
// clang-format on

// Fingers and the mouse lift when the page is hidden, and the profile goes to the browser's
// storage: a phone may close a hidden tab without another word. Coming back, the game waits on
// the page's pause screen: the player may not be looking yet.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  const bool shown = !event->hidden;
  if (run.renderer) run.renderer->active = shown;
  run.switchesWhileLost.active = shown;
  if (shown && !run.paused) {
    run.paused = true;
    ShowPauseOnPage();
  }
  if (!shown) {
    run.feed.Cancel();
    for (int id : run.touches) run.input.InjectPointerUp(id, Vector2(0.0f));
    run.touches.clear();
  }
  run.visibility.Report(shown);
  if (!shown) PersistProfile();
  return EM_FALSE;
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  // The world is drawn into a picture of its own at the render scale; the canvas only takes that
  // and the overlay, which needs neither depth nor multisampling (a software WebGL pays for both
  // at every one of the phone's pixels).
  attributes.antialias = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context > 0) emscripten_webgl_make_context_current(context);
  return context;
}

void InstallCanvasCallbacks(PageRun& run);

// A phone takes the GPU from a page in the background, or the driver resets: the game plays on
// without drawing (its world lives on the CPU), and the page says it wants the context back.
EM_BOOL OnContextLost(int, const void*, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  Log::Warning("the page lost its WebGL context; the game goes on and draws again when it is back");
  run.switchesWhileLost = DropRenderer(run.engine);
  run.renderer = nullptr;
  return EM_TRUE;  // prevents the default: the browser may then restore the context
}

// The context is back with nothing in it: a fresh renderer builds every GPU object again.
EM_BOOL OnContextRestored(int, const void*, void* data) {
  auto& run = *static_cast<PageRun*>(data);
  // The old handle's tables name objects of the lost context; dropping it also drops the
  // canvas's event handlers, which are installed again below.
  emscripten_webgl_destroy_context(run.context);
  run.context = CreateContext();
  if (run.context <= 0) {
    Log::Error("the WebGL context came back but can't be used; reload the page to draw again");
    return EM_TRUE;
  }
  run.renderer = &AddRenderer(run.engine, run.switchesWhileLost);
  InstallCanvasCallbacks(run);
  if (run.options.onGraphicsReady) run.options.onGraphicsReady(run.engine);
  Log::Info("the WebGL context is back; everything is drawn again");
  return EM_TRUE;
}

void RemoveCallbacks() { emscripten_html5_remove_all_event_listeners(); }

void InstallCanvasCallbacks(PageRun& run) {
  emscripten_set_touchstart_callback(kCanvas, &run, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &run, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &run, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &run, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &run, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, &run, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, &run, EM_TRUE, OnMouse);
  emscripten_set_mouseleave_callback(kCanvas, &run, EM_TRUE, OnMouse);
  emscripten_set_webglcontextlost_callback(kCanvas, &run, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, &run, EM_TRUE, OnContextRestored);
}

void InstallCallbacks(PageRun& run) {
  InstallCanvasCallbacks(run);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &run, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &run, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(&run, EM_TRUE, OnVisibility);
}

// The end of the run: the browser's loop stops, the caller's closing work runs, and what it wrote
// is kept.
void Finish() {
  emscripten_cancel_main_loop();
  RemoveCallbacks();
  std::unique_ptr<PageRun> run = std::move(gRun);
  if (run->options.onFinished) run->options.onFinished(run->frames);
  PersistProfile();
}

// The canvas's share and the world's from the controller's scale. While a finger or the mouse
// is down the canvas keeps its size: what they hold (the joystick, the planet) is in its pixels.
void ApplyScale(PageRun& run) {
  if (run.touches.empty() && !run.feed.pressed()) run.canvasShare = run.scale.shares().canvas;
  if (run.renderer) run.renderer->worldScale = run.scale.WorldShareOf(run.canvasShare);
}

void Tick(void*) {
  PageRun& run = *gRun;
  try {
    const double now = emscripten_get_now();
    const float elapsed = static_cast<float>((now - run.lastMs) / 1000.0);
    run.lastMs = now;
    if (!run.paused && run.frames > 0) run.scale.AddFrame(elapsed);
    ApplyScale(run);
    UpdateSize(run);
    if (run.paused) return;
    const float dt = run.options.fixedFrameTime > 0.0f ? run.options.fixedFrameTime : std::min(elapsed, kLongestFrame);
    run.engine.Frame(dt);
    if (run.renderer) run.renderer->SetFrameTime(static_cast<float>((emscripten_get_now() - now) / 1000.0));
    ++run.frames;
    if (!run.firstFrameLogged) {
      run.firstFrameLogged = true;
      // The page's clock starts when the page opened.
      Log::Info("first frame drawn " + std::to_string(std::lround(emscripten_get_now())) + " ms after the page opened");
    }
  } catch (const std::exception& error) {
    Log::Error(std::string("fatal: ") + error.what());
    Finish();
    return;
  }
  const bool goalReached = run.options.keepPlaying && !run.options.keepPlaying();
  if (goalReached || (run.options.frames > 0 && run.frames >= run.options.frames)) Finish();
}

}  // namespace

// The page's pause screen was tapped: game time goes on from where it stopped.
extern "C" EMSCRIPTEN_KEEPALIVE void mb_resume() {
  if (!gRun || !gRun->paused) return;
  gRun->paused = false;
  gRun->lastMs = emscripten_get_now();
}

// A page with the game's canvas (not, say, node running the tests).
// clang-format off: the body is JavaScript.
EM_JS(bool, PageHasCanvas, (), { return typeof document !== 'undefined' && !!document.querySelector('#canvas'); });
// clang-format on

bool WindowAvailable() { return PageHasCanvas(); }

bool RunWindow(Engine& engine, const WindowOptions& options) {
  if (gRun) {
    Log::Error("the page already runs a game");
    return false;
  }
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = CreateContext();
  if (context <= 0) {
    Log::Error("the page has no WebGL 2");
    return false;
  }

  const FrontEndModules modules = AttachFrontEnd(engine, options.showStats);
  gRun = std::make_unique<PageRun>(engine, modules.input, modules.visibility, modules.renderer, options);
  gRun->context = context;
  gRun->lastMs = emscripten_get_now();
  UpdateSize(*gRun);
  InstallCallbacks(*gRun);
  if (options.onGraphicsReady) options.onGraphicsReady(engine);
  // The browser calls Tick before each repaint (vsync); RunWindow returns at once.
  emscripten_set_main_loop_arg(Tick, nullptr, 0, EM_FALSE);
  return true;
}

}  // namespace engine
