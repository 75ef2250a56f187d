// The user-picture function on large photos: a 4000 x 3000 (12 MP) and an
// 8000 x 6000 (48 MP) JPEG, for a 1920 x 1080 screen; and its two halves,
// decoding and SOIL's texture making, to show which dominates.
//
//   user_picture_bench

#include "OffscreenGl.h"
#include "TempDir.h"
#include "assets/UserPicture.h"
#include "assets/UserPictureDecoding.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <SOIL/SOIL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace {

std::unique_ptr<TempDir> files;

// Something photograph-like: soft colour fields with fine noise, which
// compresses about as a camera picture does (some megabytes).
std::string photo(int width, int height) {
    static std::map<int, std::string> made;
    if (auto found = made.find(width); found != made.end()) return found->second;
    QImage image(width, height, QImage::Format_RGB32);
    {
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, QColor(70, 130, 200));
        sky.setColorAt(0.6, QColor(200, 210, 220));
        sky.setColorAt(1, QColor(60, 90, 40));
        p.fillRect(image.rect(), sky);
        std::mt19937 random(width);
        for (int i = 0; i < 300; ++i) {
            const QPointF at(random() % width, random() % height);
            QRadialGradient blob(at, width / 12.0);
            blob.setColorAt(0, QColor(random() % 256, random() % 256, random() % 256, 120));
            blob.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(image.rect(), blob);
        }
    }
    std::mt19937 random(width + 1);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random() % 17) - 8;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                          std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    const std::string path = *files / ("photo" + std::to_string(width) + ".jpg");
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setQuality(90);
    writer.write(image);
    std::fprintf(stderr, "%s: %lld bytes\n", path.c_str(), QFileInfo(QString::fromStdString(path)).size());
    return made[width] = path;
}

void WholeFunction(benchmark::State& state) {
    const std::string path = photo(int(state.range(0)), int(state.range(0)) * 3 / 4);
    OffscreenGl gl{16, 16};
    for (auto _ : state) {
        GLuint name = loadUserPicture(path, 1920, 1080);
        glFinish();
        if (name == 0) state.SkipWithError("not loaded");
        state.PauseTiming();
        glDeleteTextures(1, &name);
        state.ResumeTiming();
    }
}
BENCHMARK(WholeFunction)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void DecodingOnly(benchmark::State& state) {
    const std::string path = photo(int(state.range(0)), int(state.range(0)) * 3 / 4);
    for (auto _ : state) benchmark::DoNotOptimize(decodeUserPicture(path, 1920, 1080));
}
BENCHMARK(DecodingOnly)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// What the function hands SOIL for either photo on a 1920 x 1080 screen:
// 2048 x 1024 RGB, which SOIL compresses and mipmaps on the CPU.
void TextureOnly(benchmark::State& state) {
    OffscreenGl gl{16, 16};
    std::vector<unsigned char> pixels(std::size_t(2048) * 1024 * 3, 128);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (unsigned char)(i * 7 % 251);
    for (auto _ : state) {
        GLuint name = SOIL_create_OGL_texture(pixels.data(), 2048, 1024, 3, SOIL_CREATE_NEW_ID,
                                              SOIL_FLAG_MIPMAPS | SOIL_FLAG_INVERT_Y |
                                                  SOIL_FLAG_COMPRESS_TO_DXT | SOIL_FLAG_NTSC_SAFE_RGB);
        glFinish();
        state.PauseTiming();
        glDeleteTextures(1, &name);
        state.ResumeTiming();
    }
}
BENCHMARK(TextureOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    files = std::make_unique<TempDir>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    files.reset();
    return 0;
}
