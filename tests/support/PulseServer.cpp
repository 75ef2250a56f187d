/*
 * Runs a private PulseAudio daemon with one null sink named "test", reached through a unix socket
 * in its own temporary directory. Tools around it are each pointed at that socket with
 * PULSE_SERVER: pactl counts playback streams, and parec records the sink's monitor into a raw
 * file. Recordings come back as interleaved signed 16-bit little-endian samples at
 * PulseServer::sampleRate and PulseServer::channels. measureLevels gets overall RMS and peak dB
 * from sox, and windowLevels computes a dB level for each fixed slice of time itself.
 */
#include "PulseServer.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Home, runtime, config and cache all point into dir, so the daemon's sockets and state files stay
// inside that temporary directory.
std::vector<std::string> privateHome(const TempDir& dir) {
    return {"HOME=" + dir / "home", "XDG_RUNTIME_DIR=" + dir / "runtime",
            "XDG_CONFIG_HOME=" + dir / "config", "XDG_CACHE_HOME=" + dir / "cache"};
}

}  // namespace

// The child's stderr goes to a file that is read after the wait; the result is empty when the
// child did not end within 20 s, and an empty result never compares equal to 0.
std::optional<int> runQuietly(const std::vector<std::string>& argv,
                              const std::vector<std::string>& overrides, std::string* errorOutput) {
    TempDir dir;
    Subprocess::Options options;
    options.argv = argv;
    options.env = environmentWith(overrides);
    options.stderrPath = dir / "err";
    Subprocess child(options);
    const auto status = child.wait(20s);
    if (errorOutput) *errorOutput = readFile(dir / "err");
    return status;
}

PulseServer::PulseServer() {
    // The subdirectories must exist before the daemon starts, since privateHome points its
    // environment at them.
    for (const char* sub : {"home", "runtime", "config", "cache"}) ::mkdir((dir_ / sub).c_str(), 0700);
    const std::string socket = dir_ / "native";
    address_ = "unix:" + socket;

    // -n: no default script, only the two modules; anonymous clients, so
    // nobody needs the cookie. As root pulseaudio warns that it is meant for
    // a user session, and runs.
    Subprocess::Options options;
    options.argv = {"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                    "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                    "--log-target=stderr",
                    "--load=module-null-sink sink_name=test norewinds=1 rate=44100 channels=2",
                    "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
    options.env = environmentWith(privateHome(dir_));
    options.stderrPath = dir_ / "pulseaudio.log";
    daemon_ = std::make_unique<Subprocess>(options);

    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // The server counts as ready only once the socket exists and "pactl info" succeeds through it;
    // a daemon that has already exited ends the wait early, and its log goes into the exception.
    while (std::chrono::steady_clock::now() < deadline) {
        if (!daemon_->running()) break;
        struct stat s {};
        if (::stat(socket.c_str(), &s) == 0 &&
            runQuietly({"pactl", "info"}, {"PULSE_SERVER=" + address_}) == 0)
            return;
        std::this_thread::sleep_for(20ms);
    }
    throw std::runtime_error("pulseaudio did not start: " + readFile(dir_ / "pulseaudio.log"));
}

PulseServer::~PulseServer() {
    // SIGTERM first; SIGKILL only when the daemon has not ended within 5 s.
    daemon_->kill(SIGTERM);
    if (!daemon_->wait(5s)) daemon_->kill(SIGKILL);
}

int PulseServer::playbackStreams() const {
    TempDir out;
    Subprocess::Options options;
    options.argv = {"pactl", "list", "short", "sink-inputs"};
    options.env = environmentWith({"PULSE_SERVER=" + address_});
    options.stdoutPath = out / "list";
    Subprocess pactl(options);
    // A failed or timed-out pactl gives -1, so it cannot be taken for zero streams; each non-empty
    // line of the list is one sink input.
    if (pactl.wait(20s) != 0) return -1;
    std::istringstream lines(readFile(out / "list"));
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ++count;
    return count;
}

SinkRecording::SinkRecording(const PulseServer& server) : path_(dir_ / "recording.raw") {
    Subprocess::Options options;
    // Records the monitor of the null sink named "test" in the same format that stop() decodes;
    // the 10 ms latency makes parec start writing soon.
    options.argv = {"parec", "--device=test.monitor", "--format=s16le",
                    "--rate=" + std::to_string(PulseServer::sampleRate),
                    "--channels=" + std::to_string(PulseServer::channels), "--latency-msec=10"};
    options.env = environmentWith({"PULSE_SERVER=" + server.address()});
    options.stdoutPath = path_;
    options.stderrPath = dir_ / "parec.log";
    parec_ = std::make_unique<Subprocess>(options);
    // The recording has begun once parec writes; the monitor of an idle
    // null sink still delivers silence.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    struct stat s {};
    // A file that is still empty when parec exits or time runs out throws, with parec's log
    // attached.
    while (std::chrono::steady_clock::now() < deadline && parec_->running()) {
        if (::stat(path_.c_str(), &s) == 0 && s.st_size > 0) return;
        std::this_thread::sleep_for(5ms);
    }
    throw std::runtime_error("parec did not record: " + readFile(dir_ / "parec.log"));
}

SinkRecording::~SinkRecording() {
    if (parec_) stop();
}

std::vector<std::int16_t> SinkRecording::stop() {
    parec_->kill(SIGTERM);
    // The second wait reaps parec after a SIGKILL; resetting parec_ keeps the destructor from
    // stopping it again.
    if (!parec_->wait(5s)) parec_->kill(SIGKILL);
    parec_->wait(5s);
    parec_.reset();
    const std::string bytes = readFile(path_);
    // Each pair of bytes is one little-endian sample, e.g. 0x34 then 0x12 give 0x1234; a trailing
    // odd byte is dropped.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}

std::optional<SoundLevels> measureLevels(const std::vector<std::int16_t>& interleaved) {
    TempDir dir;
    std::string bytes(interleaved.size() * 2, '\0');
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        // Encodes the samples back the same way stop() decodes them, low byte first.
        bytes[2 * i] = char(interleaved[i] & 0xFF);
        bytes[2 * i + 1] = char((interleaved[i] >> 8) & 0xFF);
    }
    writeFile(dir / "sound.raw", bytes);
    std::string report;
    // sox reads the raw samples with the same rate, encoding and channels, and "-n stats" writes
    // only the statistics report, which goes to stderr.
    const auto status = runQuietly({"sox", "-t", "raw", "-r", std::to_string(PulseServer::sampleRate),
                                    "-e", "signed", "-b", "16",
                                    "-c", std::to_string(PulseServer::channels),
                                    dir / "sound.raw", "-n", "stats"},
                                   {}, &report);
    if (status != 0) return std::nullopt;
    // "RMS lev dB    -12.57    -12.57    -12.57": the first figure is overall.
    auto figure = [&](const std::string& label) -> std::optional<double> {
        const std::regex line(label + R"(\s+(-?inf|-?[0-9.]+))");
        std::smatch m;
        if (!std::regex_search(report, m, line)) return std::nullopt;
        // Pure silence reports "-inf", which becomes -200 dB, the same floor that windowLevels
        // uses.
        return m[1].str().find("inf") != std::string::npos ? -200.0 : std::stod(m[1].str());
    };
    const auto rms = figure("RMS lev dB"), peak = figure("Pk lev dB");
    if (!rms || !peak) return std::nullopt;
    return SoundLevels{*rms, *peak};
}

std::vector<double> windowLevels(const std::vector<std::int16_t>& interleaved, int milliseconds) {
    // The window counts interleaved values, not frames: with a rate of 44100 and two channels, 100
    // ms gives 4410 frames, so 8820 values.
    const std::size_t window =
        std::size_t(PulseServer::sampleRate) * std::size_t(milliseconds) / 1000 * PulseServer::channels;
    std::vector<double> levels;
    // A trailing part shorter than one window is left out; a window of zero values, from a very
    // short time, gives no levels at all.
    for (std::size_t start = 0; window > 0 && start + window <= interleaved.size(); start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(interleaved[i]) * interleaved[i];
        // The RMS is scaled to full scale (32768), so a full-scale square wave gives about 0 dB
        // and one at half that amplitude about -6 dB.
        const double rms = std::sqrt(sum / double(window)) / 32768.0;
        levels.push_back(rms > 0 ? 20 * std::log10(rms) : -200.0);
    }
    return levels;
}
