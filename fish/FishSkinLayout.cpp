#include "fish/FishSkinLayout.h"

#include "fish/FishShape.h"

#include <algorithm>
#include <cmath>

namespace fish_skin {
namespace {

constexpr float kBodyLength = fish_shape::tailRootX - fish_shape::snoutX;

float depth(float x) { return fish_shape::backZ(x) - fish_shape::bellyZ(x); }

// The deepest and the shallowest cross-sections, for scaling backT.
struct DepthRange {
    float least = 1e9f, most = 0;
    DepthRange() {
        for (int i = 0; i <= 200; ++i) {
            const float d = depth(fish_shape::snoutX + kBodyLength * float(i) / 200);
            least = std::min(least, d);
            most = std::max(most, d);
        }
    }
};

const DepthRange& depthRange() {
    static const DepthRange range;
    return range;
}

}  // namespace

float bodyS(float x) {
    return snoutS + (tailRootS - snoutS) * (x - fish_shape::snoutX) / kBodyLength;
}

float bodyX(float s) {
    return fish_shape::snoutX + kBodyLength * (s - snoutS) / (tailRootS - snoutS);
}

// The picture keeps more room for the deep middle of the body than for the
// snout and the tail root, though not in full proportion: a thin part would
// otherwise get too few rows for its markings.
float backT(float x) {
    const DepthRange& range = depthRange();
    const float share = (depth(x) - range.least) / (range.most - range.least);
    return 1.33f + 0.25f * std::clamp(share, 0.0f, 1.0f);
}

void bodyTexCoord(float x, float z, float& s, float& t) {
    const float belly = fish_shape::bellyZ(x), back = fish_shape::backZ(x);
    const float v = std::clamp((z - belly) / (back - belly), 0.0f, 1.0f);
    s = bodyS(x);
    t = bellyT + (backT(x) - bellyT) * v;
}

void finTexCoord(const Region& region, float a, float r, float& s, float& t) {
    s = region.s0 + (region.s1 - region.s0) * a;
    t = region.t0 + (region.t1 - region.t0) * r;
}

}  // namespace fish_skin
