#include <QFile>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "app/graphs/Chart2DInstances.h"
#include "chart2d_fixture.h"

namespace {

class Chart2DRender : public SmallChart {
protected:
    void SetUp() override {
        SmallChart::SetUp();
        chart.Rules().SetVisible(false);  // nothing over the margins but what a test draws
        chart.Signal().Color[0] = 0x00FF00;  // green
    }
    void SetCurve(std::vector<std::pair<double, double>> pts) {
        TSignal& s = chart.Signal();
        s.SetNbPts(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i) {
            s.XData[0][i] = pts[i].first;
            s.YData[0][i] = pts[i].second;
        }
    }
};

TEST_F(Chart2DRender, ColumnsOfSinglePointsAndOfSharedPixels) {
    // Points 0 and 1 fall in pixel column 10; point 2 alone in column 20; NOT_LINKED
    // so that no joining line hides the columns.
    SetCurve({{10.2, 5}, {10.7, 15}, {20.0, 30}, {30.0, 30}});
    chart.Signal().SetLink(NOT_LINKED);
    chart.Paint2D();
    const auto& cols = chart.aPixels[0];
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0].Abscisse, Left() + 10);
    EXPECT_EQ(cols[0].Min, Bottom() - 16);
    EXPECT_EQ(cols[0].Max, Bottom() - 6);
    EXPECT_EQ(cols[0].IndiceMin, 0);
    EXPECT_EQ(cols[0].IndiceMax, 1);
    EXPECT_EQ(cols[1].Min, cols[1].Max);
    EXPECT_EQ(cols[2].IndiceMax, 3);

    const QRgb green = Rgb(0x00FF00);
    for (int y = Bottom() - 16; y <= Bottom() - 6; ++y) EXPECT_EQ(Pixel(Left() + 10, y), green) << y;
    EXPECT_NE(Pixel(Left() + 10, Bottom() - 17), green);
    EXPECT_NE(Pixel(Left() + 10, Bottom() - 5), green);
    // The single point is one pixel: nothing above, below or beside it.
    EXPECT_EQ(Pixel(Left() + 20, Bottom() - 31), green);
    for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) EXPECT_NE(Pixel(Left() + 20 + dx, Bottom() - 31 + dy), green);
}

// A cross mark has four arms of PointArea pixels around the column's middle, on a
// linked curve only; a lone point keeps its single pixel.
TEST_F(Chart2DRender, CrossMarksOnLinkedCurvesOnly) {
    const struct { TLinkMode link; int area; bool cross; } cases[] = {
        {LINKED, 4, true}, {LINKED, 2, true}, {NOT_LINKED, 4, false}};
    for (auto c : cases) {
        // The second point lies steeply up and to the right, away from the first arms.
        SetCurve({{20, 30}, {60, 70}});
        TSignal& s = chart.Signal();
        s.SetLink(c.link);
        s.PointForm[0] = CROIX;
        s.PointArea = c.area;
        chart.Paint2D();
        const int x = Left() + 20, y = Bottom() - 31;
        const QRgb green = Rgb(0x00FF00);
        EXPECT_EQ(Pixel(x, y), green);
        for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
            SCOPED_TRACE(testing::Message() << "area " << c.area << " link " << int(c.link) << " arm " << dx << "," << dy);
            EXPECT_EQ(Pixel(x + dx * c.area, y + dy * c.area) == green, c.cross);
            EXPECT_NE(Pixel(x + dx * (c.area + 1), y + dy * (c.area + 1)), green);
        }
    }
}

TEST_F(Chart2DRender, RoundingOfRowsIsHalfToEven) {
    // 2.5 rounds to 2 and 3.5 to 4: rows bottom-3 and bottom-5.
    SetCurve({{10, 2.5}, {20, 3.5}, {30, 0}});
    chart.Paint2D();
    EXPECT_EQ(chart.aPixels[0][0].Min, Bottom() - 3);
    EXPECT_EQ(chart.aPixels[0][1].Min, Bottom() - 5);
}

TEST_F(Chart2DRender, MarkedPointAtTheLowerLeftCornerValue) {
    chart.Signal().SetOffsetX(7);
    chart.Signal().SetOffsetY(3);
    SetCurve({{0, -100}, {1, -100}});  // the curve itself stays out of the window
    chart.AddMarker(7, 3);
    chart.Paint2D();
    EXPECT_EQ(chart.XToPixel(7), Left());
    EXPECT_EQ(chart.YToPixel(3), Bottom() - 1);
    // Square of half-size 4 centred on (Left, Bottom - 1): what remains inside the work
    // area is its top edge (row Bottom - 5) and its right edge (column Left + 3).
    const QRgb green = Rgb(0x00FF00);
    const int cx = Left(), cy = Bottom() - 1;
    EXPECT_EQ(Pixel(cx, cy - 4), green);
    EXPECT_EQ(Pixel(cx + 3, cy - 4), green);
    EXPECT_EQ(Pixel(cx + 3, cy), green);
    EXPECT_NE(Pixel(cx + 4, cy - 4), green);
    EXPECT_NE(Pixel(cx + 1, cy - 1), green);  // an outline, not filled
    chart.ClearMarker();
    chart.Paint2D();
    EXPECT_NE(Pixel(cx + 3, cy - 4), green);
}

TEST_F(Chart2DRender, VisualModeShowsAFlatCurveAtFullBrightness) {
    QTemporaryDir dir;
    QImage img(ColorSpectrumSize, 1, QImage::Format_RGB32);
    for (int i = 0; i < ColorSpectrumSize; ++i) img.setPixel(i, 0, qRgb(200, (i / 13) & 0xFF, 100));
    ASSERT_TRUE(img.save(dir.filePath("s.bmp"), "BMP"));
    chart.SetSpectre(dir.filePath("s.bmp").toStdString());
    TSignal& s = chart.Signal();
    s.SetNbCrv(1);  // the line mode follows the highest-numbered curve
    s.SetOffsetX(400);
    s.SetNbPts(145 * 2);
    for (int i = 0; i < s.NbPts(); ++i) {
        s.XData[0][i] = 400 + i * 0.5;
        s.YData[0][i] = 40;
    }
    chart.SetDrawingMode(CHART2D_VISUAL);
    ASSERT_EQ(chart.DrawingMode(), CHART2D_VISUAL);
    ASSERT_TRUE(chart.SpectralLineMode);
    const auto& cols = chart.aPixels[0];
    ASSERT_GT(cols.size(), 100u);
    for (size_t k = 0; k + 1 < cols.size(); k += 17) {
        const int x = cols[k].Abscisse;
        if (x < Left() || x >= Right()) continue;
        const QRgb expected = Rgb(chart.GetLambdaColor(s.XData[0][cols[k].IndiceAverage]));
        EXPECT_EQ(Pixel(x, Top()), expected) << x;
        EXPECT_EQ(Pixel(x, Bottom() - 1), expected) << x;
    }
}

TEST_F(Chart2DRender, TicksOnTheRightEdgeAreDrawnOnePixelFurtherAreNot) {
    chart.Rules().SetVisible(true);
    const QRgb red = Rgb(chart.Rules().PrincipalColor());
    // X window 0..144 (major step 40 -> ticks at 0, 40, ..., none at 144): use 0..100
    // with the same pixels, major step 20, the last tick at value 100.
    chart.Signal().SetWidth(100);
    chart.Paint2D();
    EXPECT_EQ(Pixel(Right(), Bottom() + 1), red);
    EXPECT_EQ(Pixel(Right(), Bottom() + chart.Rules().Principal.Height - 1), red);
    EXPECT_NE(Pixel(Right(), Bottom() + chart.Rules().Principal.Height), red);  // end excluded

    // Shift by one and a half pixels: that tick would be at Right() + 1 and is not drawn.
    chart.Signal().SetOffsetX(-1.5 * 100 / 144);
    chart.Paint2D();
    for (int y = Bottom() + 1; y < Bottom() + 6; ++y) {
        EXPECT_NE(Pixel(Right() + 1, y), red);
        EXPECT_NE(Pixel(Right(), y), red);
    }
}

TEST_F(Chart2DRender, CursorLinesCoverTheWorkAreaHeightOnly) {
    TUCursor& c = chart.Cursor(0);
    c.SetActive(true);
    c.SetStyle(psSolid);
    c.SetColor(0xFF00FF);
    chart.Paint2D();
    c.SetPosition(Left() + 60);
    chart.Paint();
    const QRgb magenta = Rgb(0xFF00FF);
    EXPECT_EQ(chart.MyAuxBitmap.pixel(Left() + 60, Top()) & 0xFFFFFF, magenta);
    EXPECT_EQ(chart.MyAuxBitmap.pixel(Left() + 60, Bottom() - 1) & 0xFFFFFF, magenta);
    EXPECT_NE(chart.MyAuxBitmap.pixel(Left() + 60, Bottom()) & 0xFFFFFF, magenta);
    EXPECT_NE(Pixel(Left() + 60, Top()), magenta);  // only on the shown picture
}

TEST_F(Chart2DRender, ExportToBmpRoundTrip) {
    SetCurve({{0, 0}, {50, 60}, {144, 10}});
    chart.Cursor(0).SetActive(true);
    chart.Paint2D();
    QTemporaryDir dir;
    const std::string path = dir.filePath("graph.bmp").toStdString();
    chart.ExportToBMP(path);
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("BM"));
    f.close();
    QImage back(QString::fromStdString(path));
    ASSERT_EQ(back.size(), chart.MyAuxBitmap.size());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), chart.MyAuxBitmap);
    EXPECT_THROW(chart.ExportToBMP(dir.filePath("no/such/folder/x.bmp").toStdString()), std::runtime_error);
}

TEST_F(Chart2DRender, PrintToPdfWritesTheCursorValuesUnderTheGraph) {
    for (int i = 0; i < 4; ++i) {
        chart.Cursor(i).SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        chart.Cursor(i).SetActive(true);
    }
    chart.Rules().SetFloatFormatX(TFloatFormat::Fixed);
    chart.Rules().SetDigitsX(1);
    chart.Rules().SetFloatFormatY(TFloatFormat::Fixed);
    chart.Rules().SetDigitsY(2);
    chart.Rules().SetHUnitText("nm");
    chart.Rules().SetVUnitText("A");
    chart.Paint2D();
    chart.Cursor(0).SetPosition(Left() + 40);
    chart.Cursor(1).SetPosition(Left() + 100);
    chart.Cursor(2).SetPosition(Bottom() - 11);
    chart.Cursor(3).SetPosition(Bottom() - 51);
    const int positions[4] = {chart.Cursor(0).Position(), chart.Cursor(1).Position(), chart.Cursor(2).Position(),
                              chart.Cursor(3).Position()};

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("graph.pdf"));
    printer.setPageOrientation(QPageLayout::Portrait);
    std::vector<std::pair<int, QString>> texts;
    chart.OnTextOut = [&](int, int y, const QString& t) { texts.emplace_back(y, t); };
    {
        QPainter painter(&printer);
        chart.Print(printer, painter);
    }
    const auto cm = [&](double d) { return static_cast<int>(std::nearbyint(printer.logicalDpiY() * d / 2.54)); };
    const struct { const char* text; double cm; } expected[] = {
        {"X1: 40.0 nm", 26.0}, {"X2: 100.0 nm", 26.5}, {"Y1: 10.00 A", 27.0}, {"Y2: 50.00 A", 27.5}};
    for (auto e : expected) {
        const auto it = std::find_if(texts.begin(), texts.end(), [&](auto& t) { return t.second == e.text; });
        ASSERT_NE(it, texts.end()) << e.text;
        EXPECT_EQ(it->first, cm(e.cm)) << e.text;
    }
    QFile pdf(dir.filePath("graph.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(4), QByteArray("%PDF"));
    EXPECT_GT(pdf.size(), 1000);

    // The screen layout and the cursors come back as they were.
    EXPECT_EQ(chart.Appearance().WorkOrigin, QPoint(40, 25));
    EXPECT_EQ(chart.Appearance().WorkWidth, 145);
    EXPECT_EQ(chart.Rules().Principal.Height, 6);
    EXPECT_EQ(chart.Signal().PointArea, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chart.Cursor(i).Position(), positions[i]);
    EXPECT_DOUBLE_EQ(chart.Cursor(0).Value(), 40.0);
    EXPECT_DOUBLE_EQ(chart.Cursor(3).Value(), 50.0);
}

// Cursors move into the paper work area in proportion: round((p - origin) x paper width
// / screen width) + paper origin, an exact half going to the even pixel.
TEST(Chart2DPrintLayout, CursorsMoveProportionallyOntoThePaper) {
    // Screen work width 146 (201 - 40 - 15); at 254 dpi 2 cm is 200 dots, so a page
    // 2321 dots wide gives a paper work width of 1921.
    const struct { int offset, paperX; } cases[] = {
        {73, 200 + 960},   // 73 x 1921 / 146 = 960.5 -> 960
        {0, 200},
        {145, 200 + 1908},  // 145 x 1921 / 146 = 1907.84
    };
    for (auto c : cases) {
        TChart2D chart;
        chart.resize(201, 150);
        chart.Signal().SetWidth(145);
        chart.Paint2D();
        TUCursor& v = chart.Cursor(0);
        v.SetActive(true);
        v.SetStyle(psSolid);
        v.SetColor(clRed);
        v.SetPosition(chart.Appearance().WorkOrigin.x() + c.offset);
        QImage page(2321, 1200, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            chart.Print(painter, 254, 254, page.size(), false);
        }
        const int y = 600;  // inside the paper work area (200 .. 800)
        EXPECT_EQ(page.pixel(c.paperX, y) & 0xFFFFFF, 0xFF0000u) << c.offset;
        EXPECT_NE(page.pixel(c.paperX + 1, y) & 0xFFFFFF, 0xFF0000u) << c.offset;
        EXPECT_NE(page.pixel(c.paperX - 1, y) & 0xFFFFFF, 0xFF0000u) << c.offset;
    }
}

}  // namespace

namespace {

// Wild values, a control smaller than its lanes and every drawing mode: the redraw
// must neither crash nor write outside the picture.
TEST(Chart2DRobustness, WildDataAndTinyControlsInEveryMode) {
    QTemporaryDir dir;
    QImage img(ColorSpectrumSize, 1, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("s.bmp"), "BMP"));
    const double wild[] = {0.0, 1e300, -1e300, std::nan(""), 5.0, -7.0};
    for (QSize size : {QSize(300, 200), QSize(30, 20), QSize(1, 1)}) {
        for (CHART2D_TDrawMode mode : {CHART2D_NORMAL, CHART2D_SPECTRAL, CHART2D_VISUAL}) {
            TChart2D chart;
            chart.resize(size);
            chart.SetSpectre(dir.filePath("s.bmp").toStdString());
            chart.Grid().SetActive(true);
            chart.SetTriAxisEnabled(true);
            TSignal& s = chart.Signal();
            s.SetNbPts(6);
            s.SetCurveState(1, true);
            s.PointForm[0] = CROIX;
            for (int i = 0; i < 6; ++i) {
                s.XData[0][i] = s.XData[1][i] = 400 + 50 * i;
                s.YData[0][i] = wild[i];
                s.YData[1][i] = wild[5 - i];
            }
            s.SetOffsetX(380);
            s.SetWidth(300);
            chart.AddMarker(1e308, -1e308);
            chart.Cursor(0).SetActive(true);
            chart.SetDrawingMode(mode);
            chart.Paint2D();
            EXPECT_EQ(chart.MyAuxBitmap.size(), size);
        }
    }
}

TEST(Chart2DRobustness, LogarithmicAxesDrawAndReadBackPowersOfTen) {
    TChart2D chart;
    chart.resize(400, 300);
    chart.Grid().SetActive(true);
    TSignal& s = chart.Signal();
    s.SetNbCrv(1);
    s.SetNbPts(100);
    for (int i = 0; i < 100; ++i) {
        s.XData[0][i] = i * 10.0;
        s.YData[0][i] = i * i;
    }
    s.SetWidth(999);
    s.SetHeight(9999);
    s.AllocateCurves();  // the linear copies now hold the values
    chart.Paint2D();
    chart.SetAxisXMode(LOGARITMIC);
    chart.SetAxisYMode(LOGARITMIC);
    std::vector<QString> labels;
    chart.OnTextOut = [&](int, int, const QString& t) { labels.push_back(t); };
    chart.Paint2D();
    EXPECT_DOUBLE_EQ(chart.Zoom().Width, 3.0);
    EXPECT_NEAR(chart.Zoom().Height, 4.0, 1e-12);
    EXPECT_NE(std::find(labels.begin(), labels.end(), QString("1000.00")), labels.end());  // fixed, 2 digits
    TUCursor& v = chart.Cursor(0);
    v.SetPosition(chart.RightEdge() - 1);
    EXPECT_NEAR(v.Value(), 1000.0, 1e-9);
    v.SetPosition(chart.Appearance().WorkOrigin.x());
    EXPECT_NEAR(v.Value(), 1.0, 1e-12);
}

}  // namespace

namespace {

TEST(Chart2DAxes, MainGraphScalesOver350To900Nanometres) {
    std::unique_ptr<TChart2D> chart(CreateChart2D(TChart2DInstance::Simple));
    chart->Signal().SetOffsetX(350);
    chart->Signal().SetWidth(550);
    std::vector<std::string> labels;
    chart->OnTextOut = [&](int, int, const QString& t) { labels.push_back(t.toStdString()); };
    chart->Paint2D();
    const TRules& r = chart->Rules();
    EXPECT_EQ(r.Principal.Step.X, 100.0);
    EXPECT_EQ(r.Second.Step.X, 25.0);
    EXPECT_EQ(r.Principal.Step.Y, 20.0);
    EXPECT_EQ(r.Second.Step.Y, 4.0);
    // The design's "WaveLength" is drawn in the program's one spelling.
    const std::vector<std::string> expected = {
        "400.0", "500.0", "600.0", "700.0", "800.0", "900.0", "Wavelength (nm)",  // X scale
        "0.0",   "20.0",  "40.0",  "60.0",  "80.0",  "100.0", "%"};              // Y scale
    EXPECT_EQ(labels, expected);

    // Every second major tick labelled: the ticks at 400, 500 and 600 carry the labels of
    // 500, 700 and 900; from the tick at 700 on the multiple lies right of the window.
    labels.clear();
    chart->Rules().Text.HStep = 2;
    chart->Paint2D();
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4),
              (std::vector<std::string>{"500.0", "700.0", "900.0", "Wavelength (nm)"}));
    chart->Rules().Text.HStep = 1;

    // Labels only: with Visible off the normal mode draws no scale at all.
    labels.clear();
    chart->Rules().SetVisible(false);
    chart->Paint2D();
    EXPECT_TRUE(labels.empty());
}

}  // namespace
