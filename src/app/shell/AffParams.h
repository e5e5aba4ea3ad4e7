// "Display settings": curve colours and thicknesses, grid, cursors and the
// cursors of the waterfall, edited on working copies and applied on "Ok".
#pragma once
#include <cstdint>

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TChart2D;
class TChart3D;

class TIHMAff : public QDialog {
    Q_OBJECT
public:
    explicit TIHMAff(QWidget* parent = nullptr);

    // Shows one panel modally with the given caption; hideCursorStyle hides
    // the cursor style group for that showing (waterfall cursors).
    int ShowPanel(QWidget* panel, const QString& caption, bool hideCursorStyle = false);

    void LoadFrom(TChart2D* g);
    void LoadFrom(TChart3D* g);
    void ApplyTo(TChart2D* g);
    void ApplyTo(TChart3D* g);

    // Colour shown by a swatch (0x00BBGGRR) and setting it.
    static uint32_t SwatchColor(const QWidget* swatch);
    static void SetSwatchColor(QWidget* swatch, uint32_t bgr);

    QWidget* pnlSignal = nullptr;
    QWidget* pnlGrid = nullptr;
    QWidget* pnlCursor = nullptr;
    QWidget* pnlAxis = nullptr;
    QComboBox* cbxCourbe = nullptr;
    QLabel* lblSignalColor = nullptr;
    QWidget* shpSignal = nullptr;
    QPushButton* btnColorSignal = nullptr;
    QLabel* lblSignalWidth = nullptr;
    QComboBox* cbxSignalWidth = nullptr;
    QGroupBox* grpGridStyle = nullptr;
    QComboBox* cbxGridStyle = nullptr;
    QGroupBox* grpGridColor = nullptr;
    QWidget* shpGrid = nullptr;
    QPushButton* btnColorGrid = nullptr;
    QGroupBox* grpCursorsWidth = nullptr;
    QComboBox* cbxCursorsWidth = nullptr;
    QGroupBox* grpCursorStyle = nullptr;
    QComboBox* cbxCursorsStyle = nullptr;
    QGroupBox* grpCursorsColor = nullptr;
    QWidget* shpCursor = nullptr;
    QPushButton* btnColorCursors = nullptr;
    QPushButton* btnValider = nullptr;
    QPushButton* btnAnnuler = nullptr;

    // Working copies while the dialog is open.
    uint32_t WorkColor[5] = {};
    int WorkThickness[5] = {1, 1, 1, 1, 1};
    int FirstCurve = 0;
    int ShownCurve = 0;  // the curve the swatch and width list show (the list's tag)

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cbxCourbeChange();
    void PickColor(QWidget* swatch);
    void btnValiderClick();
};
