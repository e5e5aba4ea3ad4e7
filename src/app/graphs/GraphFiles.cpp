/*
 * Copies curves between a chart's signal arrays and the spectrum file view, and builds export
 * series from the chart's first NbPts points. It also writes the chart's picture by first
 * exporting a bitmap into a temporary folder. Every copy is clipped to the smaller of the view's
 * slot count and the chart's own array sizes, so a short curve, or a chart with fewer curves,
 * leaves the rest of the other side untouched.
 */
#include "app/graphs/GraphFiles.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include "app/graphs/MainGraphs.h"
#include "chart2d/Chart2D.h"
#include "files/FileImage.h"
#include "files/OpenSave.h"

void FillViewFromGraph(const TChart2D* g, TSpectrumFileView& view)
{
    const TSignal& s = g->Signal();
    const int curves = std::min(CurveSlotCount, s.NbCrv());
    for (int q = 0; q < curves; ++q) {
        TCurveView& c = view.Curves[q];
        // Clipped to PixelCount and both data arrays; view points past n keep what they held
        // before.
        const int n = std::min({PixelCount, int(s.XData[q].size()), int(s.YData[q].size())});
        std::copy_n(s.XData[q].begin(), n, c.X.begin());
        std::copy_n(s.YData[q].begin(), n, c.Y.begin());
        c.Shown = s.GetCurveState(q);
        // A curve with no colour or thickness entry in the graph is stored as colour 0 and
        // thickness 1.
        c.Color = int32_t(q < int(s.Color.size()) ? s.Color[q] : 0);
        c.Thickness = q < int(s.Thickness.size()) ? s.Thickness[q] : 1;
    }
    view.ClearChanges();
}

void ApplyViewToGraph(TChart2D* g, const TSpectrumFileView& view)
{
    TSignal& s = g->Signal();
    const int curves = std::min(CurveSlotCount, s.NbCrv());
    for (int q = 0; q < curves; ++q) {
        const TCurveView& c = view.Curves[q];
        // The view's XCount and YCount give how many values it holds per curve. A zero or negative
        // count copies nothing, through the max with 0.
        const int nx = std::min({view.XCount[q], int(s.XData[q].size())});
        std::copy_n(c.X.begin(), std::max(0, nx), s.XData[q].begin());
        const int ny = std::min({view.YCount[q], int(s.YData[q].size())});
        std::copy_n(c.Y.begin(), std::max(0, ny), s.YData[q].begin());
        // Visibility and style reach the graph only where the view flags them as set. They go
        // through mg's setters, so those setters' range checks apply.
        if (view.ShownSet[q])
            mg::ShowCurve(g, q, c.Shown);
        if (view.StyleSet[q]) {
            mg::SetCurveColor(g, q, uint32_t(c.Color));
            mg::SetCurveThickness(g, q, std::max(1, c.Thickness));  // the graph draws no thinner pen
        }
    }
}

TExportSeries GraphExportSeries(const TChart2D& g, int c, const std::function<std::string(int)>& curveName)
{
    const TSignal& s = g.Signal();
    const size_t n = size_t(std::max(0, s.NbPts()));
    // Each column is cut to NbPts, even when the arrays are longer; a shorter array gives fewer
    // values.
    auto firstN = [n](const std::vector<double>& v) {
        return std::vector<double>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    const TRules& r = g.Rules();
    TExportSeries series =
        GraphSeries(r.HDUnitText(), r.HUnitText(), r.VUnitText(), firstN(s.XData[size_t(c)]), firstN(s.YData[size_t(c)]));
    series.YColumnName = curveName(c);
    series.Title = "VESK-HR " + curveName(c);
    // The other curves shown on the same X become further CSV columns.
    for (int q = 0; q < s.NbCrv(); ++q) {
        // Another curve joins only when it is shown and its first NbPts X values equal the
        // exported curve's exactly, element for element.
        if (q == c || !s.GetCurveState(q) || firstN(s.XData[size_t(q)]) != series.X)
            continue;
        series.MoreColumns.push_back({curveName(q), firstN(s.YData[size_t(q)])});
    }
    return series;
}

TFileResult WriteGraphPicture(const TChart2D& g, const std::string& name, bool png)
{
    // The temporary folder and its bitmap are removed when temp goes out of scope, after the bytes
    // have been read or re-encoded.
    QTemporaryDir temp;
    const std::string bmp = temp.filePath("graph.bmp").toStdString();
    try {
        if (!temp.isValid())
            throw std::runtime_error("no temporary folder can be made");
        g.ExportToBMP(bmp);
    } catch (const std::exception& e) {
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + e.what() + ".");
    }
    std::vector<uint8_t> bytes;
    if (png) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is made by loading the bitmap file into a QImage and saving it into an in-memory
        // buffer. The bitmap bytes themselves are read back unchanged.
        if (!QImage(QString::fromStdString(bmp)).save(&buffer, "PNG"))
            return TFileResult::Error("The file \"" + name + "\" cannot be written: the picture cannot be encoded.");
        bytes.assign(data.begin(), data.end());
    } else {
        const TFileResult read = ReadFileImage(bmp, bytes);
        if (!read.IsDone())
            return TFileResult::Error("The file \"" + name + "\" cannot be written: the picture was not made.");
    }
    // The whole image goes out through WriteFileImage, and its result is returned as it stands.
    return WriteFileImage(name, bytes);
}
