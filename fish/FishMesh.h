#pragma once

// The constant tables of the fish model: one half of every symmetric part
// (the side at y <= 0), in model units before the fish's size is applied.
// x runs along the body (snout -0.45, tail root 0.28), y to the side, z up.
// The tables are written at build time by fish_mesh_generator from the
// shape in FishShape.cpp.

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

// Lines from the dorsal midline (0) round the side to the ventral midline
// (8); points from the snout (0) to the tail root (17).
extern const MeshPart<bodyLines, bodyPoints> body;
// Lines from the chin's midline round to the corner of the mouth; points
// from the hinge (0) to the tip.
extern const MeshPart<4, 4> lowerJaw;
// Lines from the snout's top midline round to the corner of the mouth.
extern const MeshPart<6, 3> upperJaw;
// Row 0 the root on the back, row 1 the free edge; columns front to back.
extern const MeshPart<2, 13> dorsalFin;
// Fans: the root points, then the edge points, top (or front) first.
extern const MeshPart<1, 7> pectoralRoot;
extern const MeshPart<1, 21> pectoralEdge;
// Row 0 the leading edge (root), row 1 the trailing edge; base to tip.
extern const MeshPart<2, 8> pelvicFin;
// Row 0 the root under the belly, row 1 the free edge; front to back.
extern const MeshPart<2, 9> analFin;
extern const MeshPart<1, 9> tailRoot;
extern const MeshPart<1, 27> tailEdge;
// Three rings of nine points (the ninth closes the ring): centre, middle, rim.
extern const MeshPart<3, 9> eye;

}  // namespace fish_mesh
