/*
 * Checks that each toolbar request code maps to its tank interaction: feed, touch, zoom in and
 * zoom out map to their own, while idle, the dialog requests, exit and code 0 map to none.
 */
#include "scene/ModeInteraction.h"
#include "ui/RequestCode.h"

#include <gtest/gtest.h>

TEST(ModeInteraction, TheToolbarsModesAreTheTanksInteractions) {
    const std::pair<std::int32_t, FishInteraction> cases[] = {
        {Feed, FishInteraction::Feed},       {Touch, FishInteraction::Touch},
        {ZoomIn, FishInteraction::ZoomIn},   {ZoomOut, FishInteraction::ZoomOut},
        {Idle, FishInteraction::None},       {ShowMusic, FishInteraction::None},
        {ShowImage, FishInteraction::None},  {Exit, FishInteraction::None},
        {0, FishInteraction::None},
    };
    for (const auto& [mode, interaction] : cases) EXPECT_EQ(fishInteractionFor(mode), interaction) << mode;
}
