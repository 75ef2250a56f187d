#pragma once

// Where each part of the fish finds its colours in the species skin. The
// skin is one square picture, row 0 at the bottom (t grows upwards), and
// repeats, so t is stored between 1 and 2 and means t - 1 in the picture.
//
//   t 1.81-1.99  dorsal fin: s along the fin, t from root to edge
//   t 1.61-1.78  tail fin (left), anal fin, pectoral and pelvic fins, eye
//   t 1.00-1.58  the body seen from the side: s from the snout (0.07) to
//                the tail root (0.97), t from the belly (1.0) to the back
//                (1.33 to 1.58, following the body's depth); the jaws take
//                their colours from the same side view, in front of s 0.07.
namespace fish_skin {

struct Region {
    float s0, s1;  // along the part
    float t0, t1;  // from the root (or inner ring) to the free edge
};

inline constexpr float snoutS = 0.07f;
inline constexpr float tailRootS = 0.97f;
inline constexpr float bellyT = 1.0f;

inline constexpr Region dorsalFin{0.03f, 0.97f, 1.81f, 1.99f};
inline constexpr Region tailFin{0.03f, 0.40f, 1.61f, 1.78f};
inline constexpr Region analFin{0.43f, 0.78f, 1.61f, 1.675f};
inline constexpr Region pectoralFin{0.43f, 0.585f, 1.705f, 1.78f};
inline constexpr Region pelvicFin{0.615f, 0.78f, 1.705f, 1.78f};

// The eye is a disc: its centre and radius in the skin.
inline constexpr float eyeS = 0.89f;
inline constexpr float eyeT = 1.695f;
inline constexpr float eyeRadius = 0.075f;

// Side view of the body (and jaws).
float bodyS(float x);
float bodyX(float s);
// t of the dorsal midline over x.
float backT(float x);
// Skin coordinates of the body surface point at (x, z): z between the
// belly and the back maps linearly from 1.0 to backT(x).
void bodyTexCoord(float x, float z, float& s, float& t);

// A point of a fin: a along it (0 to 1), r from root to edge (0 to 1).
void finTexCoord(const Region& region, float a, float r, float& s, float& t);

}  // namespace fish_skin
