// Shared set-up of the waterfall tests: a chart whose columns lie at whole
// wavelengths 300, 301, ... so that snapping cases fall exactly between columns.
#pragma once
#include <cmath>
#include <cstdint>

#include <QImage>

#include "chart3d/Chart3D.h"

inline void SetWholeWavelengths(TChart3D& chart, double first = 300)
{
    for (int c = 0; c < chart.PointsX(); ++c)
        chart.HdXData[static_cast<size_t>(c)] = static_cast<float>(first + c);
}

// A spectrum fading over the rows: three bands, percent of full scale.
inline void FillFadingSeries(TChart3D& chart)
{
    for (int r = 0; r < chart.PointsY(); ++r)
        for (int c = 0; c < chart.PointsX(); ++c) {
            const double l = chart.HdXData[static_cast<size_t>(c)];
            auto band = [l](double centre, double width, double height) {
                const double d = (l - centre) / width;
                return height * std::exp(-d * d);
            };
            chart.HdZData[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                static_cast<float>((band(450, 25, 70) + band(545, 12, 95) + band(611, 9, 85)) * std::exp(-r / 35.0));
        }
}

// Pixels of one exact colour (0x00BBGGRR) in a picture.
inline int CountColour(const QImage& image, uint32_t bgr)
{
    const uint32_t rgb = 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                ++n;
    return n;
}

inline int CountNot(const QImage& image, uint32_t bgr)
{
    return image.width() * image.height() - CountColour(image, bgr);
}
