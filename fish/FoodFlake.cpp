#include "fish/FoodFlake.h"

#include <cmath>

namespace {

// A draw from 0 to 32767: the flakes' scale factors are made for that
// range, whatever the source's own largest value.
int draw15(platform::RandomSource& random) { return random.draw() % 32768; }

// A symmetric random integer in [-32767, 32767].
int randomSpread(platform::RandomSource& random) {
    const int a = draw15(random);
    const int b = draw15(random);
    return a - b;
}

}  // namespace

void FoodFlake::initFlake(platform::RandomSource& random) {
    driftX = float(randomSpread(random)) * 0.000042115542f;   // within about 1.38
    fallY = 1.0f;
    driftZ = float(randomSpread(random)) * 0.000011597033f;   // within 0.38
    tumble = float(randomSpread(random)) * 0.0054933317f;     // within 180
    const int firstTurn = randomSpread(random), secondTurn = randomSpread(random);
    spin = float(firstTurn) * 0.0054933317f + float(secondTurn) * 0.0054933317f;  // within 360
    fallSpeed = float(random.draw() % 10) * 0.0005f + 0.005f;
    alive = 1.0f;
    worldX = worldY = worldZ = 0;
}

void FoodFlake::place(float x, float y, float z, platform::RandomSource& random) {
    dropX = x;
    dropY = y;
    dropZ = z;
    initFlake(random);
    active = true;
}

void FoodFlake::advance(platform::RandomSource& random) {
    if (isAlive()) {
        worldX = driftX + dropX;
        worldY = fallY - 0.2f + dropY;
        worldZ = driftZ + dropZ;
    } else {
        active = false;
    }

    if (fallY > -10) {
        driftX += float(randomSpread(random)) * 0.00000006103702f;
        fallY -= fallSpeed;
        driftZ += float(randomSpread(random)) * 0.00000006103702f;
        tumble += 0.4f;
        spin += 2.0f;
    } else {
        // The bottom of its fall: gone at the next frame.
        fallY = -40;
        tumble -= float(draw15(random)) * 0.000006103702f;
        spin += float(draw15(random)) * 0.00003051851f;
        alive = 0.0f;
    }
}

bool FoodFlake::withinReach(float noseX, float noseY, float noseZ) const {
    return std::fabs(noseX - worldX) < 3 && std::fabs(noseY - worldY) < 3 &&
           std::fabs(noseZ - worldZ) < 10;
}
