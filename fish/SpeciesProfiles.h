#pragma once

// How each species' outline and fins differ from the shared fish shape
// (FishShape.cpp): the mesh of every species has the same vertices, moved
// by these numbers. A scale of 1 keeps the shared shape.
namespace fish_shape {

struct SpeciesProfile {
    const char* name;
    // The body seen from the side: height of the back and depth of the
    // belly over the shared shape's.
    float back, belly;
    // 0 keeps the head tapering to the snout; 1 fills the forehead and
    // the throat in front of the eye to a blunt, round head.
    float forehead;
    // 0 none; 1 draws the head out into a long, low tube snout.
    float snout;
    // Depth of the tail stalk, as a share of what the scales above give.
    float stalk;
    // The dorsal and anal fins: height and backward sweep of the edge.
    float dorsalHeight, dorsalSweep;
    float analHeight, analSweep;
    // A long filament rising from the front of the dorsal fin (0 none).
    float streamer;
    float pectoralLength, pelvicLength;
    // The tail fin: reach behind the tail root, spread up and down, and
    // how far its tips reach beyond its middle (the shared shape: 0.04;
    // negative rounds it).
    float tailLength, tailSpan, tailFork;
    // How far the tail's lobes hang below its middle (a veil).
    float tailDroop;
    // x of the lips.
    float mouthTipX;
};

// Species 0 to 13; one out of range gets the nearest species'.
const SpeciesProfile& speciesProfile(int species);
inline constexpr int profileCount = 14;

}  // namespace fish_shape
