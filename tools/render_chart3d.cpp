// Renders the two waterfalls of the time page, the map uVisual and the perspective
// uCinetique, with a realistic series (a lamp spectrum fading over 100 spectra) to
// PNG files, so the pictures can be looked at without the instrument.
//   render_chart3d <output folder> [colour bitmap]
#include <cmath>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "chart3d/Chart3D.h"
#include "app/graphs/Waterfalls.h"

namespace {

// Percent of full scale of a three-band lamp at wavelength l after t seconds.
float SampleValue(double l, double t)
{
    auto band = [l](double centre, double width, double height) {
        const double d = (l - centre) / width;
        return height * std::exp(-d * d);
    };
    const double spectrum = band(450, 25, 70) + band(545, 12, 95) + band(611, 9, 85) + band(700, 60, 25);
    return static_cast<float>(spectrum * std::exp(-t / 35.0) + 2.0);
}

void FillSeries(TChart3D& chart, int rows, double step)
{
    const int cols = chart.PointsX();
    for (int c = 0; c < cols; ++c)
        chart.HdXData[static_cast<size_t>(c)] = static_cast<float>(350.0 + 550.0 * c / (cols - 1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            chart.HdZData[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                SampleValue(chart.HdXData[static_cast<size_t>(c)], r * step);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_chart3d <output folder> [spectre.bmp]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const std::string bitmap =
        argc > 2 ? argv[2] : (QCoreApplication::applicationDirPath() + "/system/spectre.bmp").toStdString();

    QWidget page;
    page.resize(800, 520);
    TWaterfalls w = CreateWaterfalls(&page);
    w.uVisual->SetSpectrePath(bitmap);
    w.uCinetique->SetSpectrePath(bitmap);
    if (w.uVisual->SpectrePath().empty())
        std::fprintf(stderr, "no colour bitmap at %s: the default blue table is used\n", bitmap.c_str());
    w.uVisual->Mark().XAxis().SetUnits("Wavelength (nm)");
    w.uVisual->Mark().YAxis().SetUnits("Time (s)");

    // As a time acquisition of 100 spectra one second apart prepares the pair.
    const int rows = 100;
    const double step = 1.0;
    w.uVisual->UnZoom();
    w.uVisual->Signal().SetYStep(step);
    w.uVisual->SetPointsY(rows);
    w.uCinetique->SetPointsY(rows);
    w.uVisual->Mark().YAxis().SetLimitMax((rows - 1) * step);
    w.uVisual->Mark().YAxis().SetValueMax((rows - 1) * step);
    FillSeries(*w.uVisual, rows, step);
    FillSeries(*w.uCinetique, rows, step);
    w.uCinetique->Cursors().CursorX().SetPosition(600);
    w.uCinetique->Cursors().CursorY().SetPosition(20);
    w.uVisual->Paint3D();

    int failures = 0;
    auto save = [&](const QImage& image, const char* name) {
        const QString path = outDir + "/" + name;
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    };
    save(w.uVisual->Bitmap(), "uVisual_map.png");
    save(w.uCinetique->Bitmap(), "uCinetique_perspective.png");

    // The other drawing modes of the perspective, and a zoomed window.
    const struct {
        TMode Mode;
        const char* Name;
    } modes[] = {{CHART3D_SIMPLE_3D, "uCinetique_simple.png"},
                 {CHART3D_YMAILLAGE_3D, "uCinetique_ymaillage.png"},
                 {CHART3D_SPECTRAL_3D, "uCinetique_spectral.png"},
                 {CHART3D_NORMAL_COLORED_3D, "uCinetique_normal_colored.png"}};
    for (const auto& m : modes) {
        w.uCinetique->Signal().SetMode(m.Mode);
        w.uCinetique->Paint3D();
        save(w.uCinetique->Bitmap(), m.Name);
    }
    w.uCinetique->Signal().SetMode(CHART3D_NORMAL_3D);
    w.uVisual->Mark().XAxis().SetValueMin(500);
    w.uVisual->Mark().XAxis().SetValueMax(650);
    w.uVisual->Mark().YAxis().SetValueMax(40);
    w.uVisual->Paint3D();
    save(w.uVisual->Bitmap(), "uVisual_zoomed.png");
    save(w.uCinetique->Bitmap(), "uCinetique_zoomed.png");
    save(w.uCinetique->RenderPrintImage(300, 300), "uCinetique_print_300dpi.png");
    return failures == 0 ? 0 : 1;
}
