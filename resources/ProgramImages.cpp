#include "resources/ProgramImages.h"

#include "resources/CursorArt.h"
#include "resources/IconArt.h"
#include "resources/SpeciesPicture.h"

#include <map>

// Everything is drawn once, on the GUI thread, and kept.

QPixmap programIcon(int id) {
    static std::map<int, QPixmap> icons;
    auto found = icons.find(id);
    if (found == icons.end()) {
        const QImage image = paintIcon(id);
        found = icons.emplace(id, image.isNull() ? QPixmap() : QPixmap::fromImage(image)).first;
    }
    return found->second;
}

QCursor programCursor(int id) {
    static std::map<int, QCursor> cursors;
    auto found = cursors.find(id);
    if (found == cursors.end()) {
        const CursorArt art = paintCursor(id);
        const QCursor cursor = art.image.isNull()
                                   ? QCursor(Qt::ArrowCursor)
                                   : QCursor(QPixmap::fromImage(art.image), art.hotSpot.x(),
                                             art.hotSpot.y());
        found = cursors.emplace(id, cursor).first;
    }
    return found->second;
}

QImage programBitmap(int id) {
    if (id == 153) {
        static const QImage toolbar = [] {
            QImage image(2016, 64, QImage::Format_RGB888);
            image.fill(Qt::black);
            return image;
        }();
        return toolbar;
    }
    if (id == 129) {
        static const QImage species = speciesPicture();
        return species;
    }
    return {};
}
