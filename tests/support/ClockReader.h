#pragma once

#include <QColor>
#include <QImage>

#include <map>
#include <string>

// Reads seven-segment digits off a picture of the clock, by looking at one
// point of each segment (units of the digit width w): a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle. The points
// of e and f stay clear of the colon dots that a 1 moved left overlaps.
inline std::string litSegments(const QImage& image, int x, int top, int w, QColor lit) {
    static const std::map<char, std::pair<double, double>> middles = {
        {'a', {0.5, 0.1}}, {'b', {0.9, 0.5}}, {'c', {0.9, 1.4}}, {'d', {0.5, 1.8}},
        {'e', {0.1, 1.15}}, {'f', {0.1, 0.3}}, {'g', {0.5, 1.0}}};
    std::string segments;
    for (const auto& [name, m] : middles)
        if (image.pixelColor(x + int(m.first * w), top + int(m.second * w)).rgb() == lit.rgb())
            segments += name;
    return segments;
}

inline const char* const digitSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                              "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// The digit drawn at x, or -1 when the lit segments make none.
inline int readDigit(const QImage& image, int x, int top, int w, QColor lit) {
    const std::string segments = litSegments(image, x, top, w, lit);
    for (int d = 0; d < 10; ++d)
        if (segments == digitSegments[d]) return d;
    return -1;
}
