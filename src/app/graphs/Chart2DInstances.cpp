#include "app/graphs/Chart2DInstances.h"

#include <QCoreApplication>

namespace {

// The axis texts the graphs are given, for the translation files. The graphs
// keep these texts (exports write them as they are) and draw their wording in
// the window's language; the design's own French texts are worded in English
// like the others.
[[maybe_unused]] const char* const AxisTexts[] = {
    QT_TRANSLATE_NOOP("Graphs", "Wavelength"),      QT_TRANSLATE_NOOP("Graphs", "Wavelength (nm)"),
    QT_TRANSLATE_NOOP("Graphs", "Time"),
    QT_TRANSLATE_NOOP("Graphs", "Time (s)"),        QT_TRANSLATE_NOOP("Graphs", "CCD Pixels"),
    QT_TRANSLATE_NOOP("Graphs", "Concentration"),   QT_TRANSLATE_NOOP("Graphs", "Absorbance (A)"),
    QT_TRANSLATE_NOOP("Graphs", "Concentration *"), QT_TRANSLATE_NOOP("Graphs", "Absorbance *"),
    QT_TRANSLATE_NOOP("Graphs", "X units"),
};

// The design's French texts (and its one spelling of its own) and the English
// they are worded in.
constexpr struct {
    const char* Design;
    const char* English;
} DesignTexts[] = {
    {"WaveLength", "Wavelength"},
    {"Temps", "Time"},
    {"Temps (s)", "Time (s)"},
    {"Longueur d'onde (nm)", "Wavelength (nm)"},
    {"Pixel CCD", "CCD Pixels"},
    {"Unit\xC3\xA9s X", "X units"},
};

struct TDesign {
    const char* name;
    int width, height;
    const char* xTitle;
    const char* xUnit;
    const char* yTitle;
    int digitsX, digitsY;
    TFloatFormat formatX, formatY;
    int yPLine;
    bool grid;
    int originX, originY, rightLane;
    float rightBlankLane;
    double zoomX, zoomY, zoomY2;
    int curves, points;
    double offsetX, widthX, offsetY, heightY;  // widthX 0: keep the stored extent
    TColor background;
};

constexpr TFloatFormat kG = TFloatFormat::General, kF = TFloatFormat::Fixed, kE = TFloatFormat::Exponent;

// Lanes and origins leave room for the readable tick labels (TickLabelPoints):
// the last X label is centred on the right end of the axis.
const TDesign kDesigns[] = {
    {"uSimple", 777, 401, "WaveLength", "nm", "%", 1, 1, kF, kF, 4, false, 45, 30, 22, 0.0f, 5, 0.01, 1, 5, 2048, 200, 0, 0, 100, clWindow},
    {"uTimeSection", 329, 209, "Temps", "s", "%", 1, 2, kG, kF, 4, false, 60, 25, 15, 0.0f, 0.001, 0.00001, 0.001, 1, 100, 0, 10, 0, 100, clBtnHighlight},
    {"uSpectrumSection", 330, 225, "WaveLength", "nm", "%", 2, 2, kG, kF, 1, false, 58, 25, 20, 0.0f, 0.001, 0.001, 0.001, 1, 2048, 250, 100, 0, 100, clBtnHighlight},
    {"uCFAGraph", 505, 281, "Absorbance *", "Unités X", "Concentration *", 2, 1, kE, kF, 4, true, 70, 25, 42, 5.0f, 0.001, 0.001, 0.001, 1, 10, 0, 10, 0, 3, clBtnHighlight},
    {"uEtalGraph", 433, 289, "", "Pixel CCD", "Longueur d'onde (nm)", 2, 2, kG, kG, 4, true, 70, 25, 22, 0.0f, 0.001, 0.001, 0.001, 1, 2048, 0, 2047, 300, 600, clBtnFace},
};

const TDesign& DesignOf(TChart2DInstance which) { return kDesigns[static_cast<int>(which)]; }

}  // namespace

const char* Chart2DInstanceName(TChart2DInstance which) { return DesignOf(which).name; }

QString GraphWording(const std::string& text) {
    const char* key = text.c_str();
    for (const auto& d : DesignTexts)
        if (text == d.Design)
            key = d.English;
    return QCoreApplication::translate("Graphs", key);
}

void ApplyChart2DDesign(TChart2D& chart, TChart2DInstance which) {
    const TDesign& d = DesignOf(which);
    chart.setObjectName(QString::fromLatin1(d.name));
    chart.resize(d.width, d.height);
    chart.Wording = GraphWording;
    chart.SetCursorNumber(4);

    TRules& r = chart.Rules();
    r.SetHDUnitText(d.xTitle);
    r.SetHUnitText(d.xUnit);
    r.SetVUnitText(d.yTitle);
    r.SetDigitsX(d.digitsX);
    r.SetDigitsY(d.digitsY);
    r.SetFloatFormatX(d.formatX);
    r.SetFloatFormatY(d.formatY);
    r.SetYPLine(d.yPLine);
    // The control's own 5 pt labels come out about 7 pixels high: too small
    // to read from a classroom bench.
    r.Text.HSize = r.Text.VSize = TickLabelPoints;

    TAppearance& a = chart.Appearance();
    a.SetBottomLane(50);
    a.SetWorkXOrigin(d.originX);
    a.SetWorkYOrigin(d.originY);
    a.SetRightLane(d.rightLane);
    a.SetRightBlankLane(d.rightBlankLane);
    a.SetBackgroundColor(d.background);
    a.SetGraphBackgroundColor(clWhite);

    TZoom& z = chart.Zoom();
    z.SetBrushColor(0xEEEEEE);
    z.SetBrushStyle(bsDiagCross);
    z.SetZXMax(d.zoomX);
    z.SetZYMax(d.zoomY);
    z.SetZY2Max(d.zoomY2);

    TGrid& g = chart.Grid();
    g.SetLineXNumber(5);
    g.SetLineYNumber(5);
    g.SetLineY2Number(5);
    g.SetActive(d.grid);

    TSignal& s = chart.Signal();
    s.SetNbPts(d.points);
    s.SetNbCrv(d.curves);
    s.SetOffsetX(d.offsetX);
    s.SetOffsetY(d.offsetY);
    s.SetWidth(d.widthX);  // 0 keeps the stored placeholder extent
    s.SetHeight(d.heightY);
    s.SetLink(LINKED);

    chart.SetAxisXMode(LINEAR);
    chart.SetAxisYMode(LINEAR);
    chart.SetTriAxisEnabled(false);
    chart.SetSpectre("None");
    chart.RestoreCursPos();
}

TChart2D* CreateChart2D(TChart2DInstance which, QWidget* parent) {
    auto* chart = new TChart2D(parent);
    ApplyChart2DDesign(*chart, which);
    return chart;
}
