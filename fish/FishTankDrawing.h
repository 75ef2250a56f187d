#pragma once

#include "fish/FishTank.h"
#include "fish/FoodFlakeDrawing.h"

#include <GL/gl.h>

// The frame's fish and food in OpenGL: the tank's steps with the drawing
// in their places.

// Each fish in the tank drawn with its species skin at its place, in the
// middle of its steps (FishTank::advanceFish).
void drawAndAdvanceFish(FishTank& tank, const FishPopulation& population, FishInteraction interaction,
                        platform::RandomSource& random, const GLuint (&speciesTextures)[kSpeciesCount]);

// Each falling flake drawn inside a pushed matrix, then advanced.
void drawAndAdvanceFlakes(FishTank& tank, platform::RandomSource& random, const FoodFlakeShape& shape);
