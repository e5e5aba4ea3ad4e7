// The data model of the waterfall: storage, the demonstration surface, the colour
// table, the visible window with its min/max decimation, cursor snapping, the
// projection from values to pixels and the automatic fit to the control.
#include "chart3d/Chart3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>

#include "chart3d/Round3D.h"

using namespace chart3d;

// The display is built before the marks, which take its origin; storage is sized before the demo
// surface fills it.
TChart3D::TChart3D(QWidget* owner) : QWidget(owner), FOwner(owner)
{
    MyDisplay3D = new TDisplay3D(this);
    MySignal3D = new TSignal3D(this);
    MyCursors = new TCursors(this);
    MyMark3D = new TMark3D(this, MyDisplay3D->XOrigin(), MyDisplay3D->YOrigin());
    MyVisual3D = new TVisual3D(this);
    MySpectrumPath.clear();
    FXNbPoints = 10;
    FYNbPoints = 10;
    MyTheta = 30;
    MyPhi = 20;
    MyEloignement = 1;
    FZInit = 10;
    IsLinked = false;
    // FillDemoData indexes the arrays that AllocateData sizes, so this order is required.
    AllocateData();
    FillDemoData();
    DefaultColorTable();
    MyCanvas.Font = LabelFont();
}

TChart3D::~TChart3D()
{
    // A linked chart takes back its own blocks, kept in the Aux handles, in place of the master's.
    if (IsLinked) {
        HdXData = HdXDataAux;
        HdZData = HdZDataAux;
    }
    // A slave still linked to this chart likewise returns to its own blocks, so it stops referring
    // to this chart's data.
    if (MySlave3D && MySlave3D->IsLinked) {
        MySlave3D->HdXData = MySlave3D->HdXDataAux;
        MySlave3D->HdZData = MySlave3D->HdZDataAux;
    }
    // The canvas lets go of the image before the parts are deleted in reverse order of creation.
    MyCanvas.Detach();
    delete MyVisual3D;
    delete MyMark3D;
    delete MyCursors;
    delete MySignal3D;
    delete MyDisplay3D;
}

// ---- properties --------------------------------------------------------------

void TChart3D::SetSlave(TChart3D* slave)
{
    // Walking the chain from the new slave and meeting this chart would close a loop: the call
    // then changes nothing.
    if (slave) {
        // A cycle would hand the view over for ever.
        for (TChart3D* c = slave; c; c = c->Slave())
            if (c == this)
                return;
        // The slave's X and Z handles now share this chart's data.
        MySlave3D = slave;
        slave->HdXData = HdXData;
        slave->HdZData = HdZData;
        slave->IsLinked = true;
    } else {
        // Unlinking only clears the slave's flag; its data handles are left as they are.
        if (MySlave3D)
            MySlave3D->IsLinked = false;
        MySlave3D = nullptr;
    }
}

void TChart3D::SetSpectrePath(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    // Paths that are missing or not regular files are ignored.
    if (!info.exists() || !info.isFile())
        return;
    // The path is kept only when the picture loaded, so a failed load keeps the previous table and
    // path.
    if (LoadColorTable(path))
        MySpectrumPath = path;
}

void TChart3D::SetPointsX(int v)
{
    // At least one column; growing from 10 to 15 keeps the first 10 values and adds zeros.
    FXNbPoints = std::max(v, 1);
    AllocateData();
}

void TChart3D::SetPointsY(int v)
{
    FYNbPoints = std::max(v, 1);
    AllocateData();
}

void TChart3D::SetZInit(double v)
{
    // Refilling overwrites every value with the demo sine at the new amplitude.
    FZInit = v;
    FillDemoData();
    Paint3D();
}

// ---- storage -----------------------------------------------------------------

void TChart3D::AllocateData()
{
    const size_t nx = static_cast<size_t>(FXNbPoints);
    const size_t ny = static_cast<size_t>(FYNbPoints);
    // A new block every time: a chart sharing the old one keeps it untouched.
    TXData x = HdXData.Get();
    // Existing wavelengths are kept; new columns start at 0.
    x.resize(nx, 0.0f);
    HdXData.Reset(std::move(x));
    // Each row keeps its first min(old, new) values; new rows and columns start at 0.
    const TZData& oldZ = HdZData.Get();
    TZData z(ny);
    for (size_t r = 0; r < ny; ++r) {
        if (r < oldZ.size())
            z[r].assign(oldZ[r].begin(), oldZ[r].begin() + static_cast<ptrdiff_t>(std::min(nx, oldZ[r].size())));
        z[r].resize(nx, 0.0f);
    }
    HdZData.Reset(std::move(z));

    // Working arrays cover the full grid, enough for the decimated output, which never exceeds the
    // column count.
    XData.resize(nx, 0.0f);
    SpectralColor.resize(nx, 0);
    FMapX.resize(nx, 0);
    HdSpectralColor.resize(nx, 0);
    auto sizeGrid = [&](auto& grid) {
        grid.resize(ny);
        for (auto& row : grid)
            row.resize(nx, 0);
    };
    sizeGrid(ZData);
    sizeGrid(XPData);
    sizeGrid(YPData);
    sizeGrid(XPZ0Data);
    sizeGrid(YPZ0Data);

    // The Aux handles remember this chart's own blocks for the destructor to restore.
    HdXDataAux = HdXData;
    HdZDataAux = HdZData;
}

int TChart3D::RowsAvailable() const
{
    // Data shared from a master may differ in size from this chart's settings, hence the minimum.
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(FYNbPoints), HdZData.size()));
}

int TChart3D::ColumnsAvailable() const
{
    // The shortest row also bounds the columns: X of 100 with one row of 80 gives 80.
    size_t n = std::min<size_t>(static_cast<size_t>(FXNbPoints), HdXData.size());
    const int rows = RowsAvailable();
    for (int r = 0; r < rows; ++r)
        n = std::min(n, HdZData[static_cast<size_t>(r)].size());
    return static_cast<int>(n);
}

void TChart3D::FillDemoData()
{
    // Wavelengths become 0, 1, 2 and so on in both the stored and the working arrays.
    const int nx = std::min<int>(FXNbPoints, static_cast<int>(HdXData.size()));
    for (int i = 0; i < nx; ++i) {
        XData[static_cast<size_t>(i)] = static_cast<float>(i);
        HdXData[static_cast<size_t>(i)] = static_cast<float>(i);
    }
    const int ny = RowsAvailable();
    for (int j = 0; j < ny; ++j) {
        auto& hd = HdZData[static_cast<size_t>(j)];
        const int cols = std::min<int>(FXNbPoints, static_cast<int>(hd.size()));
        for (int k = 0; k < cols; ++k) {
            // Every row gets the same curve from 0 to FZInit, about 4.5 periods across the
            // columns; column 0 is FZInit / 2.
            const float v = static_cast<float>((std::sin(28.0 * k / FXNbPoints) + 1.0) / 2.0 * FZInit);
            hd[static_cast<size_t>(k)] = v;
            ZData[static_cast<size_t>(j)][static_cast<size_t>(k)] = v;
        }
    }
}

// ---- colours -----------------------------------------------------------------

void TChart3D::DefaultColorTable()
{
    // Every entry gets its wavelength, but all colours are blue.
    ColorSpectrum.resize(ColorTableSize);
    for (int i = 0; i < ColorTableSize; ++i) {
        ColorSpectrum[static_cast<size_t>(i)].Lambda = ColorTableLambda(i);
        ColorSpectrum[static_cast<size_t>(i)].Color = clBlue;
    }
    // A new version makes ComputeSpectralColors recompute instead of copying its cache.
    ++FColorTableVersion;
}

bool TChart3D::LoadColorTable(const std::string& path)
{
    // A picture that cannot be read, or has no pixels, leaves the table unchanged and returns
    // false.
    QImage picture(QString::fromStdString(path));
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return false;
    BitmapSpectrum = picture;
    ColorSpectrum.resize(ColorTableSize);
    for (int i = 0; i < ColorTableSize; ++i) {
        // A narrower picture repeats its last column.
        const int column = std::min(i, BitmapSpectrum.width() - 1);
        // Entry i takes column i of row 0.
        ColorSpectrum[static_cast<size_t>(i)].Lambda = ColorTableLambda(i);
        ColorSpectrum[static_cast<size_t>(i)].Color = FromRgb32(BitmapSpectrum.pixel(column, 0));
    }
    ++FColorTableVersion;
    return true;
}

void TChart3D::ComputeSpectralColors()
{
    // An empty table leaves the previous colours in place.
    if (ColorSpectrum.empty())
        return;
    // Only columns present in all three arrays are coloured.
    const size_t n = std::min({HdXData.size(), HdSpectralColor.size(), SpectralColor.size()});
    // The wavelengths rarely change between repaints: then the colours stay.
    const float* x0 = HdXData.Get().data();
    // Same table version and same wavelengths: the cached colours are copied instead of searched
    // again.
    if (FColoredVersion == FColorTableVersion && FColoredX.size() == n && std::equal(x0, x0 + n, FColoredX.data())) {
        std::copy_n(HdSpectralColor.data(), n, SpectralColor.data());
        return;
    }
    // The wavelengths and version remembered here are what the next call compares against.
    FColoredX.assign(x0, x0 + n);
    FColoredVersion = FColorTableVersion;
    for (size_t i = 0; i < n; ++i) {
        double x = HdXData[i];
        // Written as a negated test so NaN also falls back to 300; the range is clamped to 300 to
        // 900.
        if (!(x >= 300))
            x = 300;
        if (x > 900)
            x = 900;
        // The table is ascending: the first entry not below x.
        auto it = std::lower_bound(ColorSpectrum.begin(), ColorSpectrum.end(), x,
                                   [](const TColorLambda& e, double v) { return e.Lambda < v; });
        // A wavelength above the last entry takes the last colour.
        if (it == ColorSpectrum.end())
            --it;
        HdSpectralColor[i] = it->Color;
        SpectralColor[i] = it->Color;
    }
}

// ---- visible window ------------------------------------------------------------

int TChart3D::FindIndex(const float* values, TFindMode mode, int lower, int upper, double x)
{
    // Comparisons are done in float, the stored values' type; the values must ascend.
    const float target = static_cast<float>(x);
    // From the top down: the last value not above x, or lower when all are above. In {1, 2, 3, 4},
    // x 2.5 gives index 1.
    if (mode == FIND_LAST_NOT_ABOVE) {
        if (upper < lower)
            return lower;
        int i = upper;
        // The scan reads the values, so upper must be a valid index.
        while (values[i] > target && i > lower)
            --i;
        return i;
    }
    // An empty range gives upper for the two forward modes.
    if (upper < lower)
        return upper;
    // The first value not below x, or upper when all are below: x 2.5 in {1, 2, 3, 4} gives index
    // 2.
    int i = lower;
    while (values[i] < target && i < upper)
        ++i;
    if (mode == FIND_FIRST_NOT_BELOW)
        return i;
    // A stand-off distance for a missing neighbour so it never wins.
    const double far = 9999999;
    const double dc = std::fabs(double(target) - values[i]);
    const double dp = i == lower ? far : std::fabs(double(target) - values[i - 1]);
    const double dn = i == upper ? far : std::fabs(double(target) - values[i + 1]);
    // Nearest of i and its neighbours, ties keep i. In {1, 2, 3, 4}, x 2.4 starts at index 2
    // (distance 0.6) and returns index 1 (0.4).
    if (dp < dc && dp < dn)
        return i - 1;
    if (dn < dc && dn < dp)
        return i + 1;
    return i;
}

void TChart3D::PrepareVisibleData()
{
    // Sizes from the data actually present; a grid without rows or columns leaves the window as it
    // was.
    FRows = RowsAvailable();
    FCols = ColumnsAvailable();
    XNbPoints = FCols;
    if (FCols < 1 || FRows < 1)
        return;
    const float* hdx = HdXData.Get().data();
    // The window widens outward onto samples: the minimum down to a sample, the maximum up to one.
    nXIndiceMin = FindIndex(hdx, FIND_LAST_NOT_ABOVE, 0, FCols - 1, CurXMin);
    CurXMin = hdx[nXIndiceMin];
    nXIndiceMax = FindIndex(hdx, FIND_FIRST_NOT_BELOW, 0, FCols - 1, CurXMax);
    CurXMax = hdx[nXIndiceMax];
    // Samples inside the window, ends included.
    const int n = nXIndiceMax - nXIndiceMin + 1;
    // Up to 256 samples all columns are copied, not only the window's.
    if (n <= 256) {
        for (int r = 0; r < FRows; ++r)
            std::copy_n(HdZData[static_cast<size_t>(r)].data(), FCols, ZData[static_cast<size_t>(r)].data());
        std::copy_n(hdx, FCols, XData.data());
        std::copy_n(HdSpectralColor.data(), FCols, SpectralColor.data());
    } else {
        // Groups of k columns become a (minimum, maximum) pair at the group's first
        // wavelength, so narrow peaks survive the reduction.
        const int k = (n + 255) / 256;
        // Pairs come from all columns, with k set by the window's sample count.
        const int last = FCols - 1;
        int out = 0;
        // n 1000 over 1000 columns gives k 4, 250 groups, 500 values, then the last sample: 501
        // points.
        const int groups = FCols / k;  // a last incomplete group is dropped
        // XData and colours are rewritten identically for each row; only Z differs.
        for (int r = 0; r < FRows; ++r) {
            const float* src = HdZData[static_cast<size_t>(r)].data();
            float* dst = ZData[static_cast<size_t>(r)].data();
            out = 0;
            for (int g = 0; g < groups; ++g) {
                const int first = g * k;
                // Start beyond any value so the group's own extremes are kept whatever
                // their sign; NaN values are passed over.
                float lo = std::numeric_limits<float>::infinity();
                // The pair reads minimum then maximum, so a curve drawn through it rises to peaks.
                float hi = -std::numeric_limits<float>::infinity();
                for (int c = first; c < first + k; ++c) {
                    const float v = src[c];
                    hi = std::max(hi, v);
                    lo = std::min(lo, v);
                }
                // Both values of a pair share the group's first wavelength and colour.
                XData[static_cast<size_t>(out)] = XData[static_cast<size_t>(out) + 1] = hdx[first];
                SpectralColor[static_cast<size_t>(out)] = SpectralColor[static_cast<size_t>(out) + 1] =
                    HdSpectralColor[static_cast<size_t>(first)];
                dst[out] = lo;
                dst[out + 1] = hi;
                out += 2;
            }
            // The last sample follows the pairs, or replaces the last maximum when the pairs
            // already reach its index, which happens only with k = 2.
            const int at = out < last ? out : out - 1;
            XData[static_cast<size_t>(at)] = hdx[last];
            SpectralColor[static_cast<size_t>(at)] = HdSpectralColor[static_cast<size_t>(last)];
            dst[at] = src[last];
            if (out < last)
                ++out;
        }
        // Window indices are sought again in the reduced X, whose samples differ from the full
        // ones.
        XNbPoints = out;
        // The window is snapped again onto the reduced samples.
        nXIndiceMin = FindIndex(XData.data(), FIND_LAST_NOT_ABOVE, 0, XNbPoints - 1, CurXMin);
        CurXMin = XData[static_cast<size_t>(nXIndiceMin)];
        nXIndiceMax = FindIndex(XData.data(), FIND_FIRST_NOT_BELOW, 0, XNbPoints - 1, CurXMax);
        CurXMax = XData[static_cast<size_t>(nXIndiceMax)];
    }
    // Rows lie at multiples of the step from 0.
    const double step = MySignal3D->YStep();
    const int lastRow = FRows - 1;
    // The row window is snapped to row multiples, widened by one row at the top, and clamped to
    // existing rows.
    nYIndiceMin = std::max(std::min(TruncInt(CurYMin / step), lastRow), 0);
    CurYMin = nYIndiceMin * step;
    nYIndiceMax = std::max(std::min(TruncInt(CurYMax / step) + 1, lastRow), 0);
    CurYMax = nYIndiceMax * step;
}

void TChart3D::SnapCursors()
{
    // Nothing to snap to before PrepareVisibleData has found samples.
    if (FCols < 1 || XNbPoints < 1)
        return;
    TCursor3D& cx = MyCursors->CursorX();
    // The X cursor moves to the nearest full-resolution sample; MainIndice indexes the full data
    // and Indice the possibly reduced XData.
    const int b = FindIndex(HdXData.Get().data(), FIND_NEAREST, 0, FCols - 1, cx.Position());
    cx.SetPosition(HdXData[static_cast<size_t>(b)]);
    cx.Indice = FindIndex(XData.data(), FIND_NEAREST, 0, XNbPoints - 1, cx.Position());
    cx.MainIndice = b;

    TCursor3D& cy = MyCursors->CursorY();
    // The Y cursor is held in the visible window, then rounded to the nearest row.
    double p = cy.Position();
    if (p < CurYMin)
        p = CurYMin;
    if (p > CurYMax)
        p = CurYMax;
    const double step = MySignal3D->YStep();
    cy.Indice = RoundInt(p / step);
    cy.SetPosition(cy.Indice * step);
}

// ---- projection --------------------------------------------------------------

void TChart3D::ComputeScaleFactors()
{
    // The visible time span starts out as long as the visible wavelength span. A
    // window of zero width or height has no such ratio: the gain is kept then.
    const double spanX = CurXMax - CurXMin;
    const double spanY = CurYMax - CurYMin;
    if (spanX > 0 && spanY > 0 && std::isfinite(spanX / spanY))
        MyMark3D->YAxis().SetGain(spanX / spanY);
    // X and Z keep the gains set on their axes; Y has just been matched.
    XFactor = MyMark3D->XAxis().Gain();
    YFactor = MyMark3D->YAxis().Gain();
    ZFactor = MyMark3D->ZAxis().Gain();
}

void TChart3D::ComputeAngles()
{
    // Degrees to radians; theta 30 gives sin 0.5 and cos about 0.866.
    const double t = MyTheta / 180 * M_PI;
    const double p = MyPhi / 180 * M_PI;
    Aux1 = std::sin(t);
    Aux2 = std::sin(p);
    Aux3 = std::cos(t);
    Aux4 = std::cos(p);
    // Products kept for ProjectPoint and ProjectPoints, which call no trig.
    Aux5 = std::cos(t) * std::sin(p);
    Aux6 = std::sin(t) * std::sin(p);
}

void TChart3D::ProjectPoint(double z, double y, double x, int ox, int oy, int& px, int& py)
{
    // Offsets from the window's near corner, so CurXMin and CurYMin project onto the origin.
    const double dx = (x - CurXMin) * XFactor;
    const double dy = (y - CurYMin) * YFactor;
    // Screen X mixes wavelength and time by theta; height does not move a point sideways.
    XObs = dx * Aux3 + dy * Aux1;
    const double base = dy * Aux5 - dx * Aux6;
    // Height scaled by cos phi plus the depth rise of the floor point; YObs and XObs are kept in
    // members.
    YObs = z * Aux4 * ZFactor + base;
    // Pixel Y grows downward, so the observed height is subtracted from the origin.
    px = RoundInt(MyEloignement * XObs + ox);
    py = RoundInt(oy - MyEloignement * YObs);
}

void TChart3D::ProjectPoints()
{
    // Same formula as ProjectPoint, inlined over the whole visible grid.
    const int ox = MyDisplay3D->XOrigin();
    const int oy = MyDisplay3D->YOrigin();
    const double step = MySignal3D->YStep();
    const double el = MyEloignement;
    for (int i = 0; i < FRows; ++i) {
        // Row i lies at time i times the step.
        const double dy = (i * step - CurYMin) * YFactor;
        const float* z = ZData[static_cast<size_t>(i)].data();
        int* xp = XPData[static_cast<size_t>(i)].data();
        int* yp = YPData[static_cast<size_t>(i)].data();
        int* xp0 = XPZ0Data[static_cast<size_t>(i)].data();
        int* yp0 = YPZ0Data[static_cast<size_t>(i)].data();
        for (int j = 0; j < XNbPoints; ++j) {
            const double dx = (XData[static_cast<size_t>(j)] - CurXMin) * XFactor;
            const double xobs = dx * Aux3 + dy * Aux1;
            const double base = dy * Aux5 - dx * Aux6;
            const double yobs = z[j] * Aux4 * ZFactor + base;
            xp[j] = RoundInt(el * xobs + ox);
            yp[j] = RoundInt(oy - el * yobs);
            // The Z0 arrays hold the floor under each sample: same X, height 0.
            xp0[j] = xp[j];
            yp0[j] = RoundInt(oy - el * base);
        }
    }
}

bool TChart3D::FitPass(bool widthPass, int target, int& accepted, int& edge)
{
    // The loop narrows its step near the band and widens it far from it; it ends in
    // the +-5 % band. An extent that does not follow the factors never gets there, so
    // the number of passes is bounded.
    constexpr int MaxPasses = 20000;
    // Target 500 gives the band 475 to 525.
    const int low = RoundInt(0.95 * target);
    const int high = RoundInt(1.05 * target);
    double step = 1;
    double acc = 1;
    // The scale bars are a tenth of the visible wavelength span and count in the measured extent.
    const double len = (CurXMax - CurXMin) / 10;
    // The width pass measures from the Z-axis bar left of the near corner to the far right corner;
    // the height pass from the top of the Z axis to the bottom of the Y-axis bar.
    if (widthPass)
        MyMark3D->ZAxis().MainScale().SetLength(len);
    else
        MyMark3D->YAxis().MainScale().SetLength(len);
    // The height pass uses the Z axis's maximum as the highest point.
    const double zTop = MyMark3D->ZAxis().ValueMax();
    for (int pass = 0; pass < MaxPasses; ++pass) {
        int a = 0, b = 0, unused = 0, e = 0;
        if (widthPass) {
            // Projected around origin 0, so a is the left edge's offset from the origin.
            ProjectPoint(0, CurYMin, CurXMin - MyMark3D->ZAxis().MainScale().Length(), 0, 0, a, unused);
            ProjectPoint(0, CurYMax, CurXMax, 0, 0, b, unused);
            e = b - a;
            edge = a;
        } else {
            // Projected around origin 0, so a is the top edge's offset from the origin.
            ProjectPoint(0, CurYMin, CurXMax + MyMark3D->YAxis().MainScale().Length(), 0, 0, unused, b);
            ProjectPoint(zTop, CurYMax, CurXMin, 0, 0, unused, a);
            e = b - a;
            edge = a;
        }
        // Inside the band the extent is accepted and the factors stay as they are.
        if (low <= e && e <= high) {
            accepted = e;
            return true;
        }
        // m is the distance from the nearer band edge.
        const int m = std::min(std::abs(e - high), std::abs(e - low));
        if (std::fabs(double(m) - target) > 0.1 * target)
            step *= 10;
        else
            step /= 10;
        step = std::min(step, 100.0);
        if (step < 0.01)
            step = 0.01;
        // acc compounds over passes: a first pass too wide with step 1 gives 0.9999, the next a
        // smaller factor.
        if (e > high)
            acc *= 1 - 0.0001 * step;
        if (e < low)
            acc *= 1 + 0.0001 * step;
        // The width pass scales X and Y together, keeping their ratio; the height pass changes
        // only Z.
        if (widthPass) {
            XFactor *= acc;
            YFactor *= acc;
        } else {
            ZFactor *= acc;
        }
        // Overflow to infinity or NaN ends the fit; the factors keep what they reached.
        if (!std::isfinite(XFactor) || !std::isfinite(YFactor) || !std::isfinite(ZFactor))
            return false;
    }
    // No extent within the pass limit reached the band.
    return false;
}

bool TChart3D::FitToControl()
{
    // The margins of 80 and 40 pixels and the display lanes are kept free.
    const int width = DrawWidth();
    const int height = DrawHeight();
    // w and h are the extents the figure must fit within 5 %.
    const int w = width - 80 - MyDisplay3D->WidthLane();
    const int h = height - 40 - MyDisplay3D->HeightLane();
    // No room, or a zero or non-finite distance, which scales every extent, means no fit.
    if (w <= 0 || h <= 0 || MyEloignement == 0 || !std::isfinite(MyEloignement))
        return false;
    if (!std::isfinite(XFactor) || !std::isfinite(YFactor) || !std::isfinite(ZFactor))
        return false;
    int eW = 0, xl = 0, eH = 0, yt = 0;
    // Width first: the height pass measures with the X and Y factors it settled.
    if (!FitPass(true, w, eW, xl) || !FitPass(false, h, eH, yt))
        return false;
    // Centres the figure: width 800, fitted extent 600, left edge -50 from the origin give origin
    // 150, the figure spanning 100 to 700.
    int ox = std::abs(eW - width) / 2 - xl;
    int oy = std::abs(eH - height) / 2 - yt;
    // On paper the display's printer offset, in centimetres, is added.
    if (FPrinting) {
        ox += CmToPrinterX(MyDisplay3D->PrinterXOrigin());
        oy += CmToPrinterY(MyDisplay3D->PrinterYOrigin());
    }
    MyDisplay3D->SetXOrigin(ox);
    MyDisplay3D->SetYOrigin(oy);
    return true;
}

double TChart3D::RoundStep(double step)
{
    // Zero, negative, NaN or infinite steps come back unchanged.
    if (!(step > 0) || !std::isfinite(step))
        return step;
    // Finds the first power of ten above the step, then steps back one, so q lands in [1, 10).
    int a = -10;
    double q = 2;
    while (std::trunc(q) >= 1) {
        ++a;
        q = step / std::pow(10.0, a);
    }
    --a;
    q = step / std::pow(10.0, a);
    // 3.7 becomes 5; a step already round goes up to the next: 2 gives 5, 5 gives 10, 10 gives 20.
    if (q < 2)
        return 2 * std::pow(10.0, a);
    if (q < 5)
        return 5 * std::pow(10.0, a);
    if (q < 10)
        return 10 * std::pow(10.0, a);
    return step;
}

int TChart3D::CmToPrinterX(double cm) const
{
    // Centimetres to printer dots: 2.54 cm at 300 dpi gives 300.
    return RoundInt(FPrinterDpiX * cm / 2.54);
}

int TChart3D::CmToPrinterY(double cm) const
{
    return RoundInt(FPrinterDpiY * cm / 2.54);
}
