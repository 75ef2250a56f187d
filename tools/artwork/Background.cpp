#include "tools/artwork/Background.h"

#include "tools/artwork/BackgroundParts.h"

// Painted back to front: water, far reef, sunlight, floor, plants and rocks
// and corals, then a veil of light over everything, and specks.
QImage paintBackground() {
    using namespace background;
    Canvas canvas(backgroundWidth, backgroundHeight);
    paintWater(canvas);
    paintFarReef(canvas);
    paintLightShafts(canvas, 0.24f);
    paintSand(canvas);
    paintPlants(canvas, false);
    paintRocks(canvas);
    paintCorals(canvas);
    paintPlants(canvas, true);
    paintLightShafts(canvas, 0.07f);
    paintParticles(canvas);

    // Never exactly black: the loader would make it transparent.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            Colour& c = canvas.at(x, y);
            c.b = std::max(c.b, 3.0f / 255.0f);
        }
    return canvas.toImage();
}
