/*
 * Builds the colorimetry panel's widgets at fixed positions under the 300 x 300 picture and drives
 * the colorimetry calculation on the main graph's curve store. Press reads the colour-matching
 * file and the picture into locals and commits both only when both succeed, then fills curves 2
 * ... 4 and freezes their slots. Release turns their display off and frees the slots again.
 * CalcColor reloads the picture, sums the curve chosen by CurveMeasured, draws the mark into
 * FPicture and fills the labels; ShowPicture copies FPicture to the picture label.
 */
#include "colorimetry/qt/ColorimetryPanel.h"

#include <algorithm>
#include <filesystem>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "global/Global.h"
#include "gui/MessageBox.h"
#include "chart2d/Signal.h"
#include "language/CoreTexts.h"
#include "processing/SignalProcessing.h"
#include "global/Folders.h"

// Every control starts hidden, and Press shows them.
TColorimetryPanel::TColorimetryPanel(QWidget* parent) : QWidget(parent)
{
    imgSpectrumLocus = new QLabel(this);
    imgSpectrumLocus->setObjectName("imgSpectrumLocus");
    imgSpectrumLocus->setGeometry(0, 0, SpectrumLocusSide, SpectrumLocusSide);
    imgSpectrumLocus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblColorTemp = new QLabel(QString::fromLatin1(ColorTempStartText), this);
    lblColorTemp->setObjectName("lblColorTemp");
    QFont font = lblColorTemp->font();
    font.setBold(true);
    font.setPixelSize(16);
    lblColorTemp->setFont(font);
    lblColorTemp->setGeometry(8, SpectrumLocusSide + 12, SpectrumLocusSide - 16, 24);

    btnCalcColor = new QPushButton(QString::fromUtf8("T°K"), this);
    btnCalcColor->setObjectName("btnCalcColor");
    btnCalcColor->setGeometry(8, SpectrumLocusSide + 44, 75, 25);
    // The handler ignores CalcColor's result, because failures have already been reported through
    // ReportError.
    connect(btnCalcColor, &QPushButton::clicked, this, [this] { CalcColor(); });

    // Right of the button and under it, inside the height the panel has at
    // the window's smallest size, so the picture, label and button stay put.
    QFont small = lblColorTemp->font();
    small.setBold(false);
    small.setPixelSize(11);
    lblChromaticity = new QLabel(this);
    lblChromaticity->setObjectName("lblChromaticity");
    lblChromaticity->setFont(small);
    lblChromaticity->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblChromaticity->setGeometry(92, SpectrumLocusSide + 40, SpectrumLocusSide - 96, 32);

    lblColorNote = new QLabel(this);
    lblColorNote->setObjectName("lblColorNote");
    lblColorNote->setFont(small);
    lblColorNote->setWordWrap(true);
    lblColorNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblColorNote->setStyleSheet(QStringLiteral("color: #C00000"));
    lblColorNote->setGeometry(8, SpectrumLocusSide + 72, SpectrumLocusSide - 12, 28);

    // The 100 pixels under the picture hold the temperature at +12, the button at +44 and the note
    // from +72 to +100.
    setMinimumSize(SpectrumLocusSide, SpectrumLocusSide + 100);
    SetControlsVisible(false);
}

void TColorimetryPanel::SetControlsVisible(bool visible)
{
    imgSpectrumLocus->setVisible(visible);
    lblColorTemp->setVisible(visible);
    btnCalcColor->setVisible(visible);
    lblChromaticity->setVisible(visible);
    lblColorNote->setVisible(visible);
}

// When OnError is set it receives the text instead of the message box.
void TColorimetryPanel::ReportError(const QString& text)
{
    if (OnError)
        OnError(text);
    else
        ShowMessage(this, text, QStringLiteral("VESK HR"), TMsgIcon::Error);
}

// The picture always becomes 300 x 300, whatever the size of the file.
bool TColorimetryPanel::LoadPicture(QImage& picture)
{
    const std::string path = SpectrumLocusPath();
    std::error_code ec;
    QImage loaded;
    // The error_code overload does not throw, so a path that cannot be examined also gets the
    // missing-picture message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ReportError(tr("Cannot open file \"%1\". The chromaticity picture is missing.")
                        .arg(QString::fromStdString(path)));
        return false;
    }
    if (!loaded.load(QString::fromStdString(path))) {
        ReportError(tr("\"%1\" is not a readable bitmap.").arg(QString::fromStdString(path)));
        return false;
    }
    // The loaded image is drawn at the top left of a white 300 x 300 canvas, so a smaller file
    // leaves white margins and a larger one is cropped.
    picture = QImage(SpectrumLocusSide, SpectrumLocusSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawImage(0, 0, loaded);
    return true;
}

void TColorimetryPanel::ShowPicture() { imgSpectrumLocus->setPixmap(QPixmap::fromImage(FPicture)); }

bool TColorimetryPanel::Press()
{
    // Everything is read before anything changes, so a bad file leaves the
    // curves, the table and the picture as they were.
    TColourMatchTable table{};
    const TFileResult read = ReadColourMatchFile(DataFileToRead(ColourMatchFileName), table);
    if (!read.IsDone()) {
        ReportError(CoreText(read.Message));
        return false;
    }
    QImage picture;
    if (!LoadPicture(picture))
        return false;

    // Committed only after both reads succeeded.
    ColourMatchTable = table;
    FPicture = picture;
    ShowPicture();

    if (FSignal) {
        TSignal& s = *FSignal;
        // Curves 2 ... 4 are written only when all three exist. Writing covers the shortest of
        // curve 2's x grid and the three y arrays, and curve 2's grid serves all three curves.
        const int last = FirstColourCurve + 2;
        if (s.NbCrv() > last) {
            const size_t n = std::min({s.XData[FirstColourCurve].size(), s.YData[FirstColourCurve].size(),
                                       s.YData[FirstColourCurve + 1].size(), s.YData[last].size()});
            ColourMatchCurves(ColourMatchTable, s.XData[FirstColourCurve].data(), int(n),
                              s.YData[FirstColourCurve].data(), s.YData[FirstColourCurve + 1].data(),
                              s.YData[last].data());
            for (int k = 0; k < 3; ++k) {
                const size_t c = size_t(FirstColourCurve + k);
                s.Color[c] = ColourCurveColors[size_t(k)];
                s.SetCurveState(int(c), true);
            }
        }
    }
    SetControlsVisible(true);
    // Slots from FirstColourCurve up to CurveSlotCount are set to 0 while pressed; Release sets
    // them back to 1. Press returns true and shows the controls even without a signal.
    for (int n = FirstColourCurve; n < CurveSlotCount; ++n)
        SlotValid[size_t(n)] = 0;
    FPressed = true;
    return true;
}

// FPressed is not checked, so calling this while released still hides the controls and sets the
// slots to 1.
void TColorimetryPanel::Release()
{
    // The curves keep their red, green and blue: only their display is turned off.
    if (FSignal && FSignal->NbCrv() > FirstColourCurve + 2) {
        for (int k = 0; k < 3; ++k)
            FSignal->SetCurveState(FirstColourCurve + k, false);
    }
    SetControlsVisible(false);
    for (int n = FirstColourCurve; n < CurveSlotCount; ++n)
        SlotValid[size_t(n)] = 1;
    FPressed = false;
}

// Reloading the picture erases the previous mark. If the load fails, FPicture, the labels and
// Tristimulus stay as they were.
bool TColorimetryPanel::CalcColor()
{
    QImage picture;
    if (!LoadPicture(picture))
        return false;
    FPicture = picture;

    // With no signal or too few curves, t stays zero and every read-out shows not available.
    TTristimulus t;
    const int curve = CurveMeasured();
    if (FSignal && FSignal->NbCrv() > curve) {
        const auto& x = FSignal->XData[size_t(curve)];
        const auto& y = FSignal->YData[size_t(curve)];
        t = ComputeTristimulus(ColourMatchTable, x.data(), y.data(), int(std::min(x.size(), y.size())));
    }
    // Written even when zero, so it matches what was just drawn.
    Tristimulus = t;
    DrawMark(t);
    ShowPicture();
    lblColorTemp->setText(CoreText(ColorTemperatureText(t)));
    lblColorTemp->setToolTip(curve == LiveCurve ? tr("Measured on the live curve") : tr("Measured on the main curve"));
    // A raw percentage carries the instrument's own response; a transmission
    // or an absorbance is taken against the blank and needs no correction.
    const bool correctionOff = !GlobalState.CorrectionOn && !GlobalState.ReferenceMode;
    const TColourReadout r = ColourReadout(ColourMatchTable, t, correctionOff);
    // Chromaticity and Duv share one two-line label, and both are empty when there is no
    // chromaticity.
    QString numbers = QString::fromStdString(r.Chromaticity);
    if (!r.Distance.empty())
        numbers += "\n" + QString::fromStdString(r.Distance);
    lblChromaticity->setText(numbers);
    lblColorNote->setText(CoreText(r.Note));
    return true;
}

// The live curve is chosen only when it exists and its display is on.
int TColorimetryPanel::CurveMeasured() const
{
    return FSignal && FSignal->NbCrv() > LiveCurve && FSignal->GetCurveState(LiveCurve) ? LiveCurve : MeasuredCurve;
}

// Draws on FPicture in place, so callers reload the picture first or marks pile up.
void TColorimetryPanel::DrawMark(const TTristimulus& t)
{
    QPainter p(&FPicture);
    p.setPen(QPen(Qt::black, 1));
    const TChromaMark mark = ChromaticityMark(t);
    if (!mark.Available) {
        // Written on the canvas's solid white brush, so it reads over the diagram.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        // NotAvailableY is used as the top of the text, and adding the ascent moves the baseline
        // down to match.
        p.drawText(QPoint(NotAvailableX, NotAvailableY + p.fontMetrics().ascent()),
                   CoreText(NotAvailableText));
        return;
    }
    p.setBrush(Qt::NoBrush);
    const TPixelPos c = mark.Centre;
    // The box (cx - 4, cy - 4) ... (cx + 4, cy + 4) with its right and bottom
    // edges excluded, as the mark's twelve pixels expect.
    p.drawEllipse(QRect(c.X - 4, c.Y - 4, 7, 7));
    // The painter is ended before the direct pixel writes to the same image. valid() skips tick
    // pixels that fall outside a mark near the edge.
    p.end();
    for (const TPixelPos& px : MarkPixels(c))
        if (FPicture.valid(px.X, px.Y))
            FPicture.setPixel(px.X, px.Y, qRgb(0, 0, 0));
}
