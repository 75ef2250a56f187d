#pragma once

#include <QImage>

#include <algorithm>
#include <vector>

// Colours as floats in 0 to 1, for painting in steps without rounding.
struct Colour {
    float r = 0, g = 0, b = 0;

    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Colour operator*(float k) const { return {r * k, g * k, b * k}; }
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b}; }
};

inline Colour rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

inline Colour mix(const Colour& a, const Colour& b, float t) { return a * (1 - t) + b * t; }

inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A picture being painted: per-pixel passes write it directly, shapes are
// drawn with QPainter on a layer and laid over it.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Colour& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    // A transparent layer of the canvas's size for QPainter.
    QImage newLayer() const {
        QImage layer(width_, height_, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        return layer;
    }

    // Lays a painted layer over the canvas.
    void over(const QImage& layer) {
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            for (int x = 0; x < width_; ++x) {
                const QRgb p = row[x];
                const float a = qAlpha(p) / 255.0f;
                if (a <= 0) continue;
                Colour& c = at(x, y);
                // Premultiplied: the layer's colour already carries its alpha.
                c = c * (1 - a) + Colour{qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f};
            }
        }
    }

    QImage toImage() const {
        QImage image(width_, height_, QImage::Format_RGB32);
        for (int y = 0; y < height_; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width_; ++x) {
                const Colour& c = at(x, y);
                row[x] = qRgb(channel(c.r), channel(c.g), channel(c.b));
            }
        }
        return image;
    }

private:
    static int channel(float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    int width_, height_;
    std::vector<Colour> pixels_;
};
