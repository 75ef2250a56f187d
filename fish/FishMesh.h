#pragma once

// The constant tables of the fish model: one half of every symmetric part
// (the side at y <= 0), in model units before the fish's size is applied.
// x runs along the body (snout -0.45, tail root 0.28), y to the side, z up.
// The tables are written at build time by fish_mesh_generator from the
// shape in FishShape.cpp and each species' profile in SpeciesProfiles.cpp.

template <int Rows, int Columns>
struct MeshPart {
    static constexpr int rows = Rows;
    static constexpr int columns = Columns;
    float position[Rows][Columns][3];
    float normal[Rows][Columns][3];
    float texCoord[Rows][Columns][2];
};

namespace fish_mesh {

inline constexpr int bodyLines = 9;
inline constexpr int bodyPoints = 18;

using Body = MeshPart<bodyLines, bodyPoints>;
using LowerJaw = MeshPart<4, 4>;
using UpperJaw = MeshPart<6, 3>;
using DorsalFin = MeshPart<2, 13>;
using PectoralRoot = MeshPart<1, 7>;
using PectoralEdge = MeshPart<1, 21>;
using PelvicFin = MeshPart<2, 8>;
using AnalFin = MeshPart<2, 9>;
using TailRoot = MeshPart<1, 9>;
using TailEdge = MeshPart<1, 27>;
using Eye = MeshPart<3, 9>;

// One species' model: every species has the same parts with the same
// vertices, shaped to its own outline and fins.
struct SpeciesMesh {
    // Lines from the dorsal midline (0) round the side to the ventral
    // midline (8); points from the snout (0) to the tail root (17).
    Body body;
    // Lines from the chin's midline round to the corner of the mouth;
    // points from the hinge (0) to the tip.
    LowerJaw lowerJaw;
    // Lines from the snout's top midline round to the corner of the mouth.
    UpperJaw upperJaw;
    // Row 0 the root on the back, row 1 the free edge; columns front to back.
    DorsalFin dorsalFin;
    // Fans: the root points, then the edge points, top (or front) first.
    PectoralRoot pectoralRoot;
    PectoralEdge pectoralEdge;
    // Row 0 the leading edge (root), row 1 the trailing edge; base to tip.
    PelvicFin pelvicFin;
    // Row 0 the root under the belly, row 1 the free edge; front to back.
    AnalFin analFin;
    TailRoot tailRoot;
    TailEdge tailEdge;
    // Three rings of nine points (the ninth closes the ring): centre,
    // middle, rim.
    Eye eye;
};

inline constexpr int speciesCount = 14;
extern const SpeciesMesh speciesMeshes[speciesCount];

// The model of `species`; one out of range gets the nearest species'.
inline const SpeciesMesh& meshOf(int species) {
    return speciesMeshes[species < 0 ? 0 : species >= speciesCount ? speciesCount - 1 : species];
}

}  // namespace fish_mesh
