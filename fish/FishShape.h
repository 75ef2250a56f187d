#pragma once

#include "fish/FishMesh.h"
#include "fish/SpeciesProfiles.h"

// The shape of our fish: a deep, laterally flattened reef-fish body with a
// short pointed snout, in model units (x along the body from the snout at
// -0.45 to the tail root at 0.28, y to the side, z up). Each species
// reshapes it by its profile (SpeciesProfiles.h); the build writes every
// species' mesh tables from that. The skin layout follows the shared shape,
// so that one painting fits every species' body.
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

// The outline of one species: the shared outline reshaped by its profile.
class Outline {
public:
    explicit Outline(const SpeciesProfile& profile) : profile_(profile) {}

    const SpeciesProfile& profile() const { return profile_; }
    float backZ(float x) const;
    float bellyZ(float x) const;
    float halfWidth(float x) const;
    float surfaceHalfWidth(float x, float z) const;
    // The height on this body that lies as far between belly and back as z
    // lies on the shared body at x.
    float fromShared(float x, float z) const;

private:
    const SpeciesProfile& profile_;
};

using MeshTables = fish_mesh::SpeciesMesh;

// Every part's tables for the species of `profile`.
void buildMesh(MeshTables& mesh, const SpeciesProfile& profile);

}  // namespace fish_shape
