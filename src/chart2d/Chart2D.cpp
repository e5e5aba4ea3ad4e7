/*
 * Holds the chart's model side and its per-pixel columns. Setters change the axis modes, zoom
 * window and cursors, and UpdateRatios turns the work area and zoom into pixels per unit, then
 * rebuilds the columns. BuildColumns keeps a curve's columns while its points and geometry match
 * the last build. Otherwise FindVisibleRange picks the point indices in view and BuildCurveColumns
 * folds those points into one min/max run per pixel column. Logarithmic axes rebuild XData and
 * YData from the XCopy and YCopy originals and set linear extents aside, so switching back
 * restores them.
 */
#include "chart2d/Chart2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

TChart2D::TChart2D(QWidget* parent) : QWidget(parent) {
    // Keeps the image non-null while the widget has no size yet.
    MyBitmap = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    MyBitmap.fill(Qt::white);  // shown as is until the first Paint2D
    MyAuxBitmap = MyBitmap.copy();
    MyAppearance = std::make_unique<TAppearance>(this);
    MyGrid = std::make_unique<TGrid>(this);
    MyZoom = std::make_unique<TZoom>(this);
    MySignal = std::make_unique<TSignal>(this);
    MyRules = std::make_unique<TRules>(this);
    // The default hooks forward to the virtual handlers, so a subclass override is reached through
    // them.
    OnMouseDown = [](TChart2D* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { s->OnMouseDownEvent(s, b, m, x, y); };
    OnMouseMove = [](TChart2D* s, Qt::KeyboardModifiers m, int x, int y) { s->OnMouseMoveEvent(s, m, x, y); };
    OnMouseUp = [](TChart2D* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { s->OnMouseUpEvent(s, b, m, x, y); };
    LeftButtonPushed = false;
    FFont = font();
    // Work area from the current size so that the first cursors clamp sensibly.
    MyAppearance->WorkWidth = width() - MyAppearance->WorkOrigin.x() - MyAppearance->XRightLane;
    MyAppearance->WorkHeight = height() - MyAppearance->WorkOrigin.y() - MyAppearance->YBottomLane;
    // Creates at least four cursors; it calls UpdateRatios, which uses the work area set just
    // above.
    SetCursorNumber(4);
    aPixels.resize(static_cast<size_t>(MySignal->FNbCrv));
    aColors.resize(static_cast<size_t>(MySignal->FNbCrv));
    FirstShow = true;
    NearestCursor = -1;
    XNearestCursor = -1;
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateRatios();
}

TChart2D::~TChart2D() = default;

int TChart2D::XToPixel(double x) const {
    return MyAppearance->WorkOrigin.x() + TruncPixel((x - MyZoom->OffsetX) * MySignal->RatioX);
}

int TChart2D::YToPixel(double y) const {
    return BottomEdge() - RoundPixel((y - MyZoom->OffsetY) * MySignal->RatioY) - 1;
}

// ---------------------------------------------------------------- setters

void TChart2D::SetCursorNumber(int n) {
    UpdateRatios();
    // Values below four become four; every call discards all existing cursors.
    MyCursorNumber = std::max(n, 4);
    aCursor.clear();
    for (int i = 0; i < MyCursorNumber; ++i) aCursor.push_back(std::make_unique<TUCursor>(this));
}

void TChart2D::SetDrawingMode(CHART2D_TDrawMode m) {
    // The coloured modes need a spectrum path; with "None", any request falls back to plain mode.
    MyDrawingMode = MySpectrumPath != "None" ? m : CHART2D_NORMAL;
    if (MyDrawingMode != CHART2D_NORMAL) {
        aColors.resize(static_cast<size_t>(MySignal->FNbCrv));
        aPixels.resize(static_cast<size_t>(MySignal->FNbCrv));
        for (int n = 0; n < MySignal->FNbCrv; ++n) BuildColumnColors(n);
    }
    Paint2D();
}

void TChart2D::ResetVisibleWindow(double height2) {
    TSignal& s = *MySignal;
    TZoom& z = *MyZoom;
    z.Width = s.FixedWidth;
    z.Height = s.FixedHeight;
    z.Height2 = height2;
    z.OffsetX = s.FixedOffsetX;
    z.OffsetY = s.FixedOffsetY;
    z.OffsetY2 = s.FixedOffsetY2;
}

void TChart2D::TransformXData(bool back) {
    TSignal& s = *MySignal;
    // Log mode always starts from XCopy, so switching twice never takes the logarithm of a
    // logarithm; log10(x + 1) keeps 0 at 0 and maps 99 to 2.
    if (MyAxisXMode == LOGARITMIC) {
        for (size_t c = 0; c < s.XData.size(); ++c)
            for (size_t i = 0; i < s.XData[c].size(); ++i) s.XData[c][i] = std::log10(s.XCopy[c][i] + 1.0);
        s.SetWidth(std::log10(s.OriginalWidth + 1.0));
    } else {
        s.XData = s.XCopy;
        // The Width setter has put the logarithmic extent into OriginalWidth: on the way
        // back the linear extent comes from what was put aside.
        s.SetWidth(back ? FLinearWidth : s.OriginalWidth);
    }
}

void TChart2D::TransformYData(bool toLog, bool back) {
    TSignal& s = *MySignal;
    if (MyAxisYMode == LOGARITMIC) {
        for (size_t c = 0; c < s.YData.size(); ++c)
            for (size_t i = 0; i < s.YData[c].size(); ++i) {
                double y = s.YCopy[c][i];
                // Values are mirrored around zero: -99 maps to -2 and 0 stays 0.
                s.YData[c][i] = y >= 0.0 ? std::log10(y + 1.0) : -std::log10(1.0 - y);
            }
        // Only an extent within 10 of the full height is treated as the full linear view and
        // converted; a zoomed extent is left untouched.
        if (s.OriginalHeight - 10 < s.FixedHeight && s.FixedHeight < s.OriginalHeight + 10) {
            if (toLog) FLinearHeight = s.FixedHeight;
            s.SetHeight(std::log10(s.FixedHeight + 1.0));
        } else if (toLog) {
            FLinearHeight.reset();
        }
        if (s.OriginalHeight2 - 10 < s.FixedHeight2 && s.FixedHeight2 < s.OriginalHeight2 + 10) {
            if (toLog) FLinearHeight2 = s.FixedHeight2;
            s.SetHeight2(std::log10(s.FixedHeight2 + 1.0));
        } else if (toLog) {
            FLinearHeight2.reset();
        }
    } else {
        s.YData = s.YCopy;
        // Back from a logarithmic scale: the extents converted on the way there return
        // exactly (10 to the power of log10(h + 1) would give h + 1).
        double b = std::log10(s.OriginalHeight + 1.0);
        // b is the full height in log units; an extent within 1 of it is treated as a log extent
        // and raised back.
        if (back && FLinearHeight) s.SetHeight(*FLinearHeight);
        else if (b - 1 < s.FixedHeight && s.FixedHeight < b + 1) s.SetHeight(std::pow(10.0, s.FixedHeight));
        b = std::log10(s.OriginalHeight2 + 1.0);
        if (back && FLinearHeight2) s.SetHeight2(*FLinearHeight2);
        else if (b - 1 < s.FixedHeight2 && s.FixedHeight2 < b + 1) s.SetHeight2(std::pow(10.0, s.FixedHeight2));
        // The extents set aside are used once; a later switch to log records fresh ones.
        if (back) {
            FLinearHeight.reset();
            FLinearHeight2.reset();
        }
    }
}

void TChart2D::SetAxisXMode(CHART2D_TAxisMode m) {
    const bool back = MyAxisXMode == LOGARITMIC && m == LINEAR;
    // Recorded before the switch, because the Width setter will overwrite OriginalWidth with its
    // logarithm.
    if (MyAxisXMode == LINEAR && m == LOGARITMIC) FLinearWidth = MySignal->OriginalWidth;
    MyAxisXMode = m;
    TransformXData(back);
    // Every axis change resets the zoom to the full view, since the old window was in the other
    // scale.
    ResetVisibleWindow(MyTriAxisEnabled ? MySignal->FixedHeight2 : MySignal->FixedHeight);
    UpdateRatios();
}

void TChart2D::SetAxisYMode(CHART2D_TAxisMode m) {
    const bool toLog = MyAxisYMode == LINEAR && m == LOGARITMIC;
    const bool back = MyAxisYMode == LOGARITMIC && m == LINEAR;
    MyAxisYMode = m;
    TransformYData(toLog, back);
    ResetVisibleWindow(MyTriAxisEnabled ? MySignal->FixedHeight2 : MySignal->FixedHeight);
    UpdateRatios();
}

QString TChart2D::Worded(const std::string& text) const {
    return Wording ? Wording(text) : QString::fromStdString(text);
}

void TChart2D::SetSpectre(const std::string& path) {
    if (path == "None") {
        MySpectrumPath = "None";
        return;
    }
    MySpectrumPath = path;
    MySignal->LoadColorSpectrum(path);
}

// ---------------------------------------------------------------- scale and columns

void TChart2D::UpdateRatios() {
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    TSignal& s = *MySignal;
    // Pixels per unit: a work area 401 wide over a zoom width of 200 gives RatioX 2. A
    // non-positive extent keeps the previous ratio.
    if (z.Width > 0) s.RatioX = (a.WorkWidth - 1) / z.Width;
    if (z.Height > 0) s.RatioY = (a.WorkHeight - 1) / z.Height;
    // Without the third axis, the right-hand ratio follows the left one.
    if (MyTriAxisEnabled && z.Height2 > 0) s.RatioY2 = (a.WorkHeight - 1) / z.Height2;
    else if (z.Height > 0) s.RatioY2 = (a.WorkHeight - 1) / z.Height;
    // Columns are rebuilt only while Height2 is positive; otherwise the previous columns stay.
    if (z.Height2 > 0) BuildColumns();
}

namespace {
bool SameValues(const std::vector<double>& a, const std::vector<double>& b) {
    // Bit for bit: the same bits give the same columns, NaN included.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
}  // namespace

void TChart2D::BuildColumns() {
    TSignal& s = *MySignal;
    const TAppearance& a = *MyAppearance;
    const size_t nb = static_cast<size_t>(s.FNbCrv);
    aPixels.resize(nb);
    aColors.resize(nb);
    FColumnsState.resize(nb);
    for (int n = 0; n < s.FNbCrv; ++n) {
        // A curve whose points and scale are those its columns were built from keeps
        // them: in a live display only the live curve changes from frame to frame.
        TCurveColumnsState& st = FColumnsState[static_cast<size_t>(n)];
        // With the third axis on, curve 1 is scaled by the right-hand ratio and offset.
        const bool third = MyTriAxisEnabled && n == 1;
        // Everything a curve's columns depend on apart from its points; any difference forces a
        // rebuild.
        const TCurveColumnsState::TGeometry g{a.WorkOrigin.x(), a.WorkOrigin.y(), a.WorkWidth, a.WorkHeight,
                                              MyZoom->OffsetX, MyZoom->Width, s.RatioX,
                                              third ? s.RatioY2 : s.RatioY, third ? MyZoom->OffsetY2 : MyZoom->OffsetY,
                                              s.FNbPts};
        const std::vector<double>& xs = s.XData[static_cast<size_t>(n)];
        const std::vector<double>& ys = s.YData[static_cast<size_t>(n)];
        // Reference drawing always rebuilds. A kept curve still has to restore IndiceMin,
        // IndiceMax and SpectralLineMode, because these are single fields shared by all curves.
        if (!FReference && st.Valid && st.Geometry == g && SameValues(st.X, xs) && SameValues(st.Y, ys)) {
            s.IndiceMin = st.IndiceMin;
            s.IndiceMax = st.IndiceMax;
            SpectralLineMode = st.SpectralLineMode;
        } else {
            FindVisibleRange(n);
            BuildCurveColumns(n);
            st.Valid = true;
            st.Geometry = g;
            st.X = xs;
            st.Y = ys;
            st.IndiceMin = s.IndiceMin;
            st.IndiceMax = s.IndiceMax;
            st.SpectralLineMode = SpectralLineMode;
            // Counts the rebuilds of this curve's columns.
            ++st.Version;
        }
        // Colours are recomputed on every call, even for kept columns.
        if (MyDrawingMode != CHART2D_NORMAL && MySpectrumPath != "None") BuildColumnColors(n);
    }
}

void TChart2D::FindVisibleRange(int n) {
    TSignal& s = *MySignal;
    const std::vector<double>& x = s.XData[static_cast<size_t>(n)];
    s.IndiceMin = 0;
    // The scan runs from the first point, so X is taken to be ascending. The negated comparisons
    // step over NaN values. With X 0,1,2,3,4 and a view from 1.5 to 2.5, k stops at 2, giving
    // IndiceMin 1, and j stops at 3.
    s.IndiceMax = s.FNbPts - 1;
    // With no points the range stays 0..-1, which BuildCurveColumns treats as empty.
    if (s.IndiceMax < 0) return;
    const double left = MyZoom->OffsetX, rightValue = MyZoom->OffsetX + MyZoom->Width;
    int k = 0;
    while (k < s.IndiceMax && !(x[static_cast<size_t>(k)] >= left)) ++k;
    // Starting one point before the view lets the line enter from outside it.
    if (k > 0) s.IndiceMin = k - 1;
    int j = 0;
    while (j < s.IndiceMax && !(x[static_cast<size_t>(j)] >= rightValue)) ++j;
    s.IndiceMax = j;
}

void TChart2D::BuildCurveColumns(int n) {
    TSignal& s = *MySignal;
    const TAppearance& a = *MyAppearance;
    std::vector<CHART2D_TColumn>& cols = aPixels[static_cast<size_t>(n)];
    cols.clear();
    // An empty range gives no columns and turns spectral-line mode off.
    if (s.IndiceMax < s.IndiceMin || s.FNbPts == 0) {
        SpectralLineMode = false;
        return;
    }
    const bool third = MyTriAxisEnabled && n == 1;
    const double ratio = third ? s.RatioY2 : s.RatioY;
    const double offset = third ? MyZoom->OffsetY2 : MyZoom->OffsetY;
    const double offX = MyZoom->OffsetX, ratioX = s.RatioX;
    const std::vector<double>& xs = s.XData[static_cast<size_t>(n)];
    const std::vector<double>& ys = s.YData[static_cast<size_t>(n)];
    const int ox = a.WorkOrigin.x();
    const int bottom = a.WorkOrigin.y() + a.WorkHeight;
    // Capacity only: at most one column per pixel, plus a few.
    cols.reserve(static_cast<size_t>(std::max(0, std::min(s.IndiceMax - s.IndiceMin + 1, a.WorkWidth + 4))));

    CHART2D_TColumn col;
    col.IndiceMin = s.IndiceMin;
    // Starting at the opposite edges means a column's Min never exceeds bottom and its Max never
    // falls below the top edge.
    int lo = bottom, hi = a.WorkOrigin.y();
    int x = ox + TruncPixel((xs[static_cast<size_t>(s.IndiceMin)] - offX) * ratioX);
    // Consecutive points on the same pixel x are folded into one column holding their lowest and
    // highest y. A column closes when the next point moves to another pixel: X 0, 0, 3 at RatioX 1
    // puts points 0 and 1 in a column at ox and point 2 in the next.
    for (int i = s.IndiceMin; i < s.IndiceMax; ++i) {
        const int xNext = ox + TruncPixel((xs[static_cast<size_t>(i) + 1] - offX) * ratioX);
        const int y = bottom - RoundPixel(ratio * (ys[static_cast<size_t>(i)] - offset)) - 1;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        if (x != xNext) {
            col.Min = lo;
            col.Max = hi;
            col.Average = (lo + hi) / 2;
            col.Abscisse = x;
            col.IndiceMax = i;
            col.IndiceAverage = (col.IndiceMin + col.IndiceMax) / 2;
            cols.push_back(col);
            col = CHART2D_TColumn{};
            col.IndiceMin = i + 1;
            lo = bottom;
            hi = a.WorkOrigin.y();
        }
        x = xNext;
    }
    // The last point in range joins the open column, which is always pushed, so a non-empty range
    // gives at least one column.
    const int last = s.IndiceMax;
    const int y = bottom - RoundPixel(ratio * (ys[static_cast<size_t>(last)] - offset)) - 1;
    col.Min = std::min(lo, y);
    col.Max = std::max(hi, y);
    col.Abscisse = x;
    col.IndiceMax = last;
    cols.push_back(col);
    // Spectral-line mode is on when there are at least as many columns as pixels across the work
    // area.
    SpectralLineMode = static_cast<int>(cols.size()) >= a.WorkWidth;
}

void TChart2D::BuildColumnColors(int n) {
    const std::vector<CHART2D_TColumn>& cols = aPixels[static_cast<size_t>(n)];
    std::vector<TColor>& colors = aColors[static_cast<size_t>(n)];
    colors.assign(cols.size(), clWhite);
    const std::vector<double>& xs = MySignal->XData[static_cast<size_t>(n)];
    for (size_t k = 0; k + 1 < cols.size(); ++k) {
        // A column's colour is taken from the wavelength of its middle point.
        const int idx = cols[k].IndiceAverage;
        if (idx >= 0 && idx < static_cast<int>(xs.size())) colors[k] = GetLambdaColor(xs[static_cast<size_t>(idx)]);
    }
}

TColor TChart2D::GetLambdaColor(double dLambda) {
    if (MySpectrumPath == "None") return clWhite;
    TSignal& s = *MySignal;
    // The spectrum table is loaded on the first lookup.
    if (s.ColorSpectrum.empty()) s.LoadColorSpectrum(MySpectrumPath);
    // Wavelengths outside 380–780 nm, or an empty table, give white.
    if (dLambda < 380.0 || dLambda > 780.0 || s.ColorSpectrum.empty()) return clWhite;
    // Finds the first entry at or above the wavelength; the table is taken to be sorted by Lambda.
    auto it = std::lower_bound(s.ColorSpectrum.begin(), s.ColorSpectrum.end(), dLambda,
                               [](const TColorLambda& e, double l) { return e.Lambda < l; });
    return it == s.ColorSpectrum.end() ? clWhite : it->Color;
}

// ---------------------------------------------------------------- cursors

void TChart2D::FireCursorMove() {
    // Cursor events are silent while printing.
    if (OnCursorMove && !FPrinting) OnCursorMove(this);
}

void TChart2D::SnapCursor(TUCursor& c) {
    // Only vertical cursors snap; horizontal ones stay where they were put.
    if (CursorSnap == TCursorSnap::Free || c.MyOrientation != VERTICAL) return;
    const TSignal& s = *MySignal;
    const TZoom& z = *MyZoom;
    const double lo = z.OffsetX, hi = z.OffsetX + z.Width;
    // If no candidate lies inside the view, bestDistance stays infinite and the cursor is left
    // where it is.
    double best = c.MyValue, bestDistance = std::numeric_limits<double>::infinity();
    auto consider = [&](double x) {
        if (!(x >= lo && x <= hi)) return;
        const double d = std::abs(x - c.MyValue);
        if (d < bestDistance) {
            bestDistance = d;
            best = x;
        }
    };
    if (CursorSnap == TCursorSnap::Targets && !SnapTargets.empty()) {
        for (double x : SnapTargets) consider(x);
    } else {
        // Uses the first active curve, and only its first NbPts points, even if XData holds more.
        const int curve = s.aCrvActive.empty() ? -1 : s.aCrvActive[0];
        if (curve >= 0 && curve < s.NbCrv()) {
            const auto& xs = s.XData[static_cast<size_t>(curve)];
            const size_t n = std::min(xs.size(), static_cast<size_t>(std::max(0, s.NbPts())));
            for (size_t i = 0; i < n; ++i) consider(xs[i]);
        }
    }
    if (bestDistance < std::numeric_limits<double>::infinity()) c.SetValue(best);
}

void TChart2D::UpdateCursorValues() {
    for (auto& c : aCursor) {
        c->SetPosition(c->MyPosition);
        SnapCursor(*c);
    }
    for (auto& c : aCursor)
        if (c->MyActive) FireCursorMove();
}

int TChart2D::FindNearestCursor(int X, int Y) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(aCursor.size()); ++i) {
        const TUCursor& c = *aCursor[static_cast<size_t>(i)];
        // Inactive cursors get a large distance, so one wins only when no cursor is active, and
        // then the last index wins. An empty list returns -1.
        double d = 99999999.0;
        if (c.MyActive) d = std::abs(c.MyPosition - (c.MyOrientation == HORIZONTAL ? Y : X));
        if (d <= bestDistance) {  // the higher index wins a tie
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void TChart2D::RestoreCursPos() {
    // While printing, the work area holds the paper layout and must not be overwritten from the
    // widget size.
    if (!FPrinting) {
        MyAppearance->WorkWidth = width() - MyAppearance->WorkOrigin.x() - MyAppearance->XRightLane;
        MyAppearance->WorkHeight = height() - MyAppearance->WorkOrigin.y() - MyAppearance->YBottomLane;
    }
    UpdateRatios();
}

void TChart2D::UnZoom() {
    // Restores the full view, including the third-axis extent, then rescales and redraws.
    ResetVisibleWindow(MySignal->FixedHeight2);
    UpdateRatios();
    Paint2D();
}

void TChart2D::AddMarker(double X, double Y) { MarkedPoints.push_back({X, Y}); }

void TChart2D::ClearMarker() { MarkedPoints.clear(); }
