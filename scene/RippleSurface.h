#pragma once

#include "scene/RippleTables.h"

#include <cstdint>

// A square of 32 x 32 vertices from (-1, -1) to (1, 1) in the plane z = 0
// whose texture coordinates are pushed about by up to 100 expanding
// circular ripples, so whatever texture is bound ripples like water. The
// caller places it with the model-view matrix. The frame drops, draws,
// then steps.
class RippleSurface {
public:
    static constexpr int kGrid = ripple_tables::kGrid;
    static constexpr int kSlots = 100;

    struct Vertex {
        float x, y;    // position
        float s, t;    // current texture coordinate
        float s0, t0;  // rest texture coordinate
    };

    // Sets the grid up for a window of this size (pixels) and clears all ripples.
    void resize(int width, int height);
    // Starts a ripple at a window position (pixels, origin bottom left) in
    // the first free slot; does nothing while all slots are busy.
    void drop(int x, int y);
    // Ages every ripple by one step and recomputes the texture coordinates.
    void step();
    // The same step computed over every vertex and every slot, the plain way.
    // step() must give exactly its results; tests and benchmarks compare them.
    void stepEveryVertexAndSlot();
    // Emits the grid as quads with the current texture coordinates, using
    // whatever texture, colour and matrices are current.
    void draw() const;
    // One of the 31 x 31 cells, as draw() emits it: the quad from [i][j] to [i+1][j+1].
    void drawCell(int i, int j) const;

    const Vertex& vertex(int i, int j) const { return grid_[i][j]; }
    bool busy(int slot) const { return age_[slot] < life_[slot]; }
    std::int32_t life(int slot) const { return life_[slot]; }

private:
    void ageSlots();
    void restAll();
    std::int32_t reach(std::int32_t gx, std::int32_t gy) const;

    Vertex grid_[kGrid][kGrid]{};
    // Ripple slots: centre in grid coordinates, steps since the drop, lifetime.
    std::int32_t cx_[kSlots]{};
    std::int32_t cy_[kSlots]{};
    std::int32_t age_[kSlots]{};
    std::int32_t life_[kSlots]{};
    std::int32_t diagonal_ = 0;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;
};
