#pragma once
// Readability of what a widget paints: contrast ratios between colours as
// the web's accessibility guidelines define them (1 to 21; 4.5 is the least
// for text, 3 for lines and other marks), measured on rendered pixels.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <map>

namespace brindle::qt::testing {

inline double RelativeLuminance(QColor colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double ContrastRatio(QColor one, QColor other) {
    double a = RelativeLuminance(one);
    double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour most pixels of the area have: its background.
inline QColor CommonestColour(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    auto commonest = std::max_element(counts.begin(), counts.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
    return commonest == counts.end() ? QColor() : QColor::fromRgb(commonest->first);
}

// The best contrast any pixel of the area makes with the background: for
// text, its glyphs' solid middle.
inline double StrongestContrast(const QImage& image, QRect area, QColor background) {
    double strongest = 1;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), background));
    return strongest;
}

// Sets the application's palette for as long as it lives.
class AppPalette {
public:
    explicit AppPalette(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~AppPalette() { QApplication::setPalette(saved_); }
    AppPalette(const AppPalette&) = delete;
    AppPalette& operator=(const AppPalette&) = delete;

private:
    QPalette saved_;
};

// A dark colour scheme as desktop theme tools ship it: light text on dark
// grey, a dark shade darker still.
inline QPalette DarkPalette() {
    QPalette dark(QColor(0xFFFFFF), QColor(0x424245), QColor(0x979797), QColor(0x302F2E),
                  QColor(0x4A4947), QColor(0xFFFFFF), QColor(0xFFFFFF), QColor(0x3D3D3D),
                  QColor(0x222020));
    dark.setColor(QPalette::ButtonText, QColor(0xFFFFFF));
    dark.setColor(QPalette::Highlight, QColor(0x12608A));
    dark.setColor(QPalette::HighlightedText, QColor(0xF9F9F9));
    dark.setColor(QPalette::AlternateBase, QColor(0x5C5B5A));
    return dark;
}

} // namespace brindle::qt::testing
