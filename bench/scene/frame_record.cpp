// Records a scripted run of the real scene, offscreen: fourteen fish, food
// dropped, fish touched and zoomed, ripples, and prints one hash per frame.
// Two builds that print the same lines drew the same pixels, so a change
// meant to draw nothing new can be checked against the build before it.
//
//   frame_record WIDTH HEIGHT FRAMES
#include "OffscreenGl.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/RandomSource.h"
#include "scene/AquariumScene.h"
#include "ui/RequestCode.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Where the middle of a fish shows on the screen: the camera at z = -10
// looks toward -z through a frustum of +-0.4 (the height) at distance 1.
void screenPoint(float x, float y, float z, int w, int h, int& sx, int& sy) {
    const double depth = -(z + 10.0);
    const double ndcX = x / depth / (0.4 * w / h);
    const double ndcY = y / depth / 0.4;
    sx = int((ndcX + 1) / 2 * w);
    sy = int((1 - ndcY) / 2 * h);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int height = argc > 2 ? std::atoi(argv[2]) : 768;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 300;

    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    std::string ini = "[Fish Number]\n";
    for (int i = 0; i < 14; ++i) ini += "Fish" + std::to_string(i) + "=1\n";
    writeFile(dir / "MarlunSet.ini", ini);

    OffscreenGl gl(width, height);
    // The scene draws from the C library's generator, seeded here.
    std::srand(11);
    platform::RandomSource random;
    AquariumSettings settings;
    FishPopulation population;
    const BackgroundChoice background;
    AquariumScene scene(settings, population, background, random);
    if (!scene.startup(width, height)) return 1;

    for (int frame = 0; frame < frames; ++frame) {
        // A click: Feed at fixed points, Touch and the zooms on a fish.
        struct Click { int frame; std::int32_t mode; int fish; int x, y; int held; };
        static const Click kClicks[] = {
            {10, Feed, -1, 50, 50, 1},   {40, Feed, -1, 30, 35, 1},  {70, Feed, -1, 65, 55, 2},
            {100, Touch, 0, 0, 0, 1},    {130, Touch, 3, 0, 0, 1},   {160, ZoomIn, 5, 0, 0, 3},
            {200, ZoomOut, 5, 0, 0, 2},  {230, Feed, -1, 45, 60, 1}, {260, ZoomIn, 9, 0, 0, 1},
        };
        for (const Click& c : kClicks) {
            if (frame == c.frame) {
                scene.mode = c.mode;
                if (c.fish >= 0) {
                    const Fish& f = scene.fishTank.fish[c.fish];
                    screenPoint(f.x, f.y, f.z, width, height, scene.mouseX, scene.mouseY);
                } else {
                    scene.mouseX = width * c.x / 100;
                    scene.mouseY = height * c.y / 100;
                }
                scene.buttonDown = true;
                if (c.mode == Feed) scene.feedRequest = true;
            }
            if (frame == c.frame + c.held && c.mode != Touch) scene.buttonDown = false;
        }
        scene.drawFrame();
        std::printf("%d %016llx\n", frame, (unsigned long long)fnv1a(gl.pixels()));
    }
    // What the script did to the tank, to see that its clicks landed.
    int flakes = 0;
    for (const FoodFlake& flake : scene.fishTank.flakes) flakes += flake.isActive();
    std::fprintf(stderr, "flakes falling %d; fish sizes", flakes);
    for (const Fish& f : scene.fishTank.fish) std::fprintf(stderr, " %.1f", f.size);
    std::fprintf(stderr, "\n");
    // And the settings file the start-up completed.
    std::fprintf(stderr, "%s", readFile(dir / "MarlunSet.ini").c_str());
    return 0;
}
