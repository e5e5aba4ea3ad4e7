// Process entry: decimal point, global state, unit start values, the nine
// windows in their fixed order, then the message loop.
#include <clocale>
#include <locale>

#include <QApplication>
#include <QLocale>

#include "app/BoutonMenu.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/MessageBox.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "processing/interpolation.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("VESK HR");
    // "." as the decimal separator for every number <-> text conversion.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());

    std::string dir = ExecutableDir();
    if (dir.empty())
        dir = QCoreApplication::applicationDirPath().toStdString();
    InitGlobalState(dir);
    InitAcquisition();
    InitInterpolation();
    InitCalibration();
    ComputeWaveLengthTable();
    InitSignalProcessing();
    InitModeTables();
    InstallEntryMessageHook();

    CreateAppWindows();
    IHM->showMaximized();
    const int rc = app.exec();
    DestroyAppWindows();
    return rc;
}
