#include "assets/TransparentBleed.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Texel = std::array<int, 4>;

// A picture written as rows of texels; {r, g, b, a}.
struct Picture {
    int width, height;
    std::vector<std::uint8_t> rgba;

    Picture(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
    void set(int x, int y, Texel t) {
        for (int c = 0; c < 4; ++c) rgba[(std::size_t(y) * width + x) * 4 + c] = std::uint8_t(t[c]);
    }
    Texel at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void bleed() { bleedIntoTransparent(rgba, width, height); }
};

}  // namespace

TEST(TransparentBleedTest, TransparentTexelsTakeTheNearestOpaqueColourAndStayTransparent) {
    // Two opaque texels at the ends of a row of nine; the rest transparent.
    Picture p(9, 3);
    p.set(0, 1, {200, 180, 160, 255});
    p.set(8, 1, {10, 20, 250, 255});
    p.bleed();
    EXPECT_EQ(p.at(0, 1), (Texel{200, 180, 160, 255}));
    EXPECT_EQ(p.at(8, 1), (Texel{10, 20, 250, 255}));
    for (int y = 0; y < 3; ++y) {
        for (int x : {1, 2, 3}) EXPECT_EQ(p.at(x, y), (Texel{200, 180, 160, 0})) << x << "," << y;
        for (int x : {5, 6, 7}) EXPECT_EQ(p.at(x, y), (Texel{10, 20, 250, 0})) << x << "," << y;
    }
    // Diagonal steps count as one: the corner beside an opaque texel is near.
    EXPECT_EQ(p.at(1, 0), (Texel{200, 180, 160, 0}));
}

TEST(TransparentBleedTest, ReachesAcrossTheWholePictureAroundHoles) {
    // A single opaque texel in a corner colours every other texel.
    Picture p(40, 25);
    p.set(39, 24, {90, 91, 92, 255});
    p.bleed();
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 40; ++x) {
            const Texel t = p.at(x, y);
            EXPECT_EQ((std::array<int, 3>{t[0], t[1], t[2]}), (std::array<int, 3>{90, 91, 92}));
            EXPECT_EQ(t[3], x == 39 && y == 24 ? 255 : 0);
        }
}

TEST(TransparentBleedTest, OpaqueTexelsAndPicturesWithoutAnyAreLeftAlone) {
    Picture none(5, 4);
    none.set(2, 2, {0, 0, 0, 0});
    const auto before = none.rgba;
    none.bleed();
    EXPECT_EQ(none.rgba, before);

    // An opaque black texel is a colour like any other, not a hole.
    Picture opaque(3, 1);
    opaque.set(0, 0, {0, 0, 0, 255});
    opaque.set(2, 0, {255, 255, 255, 255});
    opaque.bleed();
    EXPECT_EQ(opaque.at(0, 0), (Texel{0, 0, 0, 255}));
    EXPECT_EQ(opaque.at(2, 0), (Texel{255, 255, 255, 255}));
    EXPECT_EQ(opaque.at(1, 0), (Texel{0, 0, 0, 0}));  // tie: the first in row order

    // A buffer too small for the sides is not touched.
    std::vector<std::uint8_t> small(4 * 3, 0);
    small[3] = 255;
    small[0] = 77;
    bleedIntoTransparent(small, 2, 2);
    EXPECT_EQ(small[4], 0);
}
