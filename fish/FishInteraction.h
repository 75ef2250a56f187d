#pragma once

// What a click does to the tank: Feed drops a flake where it lands, Touch
// startles the fish under it, ZoomIn and ZoomOut make that fish larger or
// smaller. With None a click waits until one of the others is chosen.
enum class FishInteraction { None, Feed, Touch, ZoomIn, ZoomOut };
