// The kept layers, the kept columns and the runs per pixel column must draw exactly
// what drawing every step in order draws. Two charts get the same settings and the
// same data frame after frame, one of them in reference drawing, and their pictures,
// cursor values and texts are compared after every frame and every mouse event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "chart2d/Chart2D.h"

namespace {

// Compares the pixels' low 24 bits only, so alpha is ignored. It returns an empty string when the
// pictures match, or the count of differing pixels and the first one in row-by-row order. A size
// mismatch is reported before any pixel is read.
std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) && count++ == 0) fx = x, fy = y;
    if (count == 0) return "";
    std::ostringstream out;
    out << count << " pixels differ, first at (" << fx << ", " << fy << ")";
    return out.str();
}

// Builds the failure label from a step and a sub-step, for example "steep noise, frame 2".
std::string Named(const char* step, const std::string& what) {
    std::ostringstream out;
    out << step << ", " << what;
    return out.str();
}

// The main spectrum graph's layout: five curves of 2048 points over 350..900 nm.
void SetUpMainGraph(TChart2D& c, std::vector<QString>& texts) {
    // The work width is 777 - 45 - 10 = 722 pixels across the 550 nm window.
    c.resize(777, 401);
    TAppearance& a = c.Appearance();
    a.WorkOrigin = QPoint(45, 30);
    a.XRightLane = 10;
    a.YBottomLane = 50;
    a.clBackground = 0xF0F0F0;
    TRules& r = c.Rules();
    r.FHDUnitText = "WaveLength";
    r.FHUnitText = "nm";
    r.FVUnitText.assign(1, '%');  // (a one-letter literal trips a false GCC 12 warning)
    r.XDigits = r.YDigits = 1;
    r.XFloatFormat = r.YFloatFormat = TFloatFormat::Fixed;
    c.Grid().SetActive(true);
    TSignal& s = c.Signal();
    s.SetNbCrv(5);
    s.SetNbPts(2048);
    const TColor colors[5] = {clBlack, clBlack, clBlue, clRed, clYellow};
    for (int n = 0; n < 5; ++n) {
        s.Color[static_cast<size_t>(n)] = colors[n];
        for (int i = 0; i < 2048; ++i) {
            // Point i maps linearly from 350 nm at i = 0 to 900 nm at i = 2047, about 0.269 nm
            // apart.
            const double l = 350.0 + i * 550.0 / 2047.0;
            s.XData[static_cast<size_t>(n)][static_cast<size_t>(i)] = l;
            // Curve n is a Gaussian of height 40 centred at 420 + 90n nm on a baseline of 20 +
            // 12n. For example, curve 2 peaks at 600 nm, rising from 44 to 84.
            s.YData[static_cast<size_t>(n)][static_cast<size_t>(i)] =
                20 + 12 * n + 40 * std::exp(-0.5 * std::pow((l - 420 - 90 * n) / 30, 2));
        }
    }
    // The active list is kept in the order the curves were switched on, and repeated switch-ons
    // are ignored. Removing curve 0 first and adding it after 1..4 gives the list [1, 2, 3, 4, 0].
    s.SetCurveState(0, false);
    for (int n : {1, 2, 3, 4, 0}) s.SetCurveState(n, true);  // the live curve switched on last
    // The window is 350..900 nm on X and 0..100 % on Y.
    s.SetOffsetX(350);
    s.SetWidth(550);
    s.SetOffsetY(0);
    s.SetHeight(100);
    for (int i = 0; i < 4; ++i) {
        // Cursors 0 and 1 are vertical (X1, X2) and cursors 2 and 3 are horizontal (Y1, Y2).
        c.Cursor(i).SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        c.Cursor(i).SetActive(true);
    }
    // The lambda holds the vector by reference. Every text the chart writes from here on,
    // including those of the paint below, is collected for the first comparison.
    c.OnTextOut = [&texts](int, int, const QString& t) { texts.push_back(t); };
    c.Paint2D();
    // The values are set after the first Paint2D, in the same order on both charts, so both start
    // the live frames with identical cursors.
    c.Cursor(0).SetValue(400);
    c.Cursor(1).SetValue(800);
    c.Cursor(2).SetValue(10);
    c.Cursor(3).SetValue(60);
}

// Each test runs two charts in lock step: "fast" uses the kept layers and "ref" redraws
// everything. Every change must reach both, which is why it goes through Both.
class Chart2DLayers : public ::testing::Test {
public:  // the steps' table reaches the fixture
    void SetUp() override {
        SetUpMainGraph(fast, fastTexts);
        SetUpMainGraph(ref, refTexts);
        // The reference chart switches mode only after its setup paint, so both charts run exactly
        // the same setup calls.
        ref.SetReferenceDrawing(true);
    }
    // Applies f to fast first and then to ref. Steps that touch only fixture fields, such as scale
    // or noiseLevel, act on both charts through LiveFrame.
    void Both(const std::function<void(TChart2D&)>& f) {
        f(fast);
        f(ref);
    }
    // A new spectrum on curve 0: a band and noise, times `scale`.
    void LiveFrame() {
        // The noise is drawn once and the same vector goes to both charts, so the two can differ
        // only in how they draw it.
        std::normal_distribution<double> noise(0.0, noiseLevel);
        std::vector<double> y(2048);
        for (int i = 0; i < 2048; ++i) {
            const double l = 350.0 + i * 550.0 / 2047.0;
            // The band is centred at 600 nm, with a baseline of 10 and a peak of 80 before noise.
            // With scale 1e7 every value falls far above the 0..100 window.
            y[static_cast<size_t>(i)] = scale * (10 + 70 * std::exp(-std::pow((l - 600) / 80, 2)) + noise(rng));
        }
        // Point 700 lies at 350 + 700 x 550 / 2047 ≈ 538.1 nm. It makes a lone spike that a
        // per-pixel-column run has to keep.
        y[700] = scale * 99.5;  // a one-point peak
        Both([&](TChart2D& c) {
            c.Signal().YData[0] = y;
            c.Paint2D();
        });
    }
    // Both bitmaps and the cursor values must match exactly, not within a tolerance. The text
    // lists are cleared afterwards, so each check sees only the texts written since the previous
    // one.
    void ExpectSame(const std::string& step) {
        EXPECT_EQ(Difference(fast.MyBitmap, ref.MyBitmap), "") << step << ": static picture";
        EXPECT_EQ(Difference(fast.MyAuxBitmap, ref.MyAuxBitmap), "") << step << ": shown picture";
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fast.Cursor(i).MyValue, ref.Cursor(i).MyValue) << step << ": cursor " << i;
            EXPECT_EQ(fast.Cursor(i).MySubValue, ref.Cursor(i).MySubValue) << step << ": cursor " << i;
        }
        EXPECT_EQ(fastTexts, refTexts) << step << ": texts";
        fastTexts.clear();
        refTexts.clear();
    }

    TChart2D fast, ref;
    std::vector<QString> fastTexts, refTexts;
    // The fixed seed makes every run draw the same noise sequence.
    std::mt19937 rng{24};
    // Steps change these fields and nothing resets them between steps. The 1.4 scale lasts until
    // the titles step sets 1.0 again, and noise level 25 stays for every later step.
    double scale = 1.0, noiseLevel = 1.5;
};

TEST_F(Chart2DLayers, FramesAndSettingChangesDrawWhatTheReferenceDraws) {
    QTemporaryDir dir;
    QImage colours(ColorSpectrumSize, 1, QImage::Format_RGB32);
    // Entry i gets red i & 0xFF, green 128 and blue 255 minus that red, so neighbouring entries
    // differ.
    for (int i = 0; i < ColorSpectrumSize; ++i) colours.setPixel(i, 0, qRgb(i & 0xFF, 128, 255 - (i & 0xFF)));
    ASSERT_TRUE(colours.save(dir.filePath("s.bmp"), "BMP"));
    const std::string spectre = dir.filePath("s.bmp").toStdString();

    // The steps run in table order and their effects add up. Each step starts from the state the
    // previous ones left, so moving or removing a step changes what the later ones test.
    const struct {
        const char* name;
        std::function<void(Chart2DLayers&)> change;
    } steps[] = {
        {"live over four stored curves", [](Chart2DLayers&) {}},
        {"live under the stored curves",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 // Switching every curve off and then on in order 0..4 gives the list [0, 1, 2, 3,
                 // 4], putting the live curve first.
                 for (int n = 0; n < 5; ++n) c.Signal().SetCurveState(n, false);
                 for (int n = 0; n < 5; ++n) c.Signal().SetCurveState(n, true);
             });
         }},
        {"a stored curve changes",
         [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.Signal().YData[2][1000] = 95; }); }},
        {"a stored curve switched off", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.Signal().SetCurveState(3, false); }); }},
        {"steep noise", [](Chart2DLayers& t) { t.noiseLevel = 25; }},
        {"zoomed to a few pixels per point",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 // The window becomes 590..602 nm by 40..90 %. About 45 points then spread over
                 // 722 pixels.
                 c.Zoom().OffsetX = 590;
                 c.Zoom().Width = 12;
                 c.Zoom().OffsetY = 40;
                 c.Zoom().Height = 50;
             });
         }},
        {"unzoomed", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.UnZoom(); }); }},
        {"values far beyond the window", [](Chart2DLayers& t) { t.scale = 1e7; }},
        {"values just beyond the window", [](Chart2DLayers& t) { t.scale = 1.4; }},
        {"resized", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.resize(500, 300); }); }},
        {"titles, colours and scales change",
         [](Chart2DLayers& t) {
             t.scale = 1.0;
             t.Both([](TChart2D& c) {
                 c.Rules().FVUnitText = "Absorbance";
                 c.Rules().nNbXPLine = 7;
                 c.Signal().Color[1] = 0x008000;
                 c.Grid().SetPenStyle(psDash);
             });
         }},
        {"third axis", [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.SetTriAxisEnabled(true);
                 c.Signal().SetHeight2(50);
                 c.UnZoom();
             });
         }},
        {"hatched margins", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.Appearance().stBackground = bsDiagCross; }); }},
        {"hatched region above a line, with a gap",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 TChart2D::TRegionAbove r;
                 // 111 points run from 350 to 900 nm in steps of 5. Points 40..49 (550..595 nm)
                 // are NaN and open a gap; the rest follow 60 ± 20 sin.
                 for (int i = 0; i <= 110; ++i) {
                     r.X.push_back(350.0 + 5 * i);
                     r.Y.push_back(i >= 40 && i < 50 ? std::nan("") : 60 + 20 * std::sin(i * 0.1));
                 }
                 c.RegionsAbove = {r};
             });
         }},
        {"labels following the live curve, over hatched margins",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 // The hook runs before each paint. The first label therefore follows the highest
                 // point of the current live frame, the first maximum if several are equal.
                 c.OnBeforePaint = [](TChart2D* g) {
                     const std::vector<double>& x = g->Signal().XData[0];
                     const std::vector<double>& y = g->Signal().YData[0];
                     const size_t top = static_cast<size_t>(std::max_element(y.begin(), y.end()) - y.begin());
                     g->Labels = {{x[top], y[top], QString::number(x[top], 'f', 1), 1.0},
                                  {899.0, 30.0, "edge 899", 0.5},
                                  {352.0, 99.0, "corner", 0.2}};
                 };
             });
         }},
        {"labels over plain margins",
         [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.Appearance().stBackground = bsSolid; }); }},
        {"bands under the curves",
         [](Chart2DLayers& t) {
             // The second band reaches past the 900 nm edge of the window.
             t.Both([](TChart2D& c) { c.Bands = {{500.0, 560.0, 0x808080, bsBDiagonal}, {880.0, 950.0, 0x0000FF, bsSolid}}; });
         }},
        {"region moved", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.RegionsAbove[0].Y[3] = 10; }); }},
        {"annotations gone",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 // The hook is removed first, because otherwise it would refill Labels at the next
                 // paint.
                 c.OnBeforePaint = nullptr;
                 c.Labels.clear();
                 c.Bands.clear();
                 c.RegionsAbove.clear();
             });
         }},
        {"wide live pen",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.Appearance().stBackground = bsSolid;
                 c.Signal().Thickness[0] = 2;
             });
         }},
        {"point marks on the live curve",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.Signal().Thickness[0] = 1;
                 c.Signal().PointForm[0] = CROIX;
             });
         }},
        {"marked points",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.Signal().PointForm[0] = AUCUN;
                 c.AddMarker(600, 50);
             });
         }},
        {"points not linked",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.ClearMarker();
                 c.Signal().SetLink(NOT_LINKED);
             });
         }},
        {"logarithmic Y",
         [](Chart2DLayers& t) {
             t.Both([](TChart2D& c) {
                 c.Signal().SetLink(LINKED);
                 c.SetAxisYMode(LOGARITMIC);
             });
         }},
        {"linear Y again", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.SetAxisYMode(LINEAR); }); }},
        {"coloured spectrum",
         [&spectre](Chart2DLayers& t) {
             // spectre is held by reference; it outlives the steps because the loop runs inside
             // this function.
             t.Both([&spectre](TChart2D& c) {
                 c.SetSpectre(spectre);
                 c.SetDrawingMode(CHART2D_SPECTRAL);
             });
         }},
        {"plain again", [](Chart2DLayers& t) { t.Both([](TChart2D& c) { c.SetDrawingMode(CHART2D_NORMAL); }); }},
        {"wavelengths in falling order",
         [](Chart2DLayers& t) {
             // Only curve 0's X values are reversed. LiveFrame replaces YData alone, so the
             // falling order holds for the three frames that follow.
             t.Both([](TChart2D& c) {
                 std::vector<double>& x = c.Signal().XData[0];
                 std::reverse(x.begin(), x.end());
             });
         }},
    };
    // Each step gets a redraw right after its change, then three live frames, and both charts are
    // compared after each.
    for (const auto& step : steps) {
        step.change(*this);
        Both([](TChart2D& c) { c.Paint2D(); });
        ExpectSame(Named(step.name, "first redraw"));
        for (int frame = 0; frame < 3; ++frame) {
            LiveFrame();
            ExpectSame(Named(step.name, "frame " + std::to_string(frame)));
        }
    }
}

// Cursors dragged and a zoom rectangle drawn between live frames: Paint recomposes
// only what moved, and must show what a whole recomposition shows.
TEST_F(Chart2DLayers, CursorDragsAndZoomRectangleBetweenFrames) {
    // The event positions are offsets from the work origin (45, 30) set by SetUpMainGraph.
    const int left = fast.Appearance().WorkOrigin.x(), top = fast.Appearance().WorkOrigin.y();
    const struct {
        const char* name;
        bool down, up, zoom;
        int x, y;
    } events[] = {
        {"grab X2", true, false, false, left + 560, top + 100},
        {"drag X2 left", false, false, false, left + 300, top + 100},
        {"drag X2 over X1", false, false, false, left + 100, top + 100},
        {"release X2", false, true, false, left + 100, top + 100},
        {"grab Y1", true, false, false, left + 200, top + 290},
        {"drag Y1 to the top", false, false, false, left + 200, top},
        {"release Y1", false, true, false, left + 200, top},
        {"zoom armed, pressed", true, false, true, left + 150, top + 50},
        {"zoom rectangle drawn", false, false, true, left + 400, top + 250},
        {"zoom released", false, true, true, left + 400, top + 250},
    };
    // One live frame is compared before the first event, so every event starts from a drawn
    // picture.
    LiveFrame();
    ExpectSame("first frame");
    for (const auto& e : events) {
        Both([&e](TChart2D& c) {
            // Zoom is switched on only at the press of a zoom event. The move and release that
            // follow find it already on.
            if (e.zoom && e.down) c.Zoom().SetActive(true);
            // Each chart receives itself as the sender, the left button and no modifiers.
            if (e.down) c.OnMouseDownEvent(&c, Qt::LeftButton, {}, e.x, e.y);
            else if (e.up) c.OnMouseUpEvent(&c, Qt::LeftButton, {}, e.x, e.y);
            else c.OnMouseMoveEvent(&c, {}, e.x, e.y);
        });
        ExpectSame(e.name);
        // A live frame after each event checks that the cursor or zoom state reached by the event
        // is drawn the same on the next frame.
        LiveFrame();
        ExpectSame(Named(e.name, "next frame"));
    }
}

}  // namespace
