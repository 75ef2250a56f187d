// Paints, synthesises and packs the program's own artwork at build time.
//
//   marlune_artgen ARCHIVE [PREVIEW_DIR]
//
// writes every packed resource, scrambled with the program's key, into the
// one ARCHIVE file (resources/PackedArchive.h); with PREVIEW_DIR also the
// plain pictures (PNG) and the music (WAV), to look at and listen to.

#include "assets/ScrambleKey.h"
#include "resources/PackedArchive.h"
#include "resources/ResourceIds.h"
#include "tools/artwork/Background.h"
#include "tools/artwork/BubbleSprite.h"
#include "tools/artwork/FileFormats.h"
#include "tools/artwork/FishSkins.h"
#include "tools/artwork/MusicLoop.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The stream is checked after close, so a failure to open, write or flush all show up in the
// return value, with a message on stderr.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "marlune_artgen: cannot write %s\n", path.c_str());
    return bool(out);
}

// The bytes are taken by value and scrambled in place, so the caller's vector stays plain.
void addScrambled(std::vector<packed_archive::Entry>& archive, int id,
                  std::vector<std::uint8_t> bytes) {
    scrambleBytes(bytes.data(), bytes.size());
    archive.push_back({std::uint32_t(id), std::move(bytes)});
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage; 1 means a write failed.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: marlune_artgen ARCHIVE [PREVIEW_DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    // An empty preview path means no PNG or WAV files are written.
    const std::string preview = argc == 3 ? argv[2] : "";
    // Only the WAV and archive writes feed into ok; the results of the PNG saves are not checked.
    bool ok = true;
    std::vector<packed_archive::Entry> archive;

    const QImage background = paintBackground();
    addScrambled(archive, packed_id::background, encodeBitmap24(background));
    if (!preview.empty()) background.save(QString::fromStdString(preview + "/background.png"));

    for (int i = 0; i < fishSkinCount; ++i) {
        const QImage skin = paintFishSkin(i);
        addScrambled(archive, packed_id::fishSkin(i), encodeBitmap24(skin));
        if (!preview.empty())
            skin.save(QString::fromStdString(preview + "/fish" + std::to_string(i) + ".png"));
    }

    const QImage bubble = paintBubbleSprite();
    addScrambled(archive, packed_id::bubbleSprite, encodeBitmap24(bubble));
    if (!preview.empty()) bubble.save(QString::fromStdString(preview + "/bubble.png"));

    const std::vector<std::uint8_t> music =
        encodeWave16(synthesiseMusicLoop(), musicChannels, musicSampleRate);
    // music is passed as a copy, so the plain samples are still available for the preview WAV on
    // the next line.
    addScrambled(archive, packed_id::musicLoop, music);
    if (!preview.empty()) ok &= writeBytes(preview + "/music.wav", music);

    // The archive is packed only after every entry is added, in the order background, fish skins,
    // bubble, music.
    ok &= writeBytes(out, packed_archive::pack(archive));
    return ok ? 0 : 1;
}
