#pragma once

#include "fish/Fish.h"
#include "platform/RandomSource.h"

using platform::RandomSource;

// A fish swimming straight at `yaw`, its turn finished, in the middle of
// its box, with no wander due for a long time.
inline Fish straightFish(float yaw, float x = 0, float y = 0, float z = -90) {
    Fish f;
    f.yaw = f.targetYaw = f.lastTargetYaw = yaw;
    for (auto& p : f.pointYaw) p = int(yaw);
    f.headSettled = f.bodySettled = true;
    f.pitch = f.targetPitch = 0;
    f.x = x, f.y = y, f.z = z;
    f.wanderCounter = -1000000;
    f.updateMarks();
    f.updateNoseAndBox();
    return f;
}
