// The user-picture function on large photos: a 4000 x 3000 (12 MP) and an
// 8000 x 6000 (48 MP) JPEG, for a 1920 x 1080 screen; and its two halves,
// decoding and SOIL's texture making, to show which dominates. Then the
// halves as the picture loader splits them: the decode and cut to the
// background's shape on a worker (with the memory it needs at its peak),
// the upload a frame waits for, and the memory each loaded picture holds.
//
//   user_picture_bench

#include "OffscreenGl.h"
#include "TempDir.h"
#include "assets/PictureLoader.h"
#include "assets/UserPicture.h"
#include "assets/UserPictureDecoding.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <SOIL/SOIL.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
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
// 2048 x 1024 RGB, which SOIL compresses and mipmaps on the CPU. All of
// it once ran on the GL thread.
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

// The 1920 x 1080 screen's background surface: 110 by 40 units.
constexpr double kSurfaceAspect = 110.0 / 40;

// Resident and peak resident memory in kB, from /proc/self/status.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// Resets the peak (VmHWM) to the current resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A worker's part: decoding, cut, and the texture's levels built and
// compressed. "peak MB" is the most memory one picture needed beyond what
// was already resident.
void OnWorker(benchmark::State& state) {
    const std::string path = photo(int(state.range(0)), int(state.range(0)) * 3 / 4);
    const PictureLoader::Decoder decode = PictureLoader::userPictures(1920, 1080, kSurfaceAspect, true);
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKb("VmRSS");
        TextureLevels texture = decode(path);
        peak = std::max(peak, statusKb("VmHWM") - before);
        if (texture.empty()) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(texture);
    }
    state.counters["peak MB"] = peak / 1024.0;
}
BENCHMARK(OnWorker)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The GL thread's part, which a frame waits for: the compressed levels of
// the 48 MP photo handed to the context.
void UploadOnGlThread(benchmark::State& state) {
    const TextureLevels texture =
        PictureLoader::userPictures(1920, 1080, kSurfaceAspect, true)(photo(8000, 6000));
    OffscreenGl gl{16, 16};
    for (auto _ : state) {
        const GLuint name = uploadTextureLevels(texture);
        glFinish();
        if (name == 0) state.SkipWithError("not uploaded");
        state.PauseTiming();
        releaseUserPicture(name);
        state.ResumeTiming();
    }
    state.counters["width"] = texture.levels.empty() ? 0 : texture.levels[0].width;
    state.counters["height"] = texture.levels.empty() ? 0 : texture.levels[0].height;
    state.counters["MB"] = texture.byteCount() / 1048576.0;
}
BENCHMARK(UploadOnGlThread)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Bytes the allocator has handed out and not had back.
long heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// What ten loaded pictures keep once their decoded pixels are gone: the
// textures in the driver's memory.
void HeldPerPicture(benchmark::State& state) {
    const TextureLevels decoded =
        PictureLoader::userPictures(1920, 1080, kSurfaceAspect, true)(photo(8000, 6000));
    OffscreenGl gl{16, 16};
    releaseUserPicture(uploadTextureLevels(decoded));  // the driver's first-use allocations
    glFinish();
    constexpr int kPictures = 10;
    long held = 0;
    for (auto _ : state) {
        const long before = heapInUse();
        GLuint names[kPictures];
        for (GLuint& name : names) name = uploadTextureLevels(decoded);
        glFinish();
        held = heapInUse() - before;
        state.PauseTiming();
        for (GLuint name : names) releaseUserPicture(name);
        glFinish();
        state.ResumeTiming();
    }
    state.counters["MB each"] = held / 1048576.0 / kPictures;
    state.counters["levels MB"] = decoded.byteCount() / 1048576.0;
}
BENCHMARK(HeldPerPicture)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Large blocks always mapped and unmapped, so the peak resident size
    // shows what one decode needs.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    files = std::make_unique<TempDir>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    files.reset();
    return 0;
}
