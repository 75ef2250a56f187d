/*
 * Sets up OpenGL drawing without any window system: a surfaceless Mesa EGL display, a
 * compatibility-profile context made current with no surface, and a framebuffer object with an
 * RGBA8 colour renderbuffer and a 24-bit depth renderbuffer of the requested size. The framebuffer
 * is left bound, so all later drawing lands in it. Entry points outside core GL 1.x are looked up
 * through eglGetProcAddress; the destructor looks up the delete functions the same way before it
 * releases the context. pixel() and pixels() wait for pending drawing and then read back from the
 * colour attachment.
 */
#include "platform/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glext.h>

#include <stdexcept>

namespace {

template <typename F>
F glFunction(const char* name) {
    // A missing function throws here, so no caller ever goes on to call through a null pointer.
    auto f = reinterpret_cast<F>(eglGetProcAddress(name));
    if (!f) throw std::runtime_error(std::string("missing GL function ") + name);
    return f;
}

}  // namespace

OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
    auto getPlatformDisplay =
        glFunction<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        throw std::runtime_error("no surfaceless EGL display");
    if (!eglBindAPI(EGL_OPENGL_API)) throw std::runtime_error("no desktop OpenGL in EGL");
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // No config is chosen: the context never draws to an EGL surface, only into the framebuffer
    // object made below.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) throw std::runtime_error("no compatibility context");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        throw std::runtime_error("cannot make the context current");
    // display_ and context_ are set only once the context is current, since every GL call below
    // needs it.
    display_ = display;
    context_ = context;

    auto genFramebuffers = glFunction<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    auto bindFramebuffer = glFunction<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    auto genRenderbuffers = glFunction<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    auto bindRenderbuffer = glFunction<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    auto storage = glFunction<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    auto attach = glFunction<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    auto status = glFunction<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");

    genFramebuffers(1, &framebuffer_);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    genRenderbuffers(1, &colour_);
    bindRenderbuffer(GL_RENDERBUFFER, colour_);
    storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    genRenderbuffers(1, &depth_);
    bindRenderbuffer(GL_RENDERBUFFER, depth_);
    storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Checked before anything draws, so an unsupported size or format fails here with an
    // exception.
    if (status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("incomplete framebuffer");
    // Both the draw and read buffers point at the colour attachment, so glReadPixels in pixel()
    // and pixels() returns what was drawn.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The viewport covers the whole buffer, e.g. 64 by 32 for OffscreenGl(64, 32).
    glViewport(0, 0, width, height);
}

OffscreenGl::~OffscreenGl() {
    auto deleteFramebuffers = glFunction<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    auto deleteRenderbuffers = glFunction<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    deleteFramebuffers(1, &framebuffer_);
    GLuint buffers[] = {colour_, depth_};
    deleteRenderbuffers(2, buffers);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

std::array<std::uint8_t, 4> OffscreenGl::pixel(int x, int y) const {
    std::array<std::uint8_t, 4> rgba{};
    // Waits for queued drawing to complete before the read.
    glFinish();
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<std::uint8_t> OffscreenGl::pixels() const {
    // Sized in size_t before multiplying, 4 bytes a pixel: 100 by 50 gives 20000 bytes.
    std::vector<std::uint8_t> all(std::size_t(width_) * height_ * 4);
    glFinish();
    // Rows are laid end to end with no padding, matching the vector's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    return all;
}
