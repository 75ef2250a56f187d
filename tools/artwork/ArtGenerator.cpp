// Paints, synthesises and packs the program's own artwork at build time.
//
//   marlune_artgen OUT_DIR [PREVIEW_DIR]
//
// writes OUT_DIR/<id>.ad for every packed resource, scrambled with the
// program's key; with PREVIEW_DIR also the plain pictures (PNG) and the
// music (WAV), to look at and listen to.

#include "tools/artwork/Background.h"
#include "tools/artwork/FileFormats.h"
#include "tools/artwork/FishSkins.h"
#include "tools/artwork/MusicLoop.h"
#include "assets/ScrambleKey.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "marlune_artgen: cannot write %s\n", path.c_str());
    return bool(out);
}

bool pack(const std::string& dir, int id, std::vector<std::uint8_t> bytes) {
    scrambleBytes(bytes.data(), bytes.size());
    return writeBytes(dir + "/" + std::to_string(id) + ".ad", bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: marlune_artgen OUT_DIR [PREVIEW_DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string preview = argc == 3 ? argv[2] : "";
    bool ok = true;

    const QImage background = paintBackground();
    ok &= pack(out, 154, encodeBitmap24(background));
    if (!preview.empty()) background.save(QString::fromStdString(preview + "/background.png"));

    for (int i = 0; i < fishSkinCount; ++i) {
        const QImage skin = paintFishSkin(i);
        ok &= pack(out, 10000 + i, encodeBitmap24(skin));
        if (!preview.empty())
            skin.save(QString::fromStdString(preview + "/fish" + std::to_string(i) + ".png"));
    }

    const std::vector<std::uint8_t> music =
        encodeWave16(synthesiseMusicLoop(), musicChannels, musicSampleRate);
    ok &= pack(out, 227, music);
    if (!preview.empty()) ok &= writeBytes(preview + "/music.wav", music);

    return ok ? 0 : 1;
}
