// Labels and bands laid over the graph: above their points, inside the plot,
// the lower-priority label left out where two would collide, bands under the
// curves; both follow the zoom and reach the printout.
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "chart2d_fixture.h"

namespace {

class Chart2DAnnotations : public SmallChart {
protected:
    // Top-left corner of each label drawn, by text.
    std::map<QString, QPoint> Draw() {
        std::map<QString, QPoint> drawn;
        chart.OnTextOut = [&](int x, int y, const QString& t) {
            if (t.startsWith("L")) drawn[t] = QPoint(x, y);
        };
        chart.Paint2D();
        chart.OnTextOut = nullptr;
        return drawn;
    }
};

}  // namespace

TEST_F(Chart2DAnnotations, LabelsAboveTheirPointsInsideAndApart) {
    // A graph drawn without labels keeps its picture between frames; labels
    // added later are drawn all the same.
    chart.Paint2D();
    chart.Paint2D();
    chart.Labels = {{20, 30, "L1", 1}, {24, 32, "L2", 5}, {100, 40, "L3", 2}, {143, 20, "L4", 3}};
    auto drawn = Draw();
    EXPECT_EQ(drawn.count("L1"), 0u) << "collides with the higher-priority L2";
    ASSERT_EQ(drawn.count("L2"), 1u);
    ASSERT_EQ(drawn.count("L3"), 1u);
    ASSERT_EQ(drawn.count("L4"), 1u);
    EXPECT_LT(drawn["L2"].y(), chart.YToPixel(32)) << "above its point";
    QFont font = chart.font();
    font.setPointSize(8);
    EXPECT_LE(drawn["L4"].x() + QFontMetrics(font, &chart.MyBitmap).horizontalAdvance("L4"), Right())
        << "moved inside at the right edge";
    for (const auto& [text, at] : drawn) {
        EXPECT_GE(at.x(), Left()) << text.toStdString();
        EXPECT_GE(at.y(), Top()) << text.toStdString();
    }
    // Zoomed on 10 ... 34: L3 and L4 lie outside, L1 and L2 move apart and both show.
    chart.Zoom().OffsetX = 10;
    chart.Zoom().Width = 24;
    drawn = Draw();
    EXPECT_EQ(drawn.count("L3"), 0u);
    EXPECT_EQ(drawn.count("L4"), 0u);
    EXPECT_EQ(drawn.count("L1"), 1u);
    EXPECT_EQ(drawn.count("L2"), 1u);
    EXPECT_EQ(drawn["L2"].x() - drawn["L1"].x(), chart.XToPixel(24) - chart.XToPixel(20));
}

TEST_F(Chart2DAnnotations, BandsUnderTheCurvesFollowTheZoom) {
    const TColor band = 0x0000FF;
    chart.Paint2D();
    chart.Paint2D();
    chart.Bands = {{30, 50, band, bsSolid}};
    chart.Paint2D();
    const int y = Top() + 10;
    EXPECT_EQ(Pixel(chart.XToPixel(40), y), Rgb(band));
    EXPECT_NE(Pixel(chart.XToPixel(20), y), Rgb(band));
    EXPECT_NE(Pixel(chart.XToPixel(60), y), Rgb(band));
    EXPECT_NE(Pixel(chart.XToPixel(40), Top() - 2), Rgb(band)) << "inside the plot only";
    chart.Zoom().OffsetX = 35;
    chart.Zoom().Width = 72;
    chart.Paint2D();
    EXPECT_EQ(Pixel(Left() + 1, y), Rgb(band));
    EXPECT_EQ(Pixel(chart.XToPixel(49), y), Rgb(band));
    EXPECT_NE(Pixel(chart.XToPixel(55), y), Rgb(band));
    chart.Bands.clear();
    chart.Paint2D();
    EXPECT_NE(Pixel(chart.XToPixel(40), y), Rgb(band));
}

TEST_F(Chart2DAnnotations, LabelsReachThePrintout) {
    chart.Labels = {{40, 30, "L1", 1}, {110, 60, "L2", 1}};
    chart.Bands = {{10, 20, 0x808080, bsBDiagonal}};
    chart.Paint2D();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("graph.pdf"));
    std::vector<QString> texts;
    chart.OnTextOut = [&](int, int, const QString& t) { texts.push_back(t); };
    {
        QPainter painter(&printer);
        chart.Print(printer, painter);
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "L1"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "L2"), 1);
}
