// Editor of the pixel-to-wavelength calibration points: the grid of points,
// the resulting curve, insertion and deletion, .eta files, and "Find lines",
// which proposes the points of a line source's spectrum. It works on the
// calibration in force; Cancel gives back what was in force when it opened.
#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "processing/Calibration.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TChart2D;

class TEditEtalonage : public QDialog {
    Q_OBJECT
public:
    // spectrum: the graph whose shown curves "Find lines" searches.
    TEditEtalonage(TChart2D* spectrum, QWidget* parent);

    QTableWidget* StringGrid1 = nullptr;
    TChart2D* uEtalGraph = nullptr;
    QGroupBox* rgpInterType = nullptr;
    QRadioButton* rbLinear = nullptr;
    QRadioButton* rbSpline = nullptr;
    QPushButton* btnInserer = nullptr;
    QPushButton* btnSupprimer = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnCharger = nullptr;
    QPushButton* btnSauver = nullptr;
    QPushButton* btnFindLines = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bAnnuler = nullptr;
    QLabel* lblFindLines = nullptr;  // what "Find lines" found and left out

    void RefreshStrTab(int insertLine);
    void ClearStrTab();
    void RefreshEtalGraph();
    // Takes the points from the grid; false (with a message naming the cell
    // or the row, the calibration unchanged) when they are no calibration.
    bool StoreData();
    void DelPointExecute();
    void AddPointExecute();
    bool StoreAllPointsExecute();
    void DelAllPointsExecute();
    void RefreshCalibrationExecute();
    void actLoadETAFileExecute();
    void actSaveETAFileExecute();
    void FindLinesExecute();
    void rgpInterTypeClick(int index);
    void bValiderClick();
    void bAnnulerClick();

    // Where the instrument's own calibration file <serial>.eta is written.
    static std::string InstrumentEtaPath();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // Escape and the window's close box act as Cancel
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The points the filled rows of the grid give, with the row of each;
    // false and a message for a bad cell.
    bool GridPoints(std::vector<TCalRefPoint>& points, std::vector<int>& rows, QString& problem) const;
    void ShowInterType();
    // Stores the grid's rows when they differ from the points in force;
    // false when they cannot be stored (a message was shown).
    bool StorePendingRows();

    TChart2D* const FSpectrum;
    int32_t FSavedInterType = CalInterLinear;
    bool FUpdatingInterType = false;
};
