#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Whether `holds` comes true within the time given, asked every 50 ms: the
// program under test answers at its own pace, slower on a busy machine.
inline bool eventually(const std::function<bool()>& holds, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return holds();
}
