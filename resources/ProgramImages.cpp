/*
 * Caches the program's icons, cursors and window bitmaps. Each getter draws an item the first time
 * its id is asked for and keeps it in a function-local static, so later calls return the stored
 * one. The maps are shared by all callers, and the calls are meant for the GUI thread.
 */
#include "resources/ProgramImages.h"

#include "resources/CursorArt.h"
#include "resources/IconArt.h"
#include "resources/SpeciesPicture.h"

#include <map>

// Everything is drawn once, on the GUI thread, and kept.

QPixmap programIcon(IconId id) {
    static std::map<IconId, QPixmap> icons;
    auto found = icons.find(id);
    if (found == icons.end()) {
        const QImage image = paintIcon(id);
        // A null result is stored as a null pixmap, so an id with no icon is also painted only
        // once.
        found = icons.emplace(id, image.isNull() ? QPixmap() : QPixmap::fromImage(image)).first;
    }
    return found->second;
}

QCursor programCursor(CursorId id) {
    static std::map<CursorId, QCursor> cursors;
    auto found = cursors.find(id);
    if (found == cursors.end()) {
        const CursorArt art = paintCursor(id);
        // An id with no cursor art is stored as the arrow. Any other cursor takes its hot spot in
        // pixels from the art.
        const QCursor cursor = art.image.isNull()
                                   ? QCursor(Qt::ArrowCursor)
                                   : QCursor(QPixmap::fromImage(art.image), art.hotSpot.x(),
                                             art.hotSpot.y());
        found = cursors.emplace(id, cursor).first;
    }
    return found->second;
}

QImage programBitmap(BitmapId id) {
    if (id == BitmapId::Toolbar) {
        static const QImage toolbar = [] {
            // A plain black 24-bit strip, made once on first request.
            QImage image(2016, 64, QImage::Format_RGB888);
            image.fill(Qt::black);
            return image;
        }();
        return toolbar;
    }
    if (id == BitmapId::SpeciesPicture) {
        // The embedded PNG is decoded on the first request only.
        static const QImage species = speciesPicture();
        return species;
    }
    return {};
}
