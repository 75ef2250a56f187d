#define GL_GLEXT_PROTOTYPES 1
#include "scene/BackgroundLayer.h"

#include <GL/glext.h>

#include <cstdlib>

namespace {

// Framebuffer objects and blits came with OpenGL 3.0.
bool hasFramebufferObjects() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::atoi(version) >= 3;
}

// An RGBA8 layer copies exactly only onto a screen of 8 bits a channel.
bool screenHasEightBitChannels() {
    GLint red = 0, green = 0, blue = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    return red == 8 && green == 8 && blue == 8;
}

}  // namespace

BackgroundLayer::~BackgroundLayer() { release(); }

void BackgroundLayer::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    abandon();
}

void BackgroundLayer::abandon() {
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    drawn_ = false;
}

bool BackgroundLayer::prepare(int width, int height) {
    if (!usable_) return false;
    if (framebuffer_ && width == width_ && height == height_) return true;
    release();
    if (!hasFramebufferObjects() || !screenHasEightBitChannels() || width < 1 || height < 1) {
        usable_ = false;
        return false;
    }
    GLint boundTexture = 0, boundFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Drawn back one texel a pixel: no filtering, no smaller levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFramebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    if (!complete) {
        release();
        usable_ = false;
        return false;
    }
    width_ = width;
    height_ = height;
    drawn_ = false;
    return true;
}

void BackgroundLayer::beginDrawing() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void BackgroundLayer::endDrawing() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead_));
}

// On llvmpipe a blit of the whole screen is the cheapest of the copies
// (bench/scene/layer_copy_bench). A scissor would clip it.
void BackgroundLayer::copyToScreen() const {
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// A screen-sized quad with the layer's texels, unlit, unfogged and
// unblended, at a depth just short of the far plane: it fails wherever
// something nearer was drawn and leaves the depth buffer as it is.
void BackgroundLayer::drawBehind() const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    constexpr float kDepth = 0.99f;  // window depth 0.995; the fish lie well in front
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, kDepth);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, kDepth);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, kDepth);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, kDepth);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
