/*
 * Times frames when an environment variable gives a frame count. Each tick calls tickStarted()
 * before frameDone(). After a warm-up, frameDone() stores each tick's work time and the gap since
 * the previous tick's start. Once the count is reached, it prints the wall time, CPU time and
 * percentiles to stderr and returns true.
 */
#include "scene/FrameMeter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
std::int64_t envNumber(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    // Unset or empty gives the fallback; text that is not a number gives 0.
    return value && *value ? std::atoll(value) : fallback;
}

double cpuMs(const rusage& u) {
    // User plus system CPU time, in milliseconds.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The value below which the given share of the samples lie.
float percentile(std::vector<float> samples, double share) {
    if (samples.empty()) return 0;
    // The index is truncated: 20 samples at 0.95 give 18, and 1.0 gives the maximum. The sort
    // works on a copy.
    const auto at = std::size_t(share * double(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[at];
}
}  // namespace

FrameMeter::FrameMeter()
    : limit_(envNumber("MARLUNE_FRAME_LIMIT", 0)),
      warmup_(std::max<std::int64_t>(1, envNumber("MARLUNE_FRAME_WARMUP", 50))) {
    if (!enabled()) return;
    workMs_.reserve(std::size_t(limit_));
    intervalMs_.reserve(std::size_t(limit_));
}

void FrameMeter::tickStarted() {
    if (!enabled()) return;
    previousTickStart_ = tickStart_;
    tickStart_ = Clock::now();
}

bool FrameMeter::frameDone() {
    if (!enabled()) return false;
    ++frames_;
    const auto now = Clock::now();
    // The warm-up's last frame starts the clocks without taking a sample, so sampling begins with
    // the next frame.
    if (frames_ == warmup_) {
        startWall_ = now;
        getrusage(RUSAGE_SELF, &startUsage_);
        std::fprintf(stderr, "frame-meter: start\n");
        std::fflush(stderr);
        return false;
    }
    if (frames_ < warmup_) return false;
    workMs_.push_back(float(msBetween(tickStart_, now)));
    intervalMs_.push_back(float(msBetween(previousTickStart_, tickStart_)));
    // With warm-up 50 and limit 100, frames 51 to 150 are sampled, and frame 150 reports and
    // returns true.
    if (frames_ < warmup_ + limit_) return false;

    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    report(msBetween(startWall_, now), cpuMs(end) - cpuMs(startUsage_));
    return true;
}

void FrameMeter::report(double wallMs, double cpu) {
    // Ticks that start more than 30 ms after the previous one count as late.
    const auto late = std::count_if(intervalMs_.begin(), intervalMs_.end(),
                                    [](float ms) { return ms > 30; });
    std::fprintf(stderr,
                 "frame-meter: frames=%lld wall_ms=%.1f cpu_ms=%.1f"
                 " work_ms_p50=%.1f work_ms_p95=%.1f work_ms_max=%.1f"
                 " interval_ms_p50=%.1f interval_ms_p95=%.1f late_ticks=%lld\n",
                 static_cast<long long>(limit_), wallMs, cpu, percentile(workMs_, 0.5),
                 percentile(workMs_, 0.95), percentile(workMs_, 1.0),
                 percentile(intervalMs_, 0.5), percentile(intervalMs_, 0.95),
                 static_cast<long long>(late));
    std::fflush(stderr);
}
