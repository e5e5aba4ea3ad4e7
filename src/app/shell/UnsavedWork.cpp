/*
 * Asks the user about each kind of in-memory work that has unsaved changes before a command throws
 * it away. UnsavedWork checks the time page, the Beer-Lambert page and the calibration, but only
 * for the kinds set in the bitmask. ConfirmLosingWork then goes through the Pieces table in order.
 * For each kind that was found, it asks Save / Discard / Cancel and calls the matching save. The
 * first Cancel or failed save ends the walk with false, though anything saved before that stays
 * saved.
 */
#include "app/shell/UnsavedWork.h"

#include <QCoreApplication>

#include "app/shell/Main.h"
#include "app/shell/MainFiles.h"
#include "app/beerlambert/BeerLambertPage.h"
#include "app/calibration/CalibrationEditor.h"
#include "gui/MessageBox.h"
#include "language/CoreTexts.h"
#include "app/time/TimePage.h"
#include "processing/Calibration.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("UnsavedWork", text); }

// Writes the calibration to the instrument's calibration path and shows the error text when the
// save is not done.
bool SaveCalibration(TIHM& w)
{
    const std::string path = TEditEtalonage::InstrumentEtaPath();
    const TFileResult r = SaveEtaFile(path);
    if (!r.IsDone())
        ShowMessage(&w, CoreText(r.Message), "VESK HR", TMsgIcon::Error, mbOk);
    return r.IsDone();
}

struct TPiece {
    TUnsavedKind Kind;
    const char* Question;
};

// The questions are asked in this table's order: time series, then Beer-Lambert, then wavelength
// calibration.
const TPiece Pieces[] = {
    {ukTimeSeries, QT_TRANSLATE_NOOP("UnsavedWork", "The time acquisition is not saved.\n\nSave it before going on?")},
    {ukBeerLambert,
     QT_TRANSLATE_NOOP("UnsavedWork", "The Beer-Lambert calibration has changes that are not saved.\n\nSave it before "
                                      "going on?")},
    {ukCalibration,
     QT_TRANSLATE_NOOP("UnsavedWork", "The wavelength calibration was edited and is not saved as the instrument's "
                                      "calibration, which is loaded at every start.\n\nSave it before going on?")},
};

}  // namespace

unsigned UnsavedWork(const TIHM& w, unsigned kinds)
{
    unsigned found = 0;
    // A page pointer that is still null counts as having nothing unsaved.
    if ((kinds & ukTimeSeries) && w.CinSheet && w.CinSheet->SeriesUnsaved())
        found |= ukTimeSeries;
    if ((kinds & ukBeerLambert) && w.shtCFA && w.shtCFA->CalibrationUnsaved())
        found |= ukBeerLambert;
    if ((kinds & ukCalibration) && CalibrationDiffersFromStartup())
        found |= ukCalibration;
    return found;
}

bool ConfirmLosingWork(TIHM& w, unsigned kinds)
{
    const unsigned found = UnsavedWork(w, kinds);
    // Example: with kinds = ukAll and unsaved time and calibration work, found = 1 | 4 = 5, so the
    // Beer-Lambert question is skipped.
    for (const TPiece& p : Pieces) {
        if (!(found & p.Kind))
            continue;
        const TMsgButton answer =
            ShowMessage(&w, Tr(p.Question), "VESK HR", TMsgIcon::Question, mbSave | mbDiscard | mbCancel);
        if (answer == mbDiscard)
            continue;
        // Any other answer than Save keeps the work: nothing is lost by mistake.
        if (answer != mbSave)
            return false;
        // The save is chosen by kind. Any kind that is not a time series or Beer-Lambert falls
        // through to SaveCalibration.
        const bool saved = p.Kind == ukTimeSeries    ? SaveTimeSeries(w)
                           : p.Kind == ukBeerLambert ? SaveBeerLambertCalibration(w)
                                                     : SaveCalibration(w);
        if (!saved)
            return false;
    }
    return true;
}
