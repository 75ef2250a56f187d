// The ways to put a screen-sized offscreen layer onto the screen, on
// whatever OpenGL the machine has (llvmpipe here): a framebuffer blit, a
// textured quad sampled one texel a pixel, and glCopyPixels. Each copy is
// finished with glFinish; process CPU time includes Mesa's threads.
//
//   layer_copy_bench [--benchmark_filter=...]

#define GL_GLEXT_PROTOTYPES 1
#include "OffscreenGl.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The enumerators travel as the third benchmark argument and come back through
// Copy(state.range(2)), so their order fixes the mapping: Blit is 0, TexturedQuad 1, CopyPixels 2.
enum Copy { Blit, TexturedQuad, CopyPixels };

// A width x height RGBA texture that is also the colour attachment of its own framebuffer, so the
// same pixels can be sampled as a texture or read from as a framebuffer.
struct Layer {
    GLuint framebuffer = 0, texture = 0;

    Layer(int width, int height) {
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        // Byte i becomes i * 7 / 3 cut to 8 bits; for example, i = 4 gives 9 and i = 120 gives
        // 280, stored as 24. The layer is therefore not one flat colour.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 7 / 3);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer);
        // The binding in force is saved and rebound at the end, so the constructor leaves drawing
        // aimed at the screen and not at the layer.
        GLint screen = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
    }
};

void copyLayer(benchmark::State& state) {
    // The three ranges come from each Args list in the order w, h, copy.
    const int width = int(state.range(0)), height = int(state.range(1));
    const Copy copy = Copy(state.range(2));
    OffscreenGl gl(width, height);
    // This is the screen's framebuffer, rebound as the read target after each blit or copy so that
    // later reads see the screen.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    Layer layer(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Identity matrices map -1..1 straight onto the viewport's corners. The quad then covers the
    // screen exactly, and raster position (-1, -1) is the lower-left pixel.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    if (copy == TexturedQuad) glEnable(GL_TEXTURE_2D);
    // glCopyPixels writes at the current raster position, so every copy starts at the screen's
    // lower-left corner.
    glRasterPos2f(-1, -1);
    for (auto _ : state) {
        switch (copy) {
        case Blit:
            glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(screen));
            break;
        case TexturedQuad:
            glBegin(GL_QUADS);
            // Coordinates 0..1 span the whole texture. At equal sizes with GL_NEAREST, each pixel
            // takes exactly one texel.
            glTexCoord2f(0, 0), glVertex2f(-1, -1);
            glTexCoord2f(1, 0), glVertex2f(1, -1);
            glTexCoord2f(1, 1), glVertex2f(1, 1);
            glTexCoord2f(0, 1), glVertex2f(-1, 1);
            glEnd();
            break;
        case CopyPixels:
            glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer);
            glCopyPixels(0, 0, width, height, GL_COLOR);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(screen));
            break;
        }
        // Without glFinish, an iteration could time only the queueing of commands and not the
        // renderer's work.
        glFinish();
    }
    // The copy must have landed: the screen's middle pixel is the layer's.
    std::vector<std::uint8_t> seen(4), wanted(4);
    // The middle pixel, for example (960, 540) at 1920 x 1080, is read from the screen first and
    // then from the layer.
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, seen.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer);
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, wanted.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(screen));
    if (seen != wanted) state.SkipWithError("the copy did not give the layer's pixels");
}

}  // namespace

BENCHMARK(copyLayer)
    ->ArgNames({"w", "h", "copy"})
    ->Args({1920, 1080, Blit})
    ->Args({1920, 1080, TexturedQuad})
    ->Args({1920, 1080, CopyPixels})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
