#pragma once

#include "fish/FoodFlake.h"

#include <GL/gl.h>

// The drawn flake: a straw-coloured ellipse in one display list, the same
// for every slot. Drawing changes no flake.
class FoodFlakeShape {
public:
    // Compiles the shape once; needs a current context. Compiling again
    // reuses the list.
    void compile();
    GLuint displayList() const { return list_; }

    // Draws `flake` at the current model-view matrix: moved to its drop
    // point, then, while it lives, turned by its spin about the vertical
    // there, drifted, fallen and tumbled.
    void draw(const FoodFlake& flake) const;

private:
    GLuint list_ = 0;
};
