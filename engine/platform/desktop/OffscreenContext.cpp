/*
 * Builds an OpenGL ES 3 context on a surfaceless EGL display and gives it a framebuffer made of
 * two renderbuffers, since there is no window surface to draw into. Create fills State step by
 * step, and the destructor releases whatever the handles there show was made, so a half-built
 * object cleans up after itself. Drawing goes to that framebuffer while it is bound, and
 * ReadPixels copies it out as an opaque image. The GL calls act on the thread's current context,
 * so this one has to be current when ReadPixels runs.
 */
#include "engine/platform/OffscreenContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <vector>

#include "engine/platform/DriverMemory.hpp"
#include "engine/render/Gl.hpp"

namespace engine {

struct OffscreenContext::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint framebuffer = 0, color = 0, depth = 0;
};

OffscreenContext::OffscreenContext(int width, int height)
    : state_(std::make_unique<State>()), width_(width), height_(height) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenContext> {
    if (error) *error = why;
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("the picture needs a size above zero");
  KeepDriverMemoryForReuse();
  // Owned from here on, so each failure return below runs the destructor and needs no cleanup of
  // its own.
  std::unique_ptr<OffscreenContext> self(new OffscreenContext(width, height));
  State& s = *self->state_;
  s.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (s.display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
  if (!eglInitialize(s.display, nullptr, nullptr)) {
    // Cleared so that the destructor doesn't call eglTerminate on a display that never
    // initialised.
    s.display = EGL_NO_DISPLAY;
    return fail("EGL does not initialise");
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL has no OpenGL ES");
  // The surface type must be given, or no configuration matches on a surfaceless display.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     0,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
  if (!eglChooseConfig(s.display, configAttributes, &config, 1, &count) || count < 1) {
    return fail("no EGL configuration for OpenGL ES 3");
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (s.context == EGL_NO_CONTEXT) return fail("no OpenGL ES 3 context");
  if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
    return fail("the context cannot be made current without a surface");
  }
  glGenFramebuffers(1, &s.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  glGenRenderbuffers(1, &s.color);
  glBindRenderbuffer(GL_RENDERBUFFER, s.color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
  glGenRenderbuffers(1, &s.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  // One renderbuffer serves both depth and stencil through the combined attachment point.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("the framebuffer is incomplete");
  return self;
}

OffscreenContext::~OffscreenContext() {
  State& s = *state_;
  if (s.context != EGL_NO_CONTEXT) {
    // The deletes below work on the current context, and another one may have become current since
    // Create.
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
    if (s.color) glDeleteRenderbuffers(1, &s.color);
    if (s.depth) glDeleteRenderbuffers(1, &s.depth);
    // Released before it is destroyed, because EGL puts off destroying a context that is still
    // current.
    eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(s.display, s.context);
  }
  if (s.display != EGL_NO_DISPLAY) eglTerminate(s.display);
}

void OffscreenContext::MakeCurrent() {
  eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state_->context);
  // Comes after eglMakeCurrent because the framebuffer binding belongs to the current context.
  glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
}

render::Image OffscreenContext::ReadPixels() {
  glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
  glFinish();
  // Four bytes a pixel: 640 by 480 takes 1,228,800 bytes. The cast comes first so that the whole
  // product is computed in size_t, not int.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL returns the bottom row first, while the image keeps its rows from the top.
  render::Image image = render::Image::FromBottomUp(width_, height_, rgba.data());
  // Alpha is every fourth byte from index 3 (3, 7, 11), and blending can leave values below 255
  // there.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the picture is opaque
  return image;
}

}  // namespace engine
