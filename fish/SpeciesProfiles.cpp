#include "fish/SpeciesProfiles.h"

#include <algorithm>

namespace fish_shape {
namespace {

// back belly forehead snout stalk | dorsal h, sweep | anal h, sweep |
// streamer | pectoral pelvic | tail length span fork droop | lips
constexpr SpeciesProfile kProfiles[profileCount] = {
    // An oval body with a round, blunt head, low rounded fins, a rounded tail.
    {"clownfish", 0.95f, 1.0f, 1.0f, 0, 1.15f, 0.75f, 0.5f, 0.8f, 0.5f, 0, 1.0f, 0.9f, 0.85f, 0.8f,
     -0.05f, 0, -0.5f},
    // An oval disc, a little snout, long low fins along back and belly, a
    // lunate tail.
    {"blue tang", 1.3f, 1.4f, 0.5f, 0.25f, 0.9f, 0.8f, 0.5f, 0.8f, 0.5f, 0, 1.1f, 0.8f, 1.0f, 1.15f,
     0.09f, 0, -0.5f},
    // A tall disc with a pointed snout and high sail-like fins.
    {"yellow tang", 1.55f, 1.65f, 0.3f, 0.55f, 0.9f, 1.7f, 0.6f, 1.6f, 0.6f, 0, 1.0f, 0.8f, 0.9f,
     1.1f, 0.03f, 0, -0.51f},
    // A slim body under long flowing fins and a long round tail.
    {"betta", 0.85f, 0.9f, 0.6f, 0, 1.3f, 1.9f, 2.2f, 2.9f, 2.3f, 0, 0.9f, 2.6f, 1.3f, 1.7f, -0.1f,
     0.04f, -0.5f},
    // A heavy body, a blunt beaked head, a lunate tail.
    {"parrotfish", 0.9f, 0.95f, 0.9f, 0, 1.0f, 0.7f, 0.7f, 0.7f, 0.7f, 0, 1.0f, 0.9f, 1.0f, 1.1f,
     0.1f, 0, -0.5f},
    // A deep disc, fins drawn back to points, a round tail.
    {"emperor angelfish", 1.45f, 1.5f, 0.6f, 0.1f, 1.0f, 1.3f, 1.7f, 1.3f, 1.7f, 0, 1.0f, 1.2f,
     0.8f, 1.0f, -0.06f, 0, -0.5f},
    // Round as a plate: a deep body with a steep forehead, fins all round.
    {"discus", 1.6f, 1.8f, 1.0f, 0, 0.9f, 1.1f, 0.8f, 1.1f, 0.8f, 0, 0.8f, 0.9f, 0.65f, 0.85f,
     -0.03f, 0, -0.5f},
    // Small and slender, small fins, a forked tail.
    {"neon tetra", 0.5f, 0.55f, 0.2f, 0, 0.85f, 0.6f, 0.6f, 0.65f, 0.6f, 0, 0.6f, 0.55f, 0.65f,
     0.55f, 0.07f, 0, -0.5f},
    // An egg-shaped body and a long, deeply forked twin tail that hangs.
    {"goldfish", 1.2f, 1.5f, 0.7f, 0, 1.0f, 1.3f, 1.1f, 1.2f, 1.3f, 0, 1.1f, 1.3f, 1.6f, 1.5f, 0.2f,
     0.05f, -0.5f},
    // Long and slim, low fins, broad pectorals.
    {"koi", 0.7f, 0.75f, 0.3f, 0, 1.15f, 0.6f, 0.8f, 0.65f, 0.6f, 0, 1.35f, 1.0f, 1.1f, 1.0f, 0.07f,
     0, -0.5f},
    // A stout body with a big blunt head, tall fins, a round tail.
    {"mandarinfish", 0.8f, 0.95f, 1.0f, 0, 1.2f, 1.4f, 1.2f, 1.2f, 1.0f, 0, 1.3f, 1.2f, 1.0f, 0.95f,
     -0.07f, 0, -0.5f},
    // A deep body with a pointed snout.
    {"butterflyfish", 1.35f, 1.4f, 0.2f, 0.45f, 0.95f, 1.2f, 1.0f, 1.2f, 1.0f, 0, 1.0f, 1.0f, 0.8f,
     0.95f, -0.02f, 0, -0.52f},
    // A tall disc, a long tube snout, a dorsal streamer trailing far back.
    {"Moorish idol", 1.55f, 1.6f, 0, 0.9f, 0.8f, 1.2f, 0.8f, 1.9f, 1.0f, 1.0f, 1.0f, 1.1f, 0.9f,
     1.0f, 0.1f, 0, -0.55f},
    // Slim, a long even dorsal fin.
    {"royal gramma", 0.8f, 0.85f, 0.3f, 0, 1.0f, 0.9f, 0.9f, 0.9f, 0.9f, 0, 1.0f, 1.0f, 1.0f, 1.0f,
     0.0f, 0, -0.5f},
};

}  // namespace

const SpeciesProfile& speciesProfile(int species) {
    return kProfiles[std::clamp(species, 0, profileCount - 1)];
}

}  // namespace fish_shape
