#include "scene/FrameMeter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
std::int64_t envNumber(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

double cpuMs(const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}
}  // namespace

FrameMeter::FrameMeter()
    : limit_(envNumber("MARLUNE_FRAME_LIMIT", 0)),
      warmup_(std::max<std::int64_t>(1, envNumber("MARLUNE_FRAME_WARMUP", 50))) {}

bool FrameMeter::frameDone() {
    if (!enabled()) return false;
    ++frames_;
    if (frames_ == warmup_) {
        startWall_ = std::chrono::steady_clock::now();
        getrusage(RUSAGE_SELF, &startUsage_);
        std::fprintf(stderr, "frame-meter: start\n");
        std::fflush(stderr);
        return false;
    }
    if (frames_ < warmup_ + limit_) return false;

    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startWall_)
            .count();
    std::fprintf(stderr, "frame-meter: frames=%lld wall_ms=%.1f cpu_ms=%.1f\n",
                 static_cast<long long>(limit_), wallMs, cpuMs(end) - cpuMs(startUsage_));
    std::fflush(stderr);
    return true;
}
