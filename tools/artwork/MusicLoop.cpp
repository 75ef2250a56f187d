#include "tools/artwork/MusicLoop.h"

#include "tools/artwork/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

// A slow, calm piece: eight chords of four seconds each (32 s at 60 beats a
// minute) under a soft bell arpeggio, a warm pad and a round bass, in a
// small room of reverb. Every note and the reverb are rendered around a
// circle of exactly one loop, so what rings past the end sounds at the start
// and the loop point cannot be heard.

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double secondsPerBeat = 1.0;
constexpr int beatsPerChord = 4;
constexpr int chordCount = 8;
constexpr double loopSeconds = secondsPerBeat * beatsPerChord * chordCount;
constexpr int loopFrames = int(loopSeconds * musicSampleRate);

// sin(2 pi * cycles), from a table: the synthesis makes tens of millions of
// these.
float sine(double cycles) {
    static const std::vector<float> table = [] {
        std::vector<float> t(8193);
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(2 * pi * double(i) / 8192));
        return t;
    }();
    const double at = (cycles - std::floor(cycles)) * 8192;
    const std::size_t i = std::size_t(at);
    const float f = float(at - double(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// MIDI notes: bass, then the pad voicing, low to high.
struct Chord {
    int bass;
    std::array<int, 5> pad;
};

// D major: Dmaj9, Bm9, Gmaj9, Asus4(add9), F#m7, Bm7, Em9, Asus2.
constexpr std::array<Chord, chordCount> progression = {{
    {38, {50, 54, 57, 61, 64}},
    {35, {47, 50, 54, 57, 61}},
    {43, {47, 50, 54, 57, 62}},
    {45, {50, 57, 59, 62, 64}},
    {42, {49, 52, 54, 57, 61}},
    {47, {50, 54, 57, 59, 62}},
    {40, {52, 55, 59, 62, 66}},
    {45, {47, 52, 57, 59, 64}},
}};

// Eight eighth-notes per chord, as indexes into the pad voicing raised an
// octave; -1 is a rest. The arpeggio breathes: it rises, turns and leaves
// space at the end of every other chord.
constexpr std::array<std::array<int, 8>, 2> arpeggioShapes = {{
    {0, 2, 3, 4, 3, 2, 1, -1},
    {1, 3, 4, 2, 4, 3, -1, -1},
}};

// A stereo loop being rendered: every write wraps around its end.
struct Loop {
    std::vector<float> left = std::vector<float>(loopFrames, 0.0f);
    std::vector<float> right = std::vector<float>(loopFrames, 0.0f);

    void add(long frame, float l, float r) {
        const long i = ((frame % loopFrames) + loopFrames) % loopFrames;
        left[std::size_t(i)] += l;
        right[std::size_t(i)] += r;
    }
};

// One cycle of the pad's timbre: soft odd and even harmonics falling off
// quickly, like a filtered saw.
std::vector<float> padWavetable() {
    constexpr int size = 4096;
    std::vector<float> table(size + 1);
    for (int i = 0; i <= size; ++i) {
        const double phase = 2 * pi * i / size;
        double v = 0;
        for (int h = 1; h <= 10; ++h) v += std::sin(h * phase) / std::pow(h, 1.7);
        table[std::size_t(i)] = float(v * 0.55);
    }
    return table;
}

float lookup(const std::vector<float>& table, double phase) {
    const double size = double(table.size() - 1);
    const double at = (phase - std::floor(phase)) * size;
    const std::size_t i = std::size_t(at);
    const float f = float(at - double(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Smooth rise and fall of a held note: raised-cosine attack and release.
double padEnvelope(double t, double length, double attack, double release) {
    if (t < 0 || t > length + release) return 0;
    double a = t < attack ? 0.5 - 0.5 * std::cos(pi * t / attack) : 1.0;
    if (t > length) a *= 0.5 + 0.5 * std::cos(pi * (t - length) / release);
    return a;
}

void addPad(Loop& loop, const Chord& chord, double start) {
    static const std::vector<float> table = padWavetable();
    const double length = beatsPerChord * secondsPerBeat;
    const double attack = 1.4, release = 1.8;
    const long first = long(start * musicSampleRate);
    const long frames = long((length + release) * musicSampleRate);
    for (std::size_t v = 0; v < chord.pad.size(); ++v) {
        const double f = frequency(chord.pad[v]);
        // Two voices a few cents apart, one to each side, for a slow chorus.
        const double detune = std::pow(2.0, 4.0 / 1200.0);
        const double pan = 0.3 + 0.4 * double(v) / double(chord.pad.size() - 1);
        const double level = 0.045 / (1.0 + 0.15 * double(v));
        for (long n = 0; n < frames; ++n) {
            const double t = double(n) / musicSampleRate;
            const double env = padEnvelope(t, length, attack, release) * level;
            const double swell = 1.0 + 0.12 * sine(0.23 * t + 0.16 * double(v));
            const float a = lookup(table, f * t * detune);
            const float b = lookup(table, f * t / detune + 0.37);
            const double s = env * swell;
            loop.add(first + n, float(s * (a * (1 - pan) + b * pan * 0.6)),
                     float(s * (b * pan + a * (1 - pan) * 0.6)));
        }
    }
}

void addBass(Loop& loop, int midi, double start) {
    const double length = beatsPerChord * secondsPerBeat;
    const double f = frequency(midi);
    const long first = long(start * musicSampleRate);
    const long frames = long((length + 1.2) * musicSampleRate);
    for (long n = 0; n < frames; ++n) {
        const double t = double(n) / musicSampleRate;
        const double env = padEnvelope(t, length - 0.6, 0.25, 1.8) * std::exp(-t * 0.18);
        const double s = sine(f * t) + 0.18 * sine(2 * f * t) + 0.05 * sine(3 * f * t);
        const float v = float(0.11 * env * s);
        loop.add(first + n, v, v);
    }
}

// A soft bell: a sine carrier with a sine modulator at twice its frequency
// whose depth fades faster than the note, so the attack glints and the tail
// is pure.
void addBell(Loop& loop, int midi, double start, double velocity, double pan) {
    const double f = frequency(midi);
    const long first = long(start * musicSampleRate);
    const double decay = 3.2;
    const long frames = long(decay * 3.0 * musicSampleRate);
    // Exponential fades as one multiplication per sample.
    const double envStep = std::exp(-3.0 / decay / musicSampleRate);
    const double indexStep = std::exp(-5.0 / musicSampleRate);
    double env = 0.085 * velocity, index = 1.6 / (2 * pi);
    for (long n = 0; n < frames; ++n, env *= envStep, index *= indexStep) {
        const double t = double(n) / musicSampleRate;
        const double attack = std::min(1.0, t / 0.006);
        const double v = attack * env * sine(f * t + index * sine(2 * f * t));
        loop.add(first + n, float(v * (1 - pan)), float(v * pan));
    }
}

// Schroeder reverb per channel (four combs in parallel, two all-passes in
// series), run over the loop twice so that the second pass starts with the
// tail of the first: its output is exactly periodic.
std::vector<float> reverberate(const std::vector<float>& dry, std::array<int, 4> combDelays,
                               std::array<int, 2> allpassDelays) {
    std::array<std::vector<float>, 4> combs;
    std::array<std::size_t, 4> combAt{};
    std::array<float, 4> damped{};
    for (int i = 0; i < 4; ++i) combs[std::size_t(i)].assign(std::size_t(combDelays[std::size_t(i)]), 0);
    std::array<std::vector<float>, 2> allpasses;
    std::array<std::size_t, 2> allpassAt{};
    for (int i = 0; i < 2; ++i)
        allpasses[std::size_t(i)].assign(std::size_t(allpassDelays[std::size_t(i)]), 0);

    const float feedback = 0.84f, damping = 0.35f, allpassGain = 0.5f;
    std::vector<float> wet(dry.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < dry.size(); ++n) {
            const float in = dry[n] * 0.25f;
            float sum = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                float& cell = combs[c][combAt[c]];
                const float out = cell;
                damped[c] = out * (1 - damping) + damped[c] * damping;
                cell = in + damped[c] * feedback;
                combAt[c] = (combAt[c] + 1) % combs[c].size();
                sum += out;
            }
            for (std::size_t a = 0; a < 2; ++a) {
                float& cell = allpasses[a][allpassAt[a]];
                const float buffered = cell;
                cell = sum + buffered * allpassGain;
                sum = buffered - sum * allpassGain;
                allpassAt[a] = (allpassAt[a] + 1) % allpasses[a].size();
            }
            if (pass == 1) wet[n] = sum;
        }
    }
    return wet;
}

}  // namespace

std::vector<std::int16_t> synthesiseMusicLoop() {
    Loop loop;
    ArtRandom random(227);
    const double eighth = secondsPerBeat / 2;
    for (int c = 0; c < chordCount; ++c) {
        const Chord& chord = progression[std::size_t(c)];
        const double start = c * beatsPerChord * secondsPerBeat;
        addPad(loop, chord, start);
        addBass(loop, chord.bass, start);
        const auto& shape = arpeggioShapes[std::size_t(c % 2)];
        for (int step = 0; step < 8; ++step) {
            const int voice = shape[std::size_t(step)];
            if (voice < 0) continue;
            // A touch of human timing and touch, the same on every build.
            const double when = start + step * eighth + random.uniform(-0.012, 0.012);
            const double velocity = (step == 0 ? 1.0 : 0.75) * random.uniform(0.85, 1.0);
            const double pan = 0.5 + 0.3 * std::sin(step * 0.9 + c);
            addBell(loop, chord.pad[std::size_t(voice)] + 12, when, velocity, pan);
        }
    }

    const std::vector<float> wetLeft = reverberate(loop.left, {1557, 1617, 1491, 1422}, {225, 556});
    const std::vector<float> wetRight =
        reverberate(loop.right, {1580, 1640, 1514, 1445}, {248, 579});

    std::vector<float> mixed(std::size_t(loopFrames) * 2);
    float peak = 0;
    for (std::size_t n = 0; n < std::size_t(loopFrames); ++n) {
        mixed[2 * n] = loop.left[n] * 0.8f + wetLeft[n] * 0.6f;
        mixed[2 * n + 1] = loop.right[n] * 0.8f + wetRight[n] * 0.6f;
        peak = std::max({peak, std::abs(mixed[2 * n]), std::abs(mixed[2 * n + 1])});
    }
    // Peaks at about -4 dB of full scale: calm, never clipped.
    const float gain = peak > 0 ? 0.63f / peak : 0.0f;
    std::vector<std::int16_t> samples(mixed.size());
    for (std::size_t i = 0; i < mixed.size(); ++i)
        samples[i] = std::int16_t(std::lround(std::clamp(mixed[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return samples;
}
