// Renders the five 2D graphs of the program with sample data to PNG files, so that
// their look can be checked by eye:
//   render_chart2d <output folder> [colour bitmap]
// The colour bitmap defaults to system/spectre.bmp beside the program; without one a
// rainbow is drawn for the coloured and visual modes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "chart2d/Chart2D.h"
#include "app/graphs/Chart2DInstances.h"

namespace {

// Gaussian of height 1 at centre with standard deviation width: at centre ± width it gives
// exp(-0.5), about 0.61.
double Peak(double x, double centre, double width) { return std::exp(-0.5 * (x - centre) * (x - centre) / (width * width)); }

// A stand-in colour bitmap: hue from violet (380 nm) to red (780 nm).
std::string MakeRainbow(const std::filesystem::path& folder) {
    // Uses the same 3238 columns and the same wavelength of each column as spectre.bmp, so the
    // charts read it the same way. The hue falls linearly from 0.75 at 380 nm to 0 at 780 nm (580
    // nm gives 0.375), and columns outside that range are black.
    QImage img(3238, 4, QImage::Format_RGB32);
    for (int i = 0; i < 3238; ++i) {
        const double l = 300.0 + i * 601.0 / 3238.0;
        QColor c = Qt::black;
        if (l >= 380 && l <= 780) c = QColor::fromHsvF(std::clamp(0.75 * (1.0 - (l - 380.0) / 400.0), 0.0, 1.0), 1.0, 1.0);
        for (int y = 0; y < 4; ++y) img.setPixelColor(i, y, c);
    }
    const auto path = folder / "rainbow_spectre.bmp";
    img.save(QString::fromStdString(path.string()), "BMP");
    return path.string();
}

// x1 and x2 go to the two vertical cursors, y1 and y2 to the two blue horizontal ones. The chart
// is painted once after the cursors are switched on and again after their values are set.
void SetCursors(TChart2D& c, double x1, double x2, double y1, double y2) {
    for (int i = 0; i < 4; ++i) {
        c.Cursor(i).SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        c.Cursor(i).SetActive(true);
    }
    c.Cursor(2).SetColor(clBlue);
    c.Cursor(3).SetColor(clBlue);
    c.Paint2D();
    c.Cursor(0).SetValue(x1);
    c.Cursor(1).SetValue(x2);
    c.Cursor(2).SetValue(y1);
    c.Cursor(3).SetValue(y2);
    c.Paint2D();
}

void Save(TChart2D& c, const std::filesystem::path& folder, const std::string& name) {
    const auto path = folder / (name + ".png");
    // Saves whatever MyAuxBitmap holds at the time of the call and prints the path on standard
    // output.
    c.MyAuxBitmap.save(QString::fromStdString(path.string()), "PNG");
    std::printf("%s\n", path.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the tool run without a display. It is set before QApplication is
    // built, and only if the user has not chosen a platform already.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_chart2d <output folder> [colour bitmap]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::string spectre;
    // Search order: the argument, then VESK_RUNTIME_DIR/system, then system beside the executable,
    // then bin/system relative to the working folder; otherwise a rainbow is written into the
    // output folder.
    if (argc > 2) spectre = argv[2];
    else {
        const std::filesystem::path beside =
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "system" / "spectre.bmp";
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "system" / "spectre.bmp"))
            spectre = (std::filesystem::path(runtime) / "system" / "spectre.bmp").string();
        else if (std::filesystem::exists(beside)) spectre = beside.string();
        else if (std::filesystem::exists("bin/system/spectre.bmp")) spectre = "bin/system/spectre.bmp";
        else spectre = MakeRainbow(out);
    }

    // uSimple: a lamp spectrum, stored curves, the live curve in grey.
    {
        std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::Simple));
        TSignal& s = c->Signal();
        s.SetOffsetX(350);
        s.SetWidth(550);
        const TColor colors[5] = {clGray, clBlack, clBlue, clRed, 0x00C0C0};
        for (int n = 0; n < 5; ++n) {
            s.Color[n] = colors[n];
            // 2048 points spanning 350 to 900 nm (i = 2047 gives 900). Curve n has a broad peak at
            // 450 + 60 n nm; curve 1 also has a narrow line at 611 nm, and curve 4 a ripple.
            for (int i = 0; i < 2048; ++i) {
                const double l = 350.0 + i * 550.0 / 2047.0;
                s.XData[n][i] = l;
                s.YData[n][i] = 5 + 60 * Peak(l, 450 + 60 * n, 40) + 30 * Peak(l, 611, 4) * (n == 1) + 8 * std::sin(i * 0.05) * (n == 4);
            }
            if (n > 0) s.SetCurveState(n, true);
        }
        // Curve 0, the grey one, is hidden in the first image while curves 1 to 4 are shown.
        s.SetCurveState(0, false);
        SetCursors(*c, 400, 500, 10, 50);
        Save(*c, out, "uSimple");
        c->SetSpectre(spectre);
        // With curves 2 to 4 hidden, only curve 1 is left for the spectral and visual images,
        // which use the colour bitmap set just above.
        c->Signal().SetCurveState(2, false);
        c->Signal().SetCurveState(3, false);
        c->Signal().SetCurveState(4, false);
        c->SetDrawingMode(CHART2D_SPECTRAL);
        Save(*c, out, "uSimple_spectral");
        c->SetDrawingMode(CHART2D_VISUAL);
        Save(*c, out, "uSimple_visual");
    }
    // uTimeSection: a decay over 10 s.
    {
        std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::TimeSection));
        c->Rules().SetHDUnitText("Time");
        TSignal& s = c->Signal();
        // 100 samples from 0 to 9.9 s, falling from 90 to about 14.
        for (int i = 0; i < 100; ++i) {
            s.XData[0][i] = i * 0.1;
            s.YData[0][i] = 10 + 80 * std::exp(-i * 0.03);
        }
        SetCursors(*c, 2, 4, 10, 50);
        Save(*c, out, "uTimeSection");
    }
    // uSpectrumSection: one spectrum of a time series.
    {
        std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::SpectrumSection));
        c->Rules().SetHDUnitText("Wavelength");
        TSignal& s = c->Signal();
        s.SetOffsetX(350);
        s.SetWidth(550);
        s.Color[0] = clBlue;
        for (int i = 0; i < 2048; ++i) {
            const double l = 350.0 + i * 550.0 / 2047.0;
            s.XData[0][i] = l;
            // A single broad peak at 520 nm rising to 75 above a base of 5.
            s.YData[0][i] = 70 * Peak(l, 520, 50) + 5;
        }
        SetCursors(*c, 400, 500, 10, 50);
        Save(*c, out, "uSpectrumSection");
    }
    // uCFAGraph: a Beer-Lambert calibration line with its standards marked.
    {
        std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::CFAGraph));
        c->Rules().SetHUnitText("mol/L");
        c->Rules().SetHDUnitText("Concentration");
        c->Rules().SetVUnitText("Absorbance (A)");
        TSignal& s = c->Signal();
        s.SetOffsetX(0);
        s.SetWidth(0.001);
        s.SetHeight(2);
        // A straight line of slope 1800 per mol/L, running from 0 to 1.62 at 0.0009 mol/L inside a
        // window 0.001 wide and 2 high.
        for (int i = 0; i < 10; ++i) {
            s.XData[0][i] = i * 0.0001;
            s.YData[0][i] = i * 0.0001 * 1800.0;
        }
        // The markers sit 0.02 above the line, for example 0.74 at 0.0004 mol/L.
        for (int i = 1; i < 5; ++i) c->AddMarker(i * 0.0002, i * 0.0002 * 1800.0 + 0.02);
        SetCursors(*c, 0.0003, 0.0006, 0.5, 1.2);
        Save(*c, out, "uCFAGraph");
        // A second scale on the right (curve 1's own window), then both
        // vertical scales logarithmic.
        c->Rules().SetVbUnitText("mol/L");
        c->Signal().SetOffsetY2(0.2);
        c->Signal().SetHeight2(7.5);
        c->SetTriAxisEnabled(true);
        c->Paint2D();
        Save(*c, out, "uCFAGraph_two_scales");
        c->SetAxisYMode(LOGARITMIC);
        c->Paint2D();
        Save(*c, out, "uCFAGraph_two_scales_log");
    }
    // uEtalGraph: pixel to wavelength calibration with its points.
    {
        std::unique_ptr<TChart2D> c(CreateChart2D(TChart2DInstance::EtalGraph));
        TSignal& s = c->Signal();
        for (int i = 0; i < 2048; ++i) {
            s.XData[0][i] = i;
            // A quadratic pixel-to-wavelength curve: pixel 0 is 345 nm and pixel 2047 about 921.9
            // nm.
            s.YData[0][i] = 345.0 + 0.29 * i - 0.000004 * i * i;
        }
        // The four points lie exactly on the curve, for example pixel 1200 at 687.24 nm.
        for (int p : {200, 700, 1200, 1700}) c->AddMarker(p, 345.0 + 0.29 * p - 0.000004 * p * p);
        SetCursors(*c, 500, 1500, 450, 700);
        Save(*c, out, "uEtalGraph");
    }
    return 0;
}
