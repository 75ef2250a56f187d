#include "resources/SpeciesPicture.h"

#include "resources/EmbeddedFile.h"

// Rendered at build time from the fish model and skins
// (tools/artwork/SpeciesPictureGenerator.cpp).
MARLUNE_EMBED_FILE(marlune_species_picture, MARLUNE_SPECIES_PICTURE)

QImage speciesPicture() {
    const int size = int(marlune_species_picture_end - marlune_species_picture);
    return QImage::fromData(marlune_species_picture, size, "PNG").convertToFormat(QImage::Format_RGB888);
}
