// The analyses of the time page: the rate law fitted to the time section
// (drawn over it as a second curve, its result kept for the print and the
// exports) and what the series says about its absorbing species (their
// number from the singular values, the isosbestic points marked on the
// spectrum section).
#pragma once
#include <vector>

#include <QObject>
#include <QStringList>

#include "processing/KineticsFit.h"
#include "processing/SeriesAnalysis.h"

class QAction;
class QPainter;
class QPrinter;
class TChart2D;
class TFitDialog;
class QObject;
class QTabWidget;
class QWidget;
class TTimePage;
struct TRunState;
struct TToolPlace;

class TKineticsTool : public QObject {
    Q_OBJECT
public:
    // Works on the page's sections; the actions are enabled on the time page.
    TKineticsTool(const TToolPlace& place, TTimePage& page, const TRunState& run);

    QAction* FitAction = nullptr;
    QAction* SpeciesAction = nullptr;
    TFitDialog* Dialog = nullptr;

    // Fits the time section with the dialog's settings and shows the result
    // (in the dialog, and the fitted curve on the section).
    void Fit();
    void ClearFit();
    void SaveFit();
    // The species and isosbestic points of the series, shown in a message and
    // marked on the spectrum section.
    void AnalyseSpecies();

    bool FitShown() const { return FShown; }
    const TKineticsFit& LastFit() const { return FFit; }
    const TSeriesAnalysis& LastAnalysis() const { return FAnalysis; }
    double SectionWavelength() const;  // nm, of the time section
    // The fit's lines for the print of the time section; empty without a fit.
    QStringList PrintLines() const;

    // The times and values of the time section (spectra not taken left out).
    void SectionPoints(std::vector<double>& t, std::vector<double>& v) const;

private:
    void BeforeTimeSectionPaint(TChart2D* g);
    void DrawFit(TChart2D* g);
    TKineticsQuantity QuantityNow() const;

    QWidget& W;
    QTabWidget& Pages;
    TTimePage& Page;
    const TRunState& Run;
    TKineticsSettings FSettings;
    TKineticsFit FFit;
    bool FShown = false;
    std::vector<double> FFittedT, FFittedV;  // the points the shown fit was made on
    TSeriesAnalysis FAnalysis;
};

// The print of the time section: with a fit shown, a further page with its
// result.
void PrintFitResult(const QObject& window, QPrinter& printer, QPainter& painter);
