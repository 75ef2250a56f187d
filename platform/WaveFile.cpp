/*
 * Parses a RIFF WAVE file held in memory into interleaved frames for playback. parseWave walks the
 * chunks from offset 12, keeping the latest fmt chunk; the first data chunk is checked against
 * that format, given a sample kind by sampleOf, and copied (24-bit samples widened) into a
 * WaveSound. readWaveFile only loads the bytes.
 */
#include "platform/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Reads four bytes at `at` as a little-endian unsigned value; callers keep at + 4 within the
// string.
std::uint32_t le32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}
std::uint16_t le16(const std::string& s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> parseFormat(const std::string& bytes, std::size_t at, std::size_t size) {
    // The plain format fills 16 bytes: tag, channels, rate, byte rate (skipped), block align and
    // bits.
    if (size < 16) return std::nullopt;
    Format f;
    f.tag = le16(bytes, at);
    f.channels = le16(bytes, at + 2);
    f.sampleRate = int(le32(bytes, at + 4));
    f.blockAlign = le16(bytes, at + 12);
    f.bits = le16(bytes, at + 14);
    // The extensible format names the real one in the first two bytes of
    // its sub-format GUID.
    if (f.tag == formatExtensible) {
        if (size < 40) return std::nullopt;
        f.tag = le16(bytes, at + 24);
    }
    return f;
}

std::optional<WaveSound::Sample> sampleOf(const Format& f) {
    if (f.tag == formatFloat) {
        if (f.bits == 32) return WaveSound::Sample::Float;
        return std::nullopt;
    }
    if (f.tag != formatPcm) return std::nullopt;
    switch (f.bits) {
    case 8: return WaveSound::Sample::UInt8;
    case 16: return WaveSound::Sample::Int16;
    case 24:
    // 24-bit data is widened before it is stored, so it plays as Int32.
    case 32: return WaveSound::Sample::Int32;
    default: return std::nullopt;
    }
}

// 24-bit little-endian samples into the top of 32-bit ones.
std::vector<char> widen24(const char* data, std::size_t samples) {
    std::vector<char> out(samples * 4);
    for (std::size_t i = 0; i < samples; ++i) {
        // Each 3-byte sample lands in bytes 1-3 above a zero low byte: 01 02 03 becomes 00 01 02
        // 03, the value times 256.
        out[i * 4] = 0;
        std::memcpy(&out[i * 4 + 1], data + i * 3, 3);
    }
    return out;
}

}  // namespace

int WaveSound::bytesPerSample() const {
    switch (sample) {
    case Sample::UInt8: return 1;
    case Sample::Int16: return 2;
    case Sample::Int32:
    case Sample::Float: return 4;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

std::optional<WaveSound> parseWave(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;

    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t declared = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Writers that stream leave the data size open or too large: take
        // what is there.
        const std::size_t size = std::min(declared, bytes.size() - body);
        if (id == "fmt ") {
            format = parseFormat(bytes, body, size);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format || format->channels <= 0 || format->sampleRate <= 0) return std::nullopt;
            const auto sample = sampleOf(*format);
            if (!sample) return std::nullopt;
            const int stored = format->bits / 8;
            // Block align must equal whole bytes per sample times channels: 24-bit stereo needs 6;
            // anything else is refused.
            if (format->blockAlign != stored * format->channels) return std::nullopt;
            // A partial last frame is dropped: 16-bit stereo (block align 4) with 1,003 bytes
            // gives 250 frames, 1,000 bytes.
            const std::size_t frames = size / std::size_t(format->blockAlign);
            if (frames == 0) return std::nullopt;

            WaveSound sound;
            sound.sampleRate = format->sampleRate;
            sound.channels = format->channels;
            sound.sample = *sample;
            const char* data = bytes.data() + body;
            const std::size_t samples = frames * std::size_t(format->channels);
            if (format->bits == 24)
                sound.frames = widen24(data, samples);
            else
                sound.frames.assign(data, data + frames * std::size_t(format->blockAlign));
            return sound;
        }
        // The walk steps by the declared size, not the clamped one, so a chunk running past the
        // end is the last one looked at.
        at = body + declared + (declared & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<WaveSound> readWaveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Opened with ate, tellg gives the file size to allocate before rewinding to read it all.
    std::string bytes(std::size_t(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return std::nullopt;
    return parseWave(bytes);
}

}  // namespace platform
