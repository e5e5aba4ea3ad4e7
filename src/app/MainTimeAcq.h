// The Time Acquisition page: the preparation of the graphs, the timed loop of
// a series with its wait, the two sections with their entry boxes and cursor
// read-outs, and the enlarged views. It registers its actions on the main
// window ("PrepareTimeAcquisition", "StartTimeAcquisition",
// "SetSpectrumSection", "SetTimeSection", "RefreshTimeSection") and lives as
// long as the window.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QObject>

class QAction;
class QWidget;
class TIHM;

class TTimeAcqPage : public QObject {
    Q_OBJECT
public:
    explicit TTimeAcqPage(TIHM& w);

    void PrepareTimeAcquisition();
    void StartTimeAcquisition();
    void SetSpectrumSection();
    void SetTimeSection();
    void RefreshTimeSection();
    void ebxCinYEnter();
    // Every spectrum of the series converted into its row of both waterfalls,
    // then the map view and both sections redrawn; after any change of a
    // conversion setting.
    void ShowTimeFrames();

    // Enlarged views (double clicks) and the read-outs of the sections.
    void EnlargeWaterfall();
    void EnlargeTimeSection();
    void EnlargeSpectrumSection();
    void UpdateTimeSectionReadouts();
    void UpdateSpectrumSectionReadouts();

    bool Running() const { return FRunning; }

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

private:
    // Commands that would start another acquisition, change page, read or
    // write files or change the acquisition settings are refused while a
    // series runs; Lock is repeated after any mode table is applied.
    void Lock();
    void Unlock();
    void ShowProgress(int k);
    void PrepareGraphs();
    void CutSeries(int taken);
    // Spectrum k of the running series into its row and both sections.
    void ShowSpectrum(int k);
    bool StopRequested() const;

    TIHM& W;
    bool FRunning = false;
    std::vector<std::pair<QAction*, bool>> FLocked;
    bool FTabsWereEnabled = true;
    TSeriesStats FStats;
};
