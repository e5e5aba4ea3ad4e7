// The dark spectrum in the window: the "Dark" and "Clear dark" actions
// (toolbar and Parameters menu, on every page), the dark's state right of the
// page tabs, the instrument's stored dark taken up whenever an instrument is
// opened, and the hatched region of absorbances the instrument cannot trust.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "instrument/Dark.h"
#include "instrument/Frame.h"

class QAction;
class QLabel;
class QTabWidget;
class QTimer;
class QWidget;
class TChart2D;
struct TRunState;
struct TToolPlace;
struct TWindowActions;

// What taking and clearing a dark runs in the window.
struct TDarkCommands {
    std::function<bool()> CalibrationMode;  // no trusted region is drawn in it
    // Opens the instrument when none is; false (the user told) when that fails.
    std::function<bool()> InstrumentReady;
    std::function<void()> StopLive;
    // The absorbance button's state taken into the display.
    std::function<void()> ChangeAbsorption;
    std::function<void()> RefreshAllDisplays;
};

class TDarkActions : public QObject {
    Q_OBJECT
public:
    // Adds the actions to the window's toolbar and Parameters menu and the
    // state text to the status row right of the page tabs; the trusted
    // region is drawn on trustedGraphs.
    TDarkActions(const TToolPlace& place, const TRunState& run, std::vector<TChart2D*> trustedGraphs,
                 TDarkCommands commands);

    QAction* DarkAction = nullptr;
    QAction* ClearAction = nullptr;
    QLabel* StateLabel = nullptr;

    // An instrument was opened (its serial number read): its stored dark, or none.
    void InstrumentOpened();
    // Asks for the light to be blocked, then measures, stores and uses a dark.
    void TakeDarkClicked();
    void ClearDarkClicked();
    // A blank was read from a file (its header and integration time): brought
    // into the state of the dark in use, or dropped with a message when that
    // cannot be done.
    void BlankLoaded(const THeaderBlock& header, double blankTimeMs);

    // The state text and the trusted region, from the dark, the blank and the
    // display settings in force; cheap when nothing changed (run with every
    // redraw of the curves).
    void Refresh();

    // The absorbance above which a reading at nm is noise; not a number when
    // it is not known (no dark, no blank, not in absorbance).
    double TrustedAt(double nm);
    // " (above the trusted range)" for an absorbance at nm past TrustedAt(nm), else empty.
    QString TrustedNote(double absorbance, double nm);

    // The state text as shown ("Dark 10:42", "No dark", with the note that
    // absorbances above 1 read low beside a blank without a dark).
    QString StateText() const;

private:
    // What the dark's change did to the blank: a blank that could not be
    // brought along is dropped, and the user asked for a new one.
    void AfterChange(const TDarkChange& change);
    // Leaves the reference mode: its blank is not one to read samples against.
    void DropBlank(const QString& why);
    void UpdateTrusted();

    QWidget& W;
    TWindowActions& A;
    QTabWidget& Pages;
    const TRunState& Run;
    std::vector<TChart2D*> FTrustedGraphs;
    TDarkCommands FCommands;
    QTimer* FClock = nullptr;  // the state's "today" changes at midnight
    // Key of the trusted region last computed.
    struct TTrustedKey {
        bool On = false;
        uint64_t Dark = 0;
        int32_t Averaging = 0, Filter = 0;
        uint64_t Blank = 0;
        bool operator==(const TTrustedKey&) const = default;
    };
    TTrustedKey FTrustedKey;
    bool FTrustedKnown = false;
    std::array<float, PixelCount> FTrusted{};
};
