// Reference choice ("Last reference", "Displayed curve", "Load ...").
// Created with the other windows; no command of the interface opens it.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

class Treference : public QDialog {
    Q_OBJECT
public:
    explicit Treference(QWidget* parent = nullptr);

    QRadioButton* rbLast = nullptr;
    QRadioButton* rbDisplayed = nullptr;
    QRadioButton* rbLoad = nullptr;
};
