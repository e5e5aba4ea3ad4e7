// The peak table beside the spectrum: wavelength, value in the view's unit,
// width, the known line that names the peak and a note for peaks whose centre
// or width cannot be trusted. It copies itself to the clipboard as
// tab-separated text and saves itself as CSV or text.
#pragma once
#include <string>
#include <vector>

#include <QWidget>

#include "processing/Peaks.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TPeakTablePanel : public QWidget {
    Q_OBJECT
public:
    explicit TPeakTablePanel(QWidget* parent = nullptr);

    // The peaks shown, their values in valueUnit ("%", "A" ...).
    void SetPeaks(const std::vector<TSpectrumPeak>& peaks, const std::string& valueUnit, int valueDigits);
    const std::vector<TSpectrumPeak>& Peaks() const { return FPeaks; }

    // What Copy puts on the clipboard.
    QString CopyText() const;
    void Copy();
    // Asks for a file name and saves; a failure is told.
    void Save();

    QTableWidget* Table = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSave = nullptr;

private:
    std::vector<TSpectrumPeak> FPeaks;
    std::string FUnit;
};
