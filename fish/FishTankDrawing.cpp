/*
 * Hands FishTank's per-frame steps their OpenGL drawing callbacks, one for fish and one for
 * flakes.
 */
#include "fish/FishTankDrawing.h"

#include "fish/GlVertexSink.h"

void drawAndAdvanceFish(FishTank& tank, const FishPopulation& population, FishInteraction interaction,
                        platform::RandomSource& random, const GLuint (&speciesTextures)[kSpeciesCount]) {
    GlVertexSink sink;
    // One sink serves every fish this frame, and each fish's species texture is bound before its
    // vertices go out.
    tank.advanceFish(population, interaction, random, [&](const FishPose& pose) {
        glBindTexture(GL_TEXTURE_2D, speciesTextures[pose.species]);
        drawFishAt(pose, sink);
    });
}

void drawAndAdvanceFlakes(FishTank& tank, platform::RandomSource& random, const FoodFlakeShape& shape) {
    tank.advanceFlakes(random, [&](const FoodFlake& flake) {
        glPushMatrix();
        shape.draw(flake);
        glPopMatrix();
    });
}
