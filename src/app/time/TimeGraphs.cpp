// The time page's graphs as the window's start-up, display, file, export and
// print commands use them.
#include "app/time/TimePage.h"

#include <algorithm>

#include <QLineEdit>

#include "app/graphs/GraphFiles.h"
#include "app/graphs/MainGraphs.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "files/OpenSave.h"
#include "global/Global.h"
#include "instrument/TimeSeries.h"
#include "processing/FloatFormat.h"

namespace {

// Row k of the time section is spectrum k at k steps: the graph places a
// missing spectrum's point on a measured neighbour, the export leaves it empty.
void MarkMissingTimes(TExportSeries& s, const std::vector<bool>& missing)
{
    // A step that UsableTimeStep rejects is replaced by 1.0, so X becomes the row index.
    const double step = UsableTimeStep(GlobalState.TimeStep) ? GlobalState.TimeStep : 1.0;
    for (size_t k = 0; k < s.X.size() && k < missing.size(); ++k)
        if (missing[k])
            s.X[k] = double(k) * step;
    MarkMissingPoints(s, missing);
}

}  // namespace

void TTimePage::RedrawTimeSection() { mg::Paint(uTimeSection); }

void TTimePage::SetUpMapTitles() { mg::SetAxisTitles(uVisual, "Wavelength (nm)", "Time (s)"); }

bool TTimePage::TimeSectionInView() const { return SectionInView() == uTimeSection; }

void TTimePage::ShowColourMode(bool spectral, bool visual)
{
    // Spectral takes precedence over visual: 1 is spectral, 2 is visual, 0 is normal.
    const int mode = spectral ? 1 : (visual ? 2 : 0);
    // The waterfall is repainted at once, the spectrum section only gets its mode set, and the
    // time section is left as it is.
    if (WaterfallInView()) {
        mg::SetDrawingMode(uCinetique, mode);
        mg::Paint(uCinetique);
    } else if (SectionInView() == uSpectrumSection) {
        mg::SetDrawingMode(uSpectrumSection, mode);
    }
}

void TTimePage::ArmZoom()
{
    // The waterfall zooms through uVisual, not uCinetique; nothing happens when neither the
    // waterfall nor a section is in view.
    if (WaterfallInView())
        mg::ArmZoom(uVisual);
    else if (TChart2D* g = SectionInView())
        mg::ArmZoom(g);
}

void TTimePage::UnZoom()
{
    if (WaterfallInView())
        mg::UnZoom(uVisual);
    else if (TChart2D* g = SectionInView())
        mg::UnZoom(g);
}

TChart3D* TTimePage::WaterfallChart() const { return uCinetique; }

TChart2D* TTimePage::SpectrumSectionChart() const { return uSpectrumSection; }

void TTimePage::ShowWorkWavelength()
{
    mg::SetXCursor(uCinetique, GlobalState.WorkWavelength);
    mg::Paint(uCinetique);
}

bool TTimePage::TimeSectionShown() const { return !mg::W(uTimeSection)->isHidden(); }

bool TTimePage::SpectrumSectionShown() const { return !mg::W(uSpectrumSection)->isHidden(); }

void TTimePage::FillView(TTimeFileView& v) const
{
    // Colours are stored as signed 32-bit values and cast back to unsigned in ApplyViewStyle.
    v.TimeSectionColor = int32_t(mg::CurveColor(uTimeSection, 0));
    v.TimeSectionThickness = mg::CurveThickness(uTimeSection, 0);
    v.SpectrumSectionColor = int32_t(mg::CurveColor(uSpectrumSection, 0));
    v.SpectrumSectionThickness = mg::CurveThickness(uSpectrumSection, 0);
    const TCursors& c = uCinetique->Cursors();
    v.CursorXColor = int32_t(c.CursorX().Color());
    v.CursorXWidth = c.CursorX().Width();
    v.CursorYColor = int32_t(c.CursorY().Color());
    v.CursorYWidth = c.CursorY().Width();
    v.CursorXPosition = c.CursorX().Position();
    v.CursorYPosition = c.CursorY().Position();
    // A series opened from another instrument is saved under its own serial,
    // so that it opens again with its own wavelengths.
    if (const auto serial = ForeignSerial()) {
        v.SerialSet = true;
        v.Serial = *serial;
    }
}

void TTimePage::ApplyViewStyle(const TTimeFileView& view)
{
    mg::SetCurveColor(uTimeSection, 0, uint32_t(view.TimeSectionColor));
    // The thickness is at least 1, so a stored 0 draws with 1.
    mg::SetCurveThickness(uTimeSection, 0, std::max(1, view.TimeSectionThickness));
    mg::SetCurveColor(uSpectrumSection, 0, uint32_t(view.SpectrumSectionColor));
    mg::SetCurveThickness(uSpectrumSection, 0, std::max(1, view.SpectrumSectionThickness));
    // Cursor colours and widths change only when the file recorded them; positions are applied
    // separately in ApplyViewCursors.
    if (view.CursorsSet) {
        TCursors& cursors = uCinetique->Cursors();
        cursors.CursorX().SetColor(uint32_t(view.CursorXColor));
        cursors.CursorX().SetWidth(view.CursorXWidth);
        cursors.CursorY().SetColor(uint32_t(view.CursorYColor));
        cursors.CursorY().SetWidth(view.CursorYWidth);
    }
}

void TTimePage::ApplyViewCursors(const TTimeFileView& view)
{
    TCursors& cursors = uCinetique->Cursors();
    cursors.CursorX().SetPosition(view.CursorXPosition);
    cursors.CursorY().SetPosition(view.CursorYPosition);
    // The time section is rebuilt at the wavelength of the box: it shows the
    // stored position first, or the box's older text would win over the file.
    ebxCinX->setText(QString::fromStdString(FloatToStrF(view.CursorXPosition, TFloatFormat::Fixed, 10, 1)));
    RefreshTimeSection();
}

// Calls inView twice, first with only the time section visible and then with only the spectrum
// section, so that SectionAlone reports Time and then Spectrum. Both sections end up shown,
// whatever they were before.
void TTimePage::WithEachSectionAlone(const std::function<void(bool timeSection)>& inView)
{
    QWidget* timeSection = mg::W(uTimeSection);
    QWidget* spectrumSection = mg::W(uSpectrumSection);
    spectrumSection->hide();
    inView(true);
    spectrumSection->show();
    timeSection->hide();
    inView(false);
    timeSection->show();
}

TFileResult TTimePage::ExportSpectrumSection(const std::string& name) const
{
    // At most PixelCount points are copied; the rest stay zero, and a missing curve gives all
    // zeros.
    std::array<double, PixelCount> y{};
    if (const double* src = mg::CurveY(uSpectrumSection, 0))
        std::copy_n(src, std::min(PixelCount, uSpectrumSection->Signal().NbPts()), y.begin());
    // The section is exported at the waterfall's Y cursor index.
    return ExportSection(name, y, uCinetique->Cursors().CursorY().Indice);
}

TTimePage::TSectionAlone TTimePage::SectionAlone() const
{
    const bool time = TimeSectionShown(), spectrum = SpectrumSectionShown();
    if (time && !spectrum)
        return TSectionAlone::Time;
    if (spectrum && !time)
        return TSectionAlone::Spectrum;
    // Both sections shown, or both hidden, count as None.
    return TSectionAlone::None;
}

TExportSeries TTimePage::ExportSeries() const
{
    if (SectionAlone() == TSectionAlone::Time) {
        TExportSeries series = GraphExportSeries(*uTimeSection, 0, [](int q) -> std::string {
            // Curve 1 of the time section is labelled "Fit"; any other index q is labelled "Curve
            // q+1".
            return q == 1 ? "Fit" : "Curve " + std::to_string(q + 1);  // the rate law drawn over the section
        });
        // The points of spectra never delivered are missing, not the
        // neighbour's value the graph draws them at.
        MarkMissingTimes(series, MissingRows());
        return series;
    }
    const int active = GlobalState.ActiveCurve;
    // An active curve outside the spectrum section's curves falls back to curve 0.
    const int c = active >= 0 && active <= mg::NbCrv(uSpectrumSection) - 1 ? active : 0;
    return GraphExportSeries(*uSpectrumSection, c, [](int q) { return "Curve " + std::to_string(q + 1); });
}

TFileResult TTimePage::WritePicture(const std::string& name, bool png) const
{
    // Anything but the time section alone, None included, writes the spectrum section, whereas
    // PrintTo prints the waterfall for None.
    return WriteGraphPicture(SectionAlone() == TSectionAlone::Time ? *uTimeSection : *uSpectrumSection, name, png);
}

void TTimePage::PrintTo(QPrinter& printer, QPainter& painter) const
{
    switch (SectionAlone()) {
    case TSectionAlone::None:
        uCinetique->Print(printer, painter);
        break;
    case TSectionAlone::Time:
        uTimeSection->Print(printer, painter);
        break;
    case TSectionAlone::Spectrum:
        uSpectrumSection->Print(printer, painter);
        break;
    }
}
