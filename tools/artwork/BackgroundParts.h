#pragma once

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Noise.h"
#include "tools/artwork/Random.h"

#include <QPainterPath>

// The background picture is painted back to front in these passes; they
// share the scene's geometry below. Coordinates are pixels of the
// 2048 x 1024 picture, y downwards.
namespace background {

inline constexpr int width = 2048;
inline constexpr int height = 1024;

// Where the reef's features stand across the picture: the scene was laid
// out on the whole width and is drawn in towards the middle, since a wide
// screen shows only about the middle 70 % of the picture.
constexpr float framed(float x) { return 1024.0f + (x - 1024.0f) * 0.8f; }

// The sand's upper edge at column x: the horizon of the sea floor.
float seabedTop(float x);

// Open water at height y, and the colour distant things fade into there.
Colour waterAt(float x, float y);
Colour hazeAt(float x, float y);

// How strongly the caustic net of sunlight falls at (x, y), 0 to 1.
float causticAt(float x, float y, float scale);

// Draws `path` with `brush`, and again a picture's width to the left or
// right where it crosses an edge, so that the picture tiles.
void fillWrapped(QPainter& painter, const QPainterPath& path, const QBrush& brush);

// Varies the colour of everything painted on `layer` with noise of the
// given feature size, `strength` 0 to 1, and lights its upper parts with
// the caustic net.
void textureLayer(QImage& layer, float featureSize, float strength, float causticStrength,
                  std::uint32_t seed);

void paintWater(Canvas& canvas);
void paintFarReef(Canvas& canvas);
void paintLightShafts(Canvas& canvas, float strength);
void paintSand(Canvas& canvas);
void paintRocks(Canvas& canvas);
void paintPlants(Canvas& canvas, bool front);
void paintCorals(Canvas& canvas);
void paintParticles(Canvas& canvas);

}  // namespace background
