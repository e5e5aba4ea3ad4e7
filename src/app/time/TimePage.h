// The Time Acquisition page: the two waterfalls (uCinetique, the map view
// uVisual), the time and spectrum sections with their cursor read-outs and
// entry boxes, the enlarged views, and the timed loop of a series with its
// wait. The series' settings dialog (TfrmSetAcq) and the wait clock live
// beside it.
//
// The window shows the page as its second tab. What the page needs from the
// rest of the window are the functions below that the window supplies; what
// the window asks of the page are the typed commands.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "global/BoutonMenu.h"
#include "instrument/Frame.h"

class QFrame;
class QGroupBox;
class QPainter;
class QPrinter;
class QLabel;
class QLineEdit;
class QPushButton;
class TChart2D;
class TChart3D;
class TSession;
struct TExportSeries;
struct TFileResult;
struct TTimeFileView;

class TTimePage : public QWidget {
    Q_OBJECT
public:
    explicit TTimePage(TSession& session, QWidget* parent = nullptr);

    // ---- what the window supplies ------------------------------------------
    // Refuses (true) or gives back (false) the window's commands that would
    // start another acquisition, change page, read or write files or change
    // the acquisition settings; asked again after a mode table is applied.
    std::function<void(bool locked)> LockCommands;
    // Applies the toolbar and menu tables of a screen mode.
    std::function<void(TScreenMode mode)> ApplyMode;
    // Shows or hides the tabs of the other pages (an enlarged view hides them).
    std::function<void(bool shown)> ShowOtherPages;
    // Places every page's controls again for the window's present size.
    std::function<void()> Relayout;
    // The units of every graph follow the display again (after the
    // concentration display was left).
    std::function<void()> RefreshUnits;
    // Concentration (mol/L) of an absorbance, and the smallest and largest
    // concentration of the standards, by the Beer-Lambert calibration.
    std::function<double(double absorbance)> ConcentrationOf;
    std::function<void(double& cmin, double& cmax)> ConcentrationRange;

    // ---- what the window tells ---------------------------------------------
    // Places the controls for an outer window size W x H, whose pages have
    // the client size sheet.
    void LayoutFor(int W, int H, QSize sheet);
    // Start-up: the bitmap of the coloured displays, then the cursors and units.
    void SetSpectrumPath(const std::string& bitmap);
    void SetUpCursors();
    // The wavelengths of the series as the X values of the graphs.
    void SetWavelengthTable();
    // Whose wavelengths the series has: a series measured here has the
    // instrument's calibration; one opened from another instrument has that
    // instrument's, as this computer knows it, and is saved under its serial.
    void UseInstrumentWaveLengths();
    void UseForeignWaveLengths(int32_t serial, const std::array<float, PixelCount>& table);
    const std::array<float, PixelCount>& SeriesWaveLengths() const;
    // The instrument that measured a series opened from another one; empty
    // for a series of the instrument in use.
    std::optional<int32_t> ForeignSerial() const { return FForeignSerial; }
    // The series' rows whose spectrum the instrument never delivered.
    std::vector<bool> MissingRows() const;
    static bool RowMissing(int row);
    // The wavelength window of the instrument (nm).
    void SetWindowRange(double lo, double hi);
    // Y units and ranges: percent, absorbance, or (time section only)
    // concentration by the Beer-Lambert calibration.
    enum class TYDisplay { Percent, Absorbance, Concentration };
    void SetYDisplay(TYDisplay display);
    // The map view and both sections are shown (true) or one enlarged view.
    bool WaterfallInView() const;
    // The enlarged section in view, or null.
    TChart2D* SectionInView() const;

    // ---- commands ----------------------------------------------------------
    void PrepareTimeAcquisition();
    void StartTimeAcquisition();  // the series; returns when it ends
    void SetSpectrumSection();
    void SetTimeSection();
    void RefreshTimeSection();
    void ebxCinYEnter();
    // Every spectrum of the series converted into its row of both waterfalls,
    // then the map view and both sections redrawn; after any change of a
    // conversion setting.
    void ShowTimeFrames();

    // Enlarged views (double clicks), their way back, and the read-outs of the sections.
    void EnlargeWaterfall();
    void EnlargeTimeSection();
    void EnlargeSpectrumSection();
    void CloseEnlargedView();
    void HideAll();
    void ShowAll();
    void UpdateTimeSectionReadouts();
    void UpdateSpectrumSectionReadouts();
    // Cursors, their read-out boxes and the grid of the enlarged section.
    void ShowSectionCursors(bool x, bool y, bool grid);

    // ---- the graphs, as the window's commands see them ----------------------
    // Start-up: the time section drawn once; the map view's axis titles.
    void RedrawTimeSection();
    void SetUpMapTitles();
    // The enlarged section in view is the time section.
    bool TimeSectionInView() const;
    // Colours of the waterfall, or of the enlarged spectrum section, in view:
    // normal, spectral, or visual.
    void ShowColourMode(bool spectral, bool visual);
    // Zoom of the map view, or of the enlarged section, in view.
    void ArmZoom();
    void UnZoom();
    // The waterfall the 3D display settings act on; the spectrum section, on
    // which the dark's trusted region is drawn as on the Spectrum page's graph.
    TChart3D* WaterfallChart() const;
    TChart2D* SpectrumSectionChart() const;
    // The waterfall's X cursor at the working wavelength.
    void ShowWorkWavelength();

    // ---- files, exports, print -----------------------------------------------
    bool TimeSectionShown() const;
    bool SpectrumSectionShown() const;
    // The graphs' styles and cursors as the time files keep them (with the
    // serial of a series from another instrument), and back: the styles
    // first, the cursors' places once the series is prepared.
    void FillView(TTimeFileView& view) const;
    void ApplyViewStyle(const TTimeFileView& view);
    void ApplyViewCursors(const TTimeFileView& view);
    // Runs inView with each section shown alone in turn (the time section,
    // then the spectrum section), as its enlarged view shows it.
    void WithEachSectionAlone(const std::function<void(bool timeSection)>& inView);
    // The spectrum section at the time cursor's row, as a spectrum file.
    TFileResult ExportSpectrumSection(const std::string& name) const;
    // The one section shown alone is what exports and print take; with both
    // or none shown, print takes the waterfall and exports take nothing.
    enum class TSectionAlone { None, Time, Spectrum };
    TSectionAlone SectionAlone() const;
    // The section alone's curve (the time section's first curve, the
    // spectrum section's active one), and its picture.
    TExportSeries ExportSeries() const;
    TFileResult WritePicture(const std::string& name, bool png) const;
    void PrintTo(QPrinter& printer, QPainter& painter) const;

    bool Running() const { return FRunning; }
    // A series was taken and neither saved nor replaced by one opened since.
    bool SeriesUnsaved() const { return FUnsaved; }
    void SeriesSaved() { FUnsaved = false; }

    // Measurements of the last series (tests and benchmarks).
    struct TSeriesStats {
        std::vector<int64_t> Starts;  // clock counter at the start of each spectrum
        int Missing = 0;              // spectra the instrument did not deliver
        double WaitWallMs = 0;        // time spent in the waits between spectra
        double WaitCpuMs = 0;         // processor time the process used meanwhile
    };
    const TSeriesStats& LastSeries() const { return FStats; }
    // Called after each spectrum is shown, before the wait (tests).
    std::function<void(int k)> OnSpectrumShown;

    // ---- controls (names as in the program's vocabulary) -------------------
    TChart2D* uTimeSection = nullptr;
    TChart2D* uSpectrumSection = nullptr;
    TChart3D* uCinetique = nullptr;
    TChart3D* uVisual = nullptr;
    QGroupBox* gbxTimeSection = nullptr;
    QGroupBox* gbxSpectrumSection = nullptr;
    QGroupBox* gbxCursXLeft = nullptr;
    QGroupBox* gbxCursYLeft = nullptr;
    QGroupBox* gbxCursXDown = nullptr;
    QGroupBox* gbxCursYDown = nullptr;
    QLabel* CursTS[6] = {};  // read-outs of the time section: x1 x2 x2-x1 y1 y2 y2-y1
    QLabel* CursSS[6] = {};  // read-outs of the spectrum section
    QFrame* pnlCrossSection = nullptr;
    QLineEdit* ebxCinY = nullptr;
    QLineEdit* ebxCinX = nullptr;
    QPushButton* btnStopCinetic = nullptr;
    QPushButton* btnUnGraphZoom = nullptr;

private:
    void SyncCursorBoxes();
    void Build();
    void Connect();
    void Lock(bool locked);
    void ShowProgress(int k);
    void PrepareGraphs();
    void CutSeries(int taken);
    // Spectrum k of the running series into its row and both sections.
    void ShowSpectrum(int k);
    bool StopRequested() const;

    TSession& S;
    std::optional<int32_t> FForeignSerial;
    std::array<float, PixelCount> FForeignWaves{};
    bool FRunning = false;
    bool FUnsaved = false;
    TSeriesStats FStats;
};
