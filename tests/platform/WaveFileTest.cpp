/*
 * Tests platform::parseWave and readWaveFile on RIFF files built in memory. Small helpers assemble
 * little-endian fields, padded chunks, plain and extensible format headers and the RIFF wrapper,
 * so each case states only the layout it varies. The cases cover which sample formats are accepted
 * and how their frames come back, data chunks that declare more bytes than are present, and
 * headers that are refused.
 */
#include "TempDir.h"
#include "platform/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using platform::WaveSound;

namespace {

// Little-endian bytes of value, lowest first: le(0x1234, 2) gives 0x34 then 0x12.
std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A chunk is its four-character id, a declared size and the body, plus one pad byte after an
// odd-length body; the declared size may differ from the body's length so that tests can describe
// data that is cut short.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t declared) {
    std::string out = id + le(declared, 4) + body;
    if (body.size() % 2) out += '\0';
    return out;
}
std::string chunk(const std::string& id, const std::string& body) {
    return chunk(id, body, std::uint32_t(body.size()));
}

std::string fmt(int tag, int channels, int rate, int bits) {
    // Block align is the number of bytes per frame, so 2 channels of 16 bits give 4; the byte rate
    // field is the sample rate times that.
    const int align = channels * bits / 8;
    return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                             le(align, 2) + le(bits, 2));
}

// The extensible header, naming `subTag` in its sub-format GUID.
std::string fmtExtensible(int subTag, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    const std::string guidTail = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
    return chunk("fmt ", le(0xFFFE, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                             le(align, 2) + le(bits, 2) + le(22, 2) + le(bits, 2) + le(3, 4) +
                             le(subTag, 2) + std::string(guidTail.data(), 14));
}

// The RIFF size counts the WAVE tag plus all chunks, which is the file length less the eight-byte
// RIFF id and size.
std::string riff(const std::string& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

std::string bytesOf(const std::vector<char>& v) { return {v.begin(), v.end()}; }

}  // namespace

TEST(WaveFile, SixteenBitStereoAfterOtherChunksOfOddSize) {
    const std::string pcm = le(0x1234, 2) + le(0xFEDC, 2) + le(0x0001, 2) + le(0x8000, 2);
    const auto sound =
        platform::parseWave(riff(fmt(1, 2, 22050, 16) + chunk("LIST", "abc") + chunk("data", pcm)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sample, WaveSound::Sample::Int16);
    EXPECT_EQ(sound->bytesPerFrame(), 4);
    EXPECT_EQ(bytesOf(sound->frames), pcm);
}

TEST(WaveFile, SampleFormatsItCanPlay) {
    struct Case {
        std::string format;
        std::string data;
        WaveSound::Sample sample;
        std::string frames;
    };
    const std::string three = std::string("\x01\x02\x03", 3);
    for (const Case& c : {
             // 8-bit samples stay unsigned and come back unchanged, with 0x80 as the midpoint.
             Case{fmt(1, 1, 8000, 8), "\x80\x7F", WaveSound::Sample::UInt8, "\x80\x7F"},
             // 24-bit samples move to the top three bytes of 32.
             Case{fmt(1, 1, 8000, 24), three + three, WaveSound::Sample::Int32,
                  std::string("\0", 1) + three + std::string("\0", 1) + three},
             Case{fmt(1, 1, 8000, 32), "abcd", WaveSound::Sample::Int32, "abcd"},
             Case{fmt(3, 1, 8000, 32), "abcd", WaveSound::Sample::Float, "abcd"},
             Case{fmtExtensible(1, 1, 8000, 16), "ab", WaveSound::Sample::Int16, "ab"},
             Case{fmtExtensible(3, 1, 8000, 32), "abcd", WaveSound::Sample::Float, "abcd"},
         }) {
        SCOPED_TRACE(c.frames.size());
        const auto sound = platform::parseWave(riff(c.format + chunk("data", c.data)));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sample, c.sample);
        EXPECT_EQ(bytesOf(sound->frames), c.frames);
    }
}

// A data size left open by a streaming writer, or larger than the file:
// the whole frames that are there.
TEST(WaveFile, DataCutShortKeepsTheWholeFramesThatAreThere) {
    const std::string pcm = "abcdefghij";  // two and a half stereo frames
    for (const std::uint32_t declared : {0xFFFFFFFFu, 400u}) {
        // The data header is written by hand with no pad, followed by 10 bytes; only the two whole
        // 4-byte frames survive.
        const auto sound = platform::parseWave(riff(fmt(1, 2, 8000, 16)) + "data" + le(declared, 4) + pcm);
        ASSERT_TRUE(sound);
        EXPECT_EQ(bytesOf(sound->frames), "abcdefgh");
    }
}

TEST(WaveFile, WhatItRefuses) {
    const std::string data = chunk("data", "abcd");
    for (const std::string& bytes : {
             std::string(),
             std::string("RIFX") + riff(fmt(1, 1, 8000, 16) + data).substr(4),
             riff(fmt(2, 1, 8000, 16) + data),   // ADPCM
             riff(fmt(1, 1, 8000, 12) + data),   // 12-bit
             riff(fmt(3, 1, 8000, 64) + data),   // double
             riff(fmt(1, 0, 8000, 16) + data),   // no channels
             riff(data + fmt(1, 1, 8000, 16)),   // data before its format
             riff(fmt(1, 1, 8000, 16) + chunk("data", "")),  // nothing to loop
             riff(fmt(1, 2, 8000, 16) + chunk("data", "ab")),  // not one whole frame
             riff(chunk("fmt ", "short") + data),
         })
        EXPECT_FALSE(platform::parseWave(bytes)) << bytes.size();
}

TEST(WaveFile, ReadsAFileOrNothing) {
    TempDir dir;
    writeFile(dir / "a.wav", riff(fmt(1, 1, 8000, 16) + chunk("data", "abcd")));
    const auto sound = platform::readWaveFile(dir / "a.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames.size(), 4u);
    EXPECT_FALSE(platform::readWaveFile(dir / "missing.wav"));
}
