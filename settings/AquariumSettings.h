#pragma once

#include <cstdint>

// The settings record: filled once at start-up from the settings file
// (loadSettingsFile), read by the frame every tick. The view owns the one
// the program runs on. Colours are 0x00BBGGRR values. The initial values are
// what a fresh settings file loads as.
struct AquariumSettings {
    std::int32_t showWater = 0;  // check box states with no effect on the scene
    std::int32_t showLight = 0;
    std::int32_t showTerra = 1;  // the background picture is drawn

    // The foreground colours are stored but nothing draws them.
    std::int32_t frontFixed = 1;
    std::int32_t frontColor = 0xFFFFFF;
    std::int32_t frontManual = 0;
    std::int32_t frontColor1 = 0xFFFFFF;
    std::int32_t frontColor2 = 0xFFFFFF;
    std::int32_t frontAuto = 0;
    std::int32_t frontLocked = 0;
    float frontLockPhase = 0;

    // The quad behind the tank.
    std::int32_t backFixed = 1;
    std::int32_t backColor = 0;
    std::int32_t backManual = 0;
    std::int32_t backColor1 = 0x00FF00;  // top edge
    std::int32_t backColor2 = 0;         // bottom edge
    std::int32_t backAuto = 0;
    std::int32_t backLocked = 0;
    float backLockPhase = 0;

    std::int32_t volume = 32767;       // 0 loudest, 65535 silent
    std::int32_t bubbleSetting = 100;  // stored only
    std::int32_t backgroundStyle = 0;  // 0 lets the background picture be drawn
    // (The fish counts live in FishPopulation.)
    std::int32_t fogSetting = 25;   // 0..25; 25 is no fog
    std::int32_t lightSetting = 0;  // 0..100; 0 is full light, 100 black

    // The view's camera settings: stored only.
    std::int32_t autoViews = 1;
    std::int32_t viewsLeftRight = 0;
    std::int32_t viewsNearFar = 0;
};
