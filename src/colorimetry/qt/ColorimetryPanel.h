// The colorimetry panel shown on the left of the main graph while the "Colors"
// toolbar button is pressed: the chromaticity picture with its mark, the colour
// temperature label and the "T°K" button. The main window owns the button and
// the layout; this panel does the work on the main graph's curve store.
//
// Use from the main window: create it inside the host on the left of uSimple,
// SetSignal(&uSimple->Signal()); on the button's toggle call Press() (when it
// returns false, release the button again without calling Release) or
// Release(), then run the layout, which repaints uSimple. "T°K" is handled by
// the panel itself.
#pragma once
#include <array>
#include <functional>

#include <QImage>
#include <QString>
#include <QWidget>

#include "chart2d/ChartTypes.h"
#include "colorimetry/Colorimetrie.h"

class QLabel;
class QPushButton;
class TSignal;

class TColorimetryPanel : public QWidget {
    Q_OBJECT
public:
    // Width the main graph moves right by while the panel is shown.
    static constexpr int PanelWidth = SpectrumLocusSide;
    // Curves of the main graph: 0 is the live curve, 1 the stored main curve,
    // 2 ... 4 show x̄, ȳ, z̄.
    static constexpr int LiveCurve = 0;
    static constexpr int MeasuredCurve = 1;
    static constexpr int FirstColourCurve = 2;
    static constexpr std::array<TColor, 3> ColourCurveColors{0x0000FF, 0x008000, 0xFF0000};

    explicit TColorimetryPanel(QWidget* parent = nullptr);

    // The main graph's curve store (uSimple's signal); nothing is done without one.
    void SetSignal(TSignal* signal) { FSignal = signal; }
    TSignal* Signal() const { return FSignal; }

    // "Colors" pressed: reads "1nm.txt" and the picture, then writes curves 2 ... 4,
    // shows them and the three controls and holds SlotValid 2 ... 4 at 0. When a
    // file is missing or bad the error is reported, nothing at all changes and
    // false is returned (the caller releases its button again).
    bool Press();
    // "Colors" released: hides curves 2 ... 4 (which keep their red, green and
    // blue) and the controls, and lets SlotValid 2 ... 4 recompute them.
    void Release();
    bool IsPressed() const { return FPressed; }

    // "T°K": reloads the picture (erasing the last mark), computes Tristimulus
    // from the curve on screen (CurveMeasured), marks the chromaticity and
    // writes the colour temperature (its tool tip names the curve), the
    // chromaticity, its distance from the black-body locus and the warnings.
    // False (after the error report) when the picture cannot be read.
    bool CalcColor();
    // The live curve while it is shown (Real Time), else the main curve: the
    // light measured is the one the user sees.
    int CurveMeasured() const;

    // The picture as shown, with the mark drawn.
    const QImage& Picture() const { return FPicture; }

    // Reports a file error to the user; by default the application's error box.
    std::function<void(const QString&)> OnError;

    QLabel* imgSpectrumLocus = nullptr;
    QLabel* lblColorTemp = nullptr;
    QPushButton* btnCalcColor = nullptr;
    // Read-outs of "T°K" beside the button: x, y and Duv, then the warnings
    // (temperature not meaningful, correction off) in red under it.
    QLabel* lblChromaticity = nullptr;
    QLabel* lblColorNote = nullptr;

private:
    bool LoadPicture(QImage& picture);
    void DrawMark(const TTristimulus& t);
    void ShowPicture();
    void ReportError(const QString& text);
    void SetControlsVisible(bool visible);

    TSignal* FSignal = nullptr;
    QImage FPicture;
    bool FPressed = false;
};
