#include "tools/artwork/FishSkins.h"

#include <QColor>
#include <QPainter>

// Placeholder until the fish skins are painted: one plain colour per
// species with a lighter belly band, laid out as a square texture.
QImage paintFishSkin(int species) {
    QImage skin(fishSkinSize, fishSkinSize, QImage::Format_RGB32);
    const QColor body = QColor::fromHsv((species * 360 / fishSkinCount + 20) % 360, 170, 230);
    skin.fill(body);
    QPainter p(&skin);
    p.fillRect(0, fishSkinSize * 5 / 8, fishSkinSize, fishSkinSize * 3 / 8, body.lighter(150));
    return skin;
}
