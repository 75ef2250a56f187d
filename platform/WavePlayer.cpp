#include "platform/WavePlayer.h"

#include "platform/WaveFile.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Hands out the sound without end: a read past the last frame goes on from
// the first, inside the same read, so the output never sees a seam.
class LoopDevice : public QIODevice {
public:
    LoopDevice(std::vector<char> frames, std::atomic<std::uint64_t>& fed)
        : frames_(std::move(frames)), fed_(fed) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return std::numeric_limits<int>::max() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 max) override {
        const auto size = qint64(frames_.size());
        qint64 done = 0;
        while (done < max) {
            const qint64 n = std::min(max - done, size - position_);
            std::memcpy(data + done, frames_.data() + position_, std::size_t(n));
            done += n;
            position_ = (position_ + n) % size;
        }
        fed_ += std::uint64_t(done);
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<char> frames_;
    qint64 position_ = 0;
    std::atomic<std::uint64_t>& fed_;
};

QAudioFormat::SampleFormat sampleFormat(WaveSound::Sample sample) {
    switch (sample) {
    case WaveSound::Sample::UInt8: return QAudioFormat::UInt8;
    case WaveSound::Sample::Int16: return QAudioFormat::Int16;
    case WaveSound::Sample::Int32: return QAudioFormat::Int32;
    case WaveSound::Sample::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

// Said once per run: a machine without sound is no fault worth repeating.
void reportNoOutput() {
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        std::fprintf(stderr, "marlune: no audio output; sounds stay silent\n");
}

// How much the output queues ahead. Qt refills it from a timer on the
// output thread; with 100 ms, a machine busy on both cores let it run dry
// (gaps of 60-70 ms heard), with 250 ms never. Stopping drops what is
// queued, so the size costs no delay there.
constexpr int bufferMilliseconds = 250;

}  // namespace

struct WavePlayer::Engine {
    QThread thread;
    QObject* context = nullptr;  // lives on `thread`; the sink and device too
    QAudioSink* sink = nullptr;
    LoopDevice* device = nullptr;
    float volume = 1.0f;
    std::atomic<bool> playing{false};
    std::atomic<std::uint64_t> fed{0};

    Engine() {
        thread.setObjectName("wave-player");
        context = new QObject;
        context->moveToThread(&thread);
        thread.start();
    }
    ~Engine() {
        onThread([this] { release(); });
        thread.quit();
        thread.wait();
        delete context;
    }

    template <class F>
    void onThread(F f) {
        QMetaObject::invokeMethod(context, std::move(f), Qt::BlockingQueuedConnection);
    }

    // On the thread.
    void release() {
        if (sink) {
            // Drop what is queued before stopping: stopping alone plays it out.
            sink->reset();
            sink->stop();
        }
        delete sink;
        delete device;
        sink = nullptr;
        device = nullptr;
        playing = false;
    }

    // On the thread.
    bool start(WaveSound sound) {
        release();
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) {
            reportNoOutput();
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(sound.sampleRate);
        format.setChannelCount(sound.channels);
        format.setSampleFormat(sampleFormat(sound.sample));

        fed = 0;
        const int bytesPerSecond = sound.sampleRate * sound.bytesPerFrame();
        device = new LoopDevice(std::move(sound.frames), fed);
        device->open(QIODevice::ReadOnly);
        sink = new QAudioSink(output, format);
        sink->setBufferSize(qsizetype(bytesPerSecond) * bufferMilliseconds / 1000);
        sink->setVolume(volume);
        sink->start(device);
        if (sink->error() != QAudio::NoError) {
            reportNoOutput();
            release();
            return false;
        }
        playing = true;
        return true;
    }
};

WavePlayer::WavePlayer() : engine_(std::make_unique<Engine>()) {}

WavePlayer::~WavePlayer() = default;

bool WavePlayer::playLooping(const std::string& path) {
    std::optional<WaveSound> sound = readWaveFile(path);
    if (!sound) {
        stop();
        std::fprintf(stderr, "marlune: cannot play %s: no wave sound\n", path.c_str());
        return false;
    }
    bool started = false;
    engine_->onThread([&] { started = engine_->start(std::move(*sound)); });
    return started;
}

void WavePlayer::stop() {
    engine_->onThread([this] { engine_->release(); });
}

void WavePlayer::setVolume(int level) {
    const float volume = float(std::clamp(level, 0, 65535)) / 65535.0f;
    engine_->onThread([this, volume] {
        engine_->volume = volume;
        if (engine_->sink) engine_->sink->setVolume(volume);
    });
}

bool WavePlayer::isPlaying() const { return engine_->playing; }

std::uint64_t WavePlayer::bytesFed() const { return engine_->fed; }

}  // namespace platform
