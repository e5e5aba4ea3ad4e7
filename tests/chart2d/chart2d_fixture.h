// A small chart whose scale is one unit per pixel on both axes, so that expected
// pixel positions can be read straight from the values.
#pragma once
#include <gtest/gtest.h>

#include <QImage>

#include "chart2d/Chart2D.h"

// 200 x 150 control, work area (40, 25) of 145 x 75 pixels: X 0..144 and Y 0..74 give
// ratios of exactly 1.
class SmallChart : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(200, 150);
        TSignal& s = chart.Signal();
        s.SetNbCrv(2);
        s.SetNbPts(5);
        s.SetOffsetX(0);
        s.SetWidth(144);
        s.SetOffsetY(0);
        s.SetHeight(74);
        chart.RestoreCursPos();
    }
    int Left() const { return chart.Appearance().WorkOrigin.x(); }
    int Top() const { return chart.Appearance().WorkOrigin.y(); }
    int Right() const { return chart.RightEdge(); }
    int Bottom() const { return chart.BottomEdge(); }
    QRgb Pixel(int x, int y) const { return chart.MyBitmap.pixel(x, y) & 0xFFFFFF; }
    static QRgb Rgb(TColor c) { return ToRgb32(c) & 0xFFFFFF; }

    TChart2D chart;
};
