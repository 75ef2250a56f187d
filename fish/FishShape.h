#pragma once

#include "fish/FishMesh.h"

// The shape of our fish: a deep, laterally flattened reef-fish body with a
// short pointed snout, in model units (x along the body from the snout at
// -0.45 to the tail root at 0.28, y to the side, z up). The build writes
// the mesh tables from it; the skin painter uses it to put markings where
// they fall on the body.
namespace fish_shape {

inline constexpr float snoutX = -0.45f;
inline constexpr float tailRootX = 0.28f;
// Where the jaws reach, in front of the snout.
inline constexpr float mouthTipX = -0.5f;
// Height of the closed mouth's corner line.
inline constexpr float mouthZ = 0.004f;
// The eyes: centre on the side of the head and radius of the eye disc.
inline constexpr float eyeX = -0.35f;
inline constexpr float eyeZ = 0.06f;
inline constexpr float eyeRadius = 0.034f;

// x of body point k (0 at the snout to 17 at the tail root).
float bodyPointX(int k);

// The outline seen from the side, and the half-width seen from above; for
// x outside the body they hold the value at its end.
float backZ(float x);
float bellyZ(float x);
float halfWidth(float x);

// Half-width of the body at height z over x (0 above the back or below the
// belly): the cross-sections are ellipses.
float surfaceHalfWidth(float x, float z);

// Every part's tables, filled by buildMesh().
struct MeshTables {
    MeshPart<fish_mesh::bodyLines, fish_mesh::bodyPoints> body;
    MeshPart<4, 4> lowerJaw;
    MeshPart<6, 3> upperJaw;
    MeshPart<2, 13> dorsalFin;
    MeshPart<1, 7> pectoralRoot;
    MeshPart<1, 21> pectoralEdge;
    MeshPart<2, 8> pelvicFin;
    MeshPart<2, 9> analFin;
    MeshPart<1, 9> tailRoot;
    MeshPart<1, 27> tailEdge;
    MeshPart<3, 9> eye;
};

void buildMesh(MeshTables& mesh);

}  // namespace fish_shape
