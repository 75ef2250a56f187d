#include "tools/artwork/FishSkins.h"

#include "tools/artwork/FishSkinPainter.h"

#include <cstring>

// The species painted to the fish model's skin layout (FishSkinPainter);
// the painter fills rows bottom first, as the texture's t grows, and a
// picture's first row is its top.
QImage paintFishSkin(int species) {
    const std::vector<std::uint8_t> texels = fish_skins::paintSkinTexels(species, fishSkinSize);
    QImage skin(fishSkinSize, fishSkinSize, QImage::Format_RGB888);
    const std::size_t rowBytes = std::size_t(fishSkinSize) * 3;
    for (int row = 0; row < fishSkinSize; ++row)
        std::memcpy(skin.scanLine(fishSkinSize - 1 - row), &texels[row * rowBytes], rowBytes);
    return skin.convertToFormat(QImage::Format_RGB32);
}
