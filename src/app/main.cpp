// Process entry: decimal point, global state, unit start values, the nine
// windows in their fixed order, then the message loop.
#include <cstdio>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QLocale>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>

#include "gui/UserSettings.h"
#include "language/Language.h"
#include "app/shell/AcqParams.h"
#include "app/shell/AffParams.h"
#include "global/Folders.h"
#include "global/Global.h"
#include "global/Version.h"
#include "app/shell/Main.h"
#include "app/shell/MainExports.h"
#include "app/shell/MainFiles.h"
#include "gui/MessageBox.h"
#include "app/instrument/InstrumentLibraryBox.h"
#include "instrument/TorvaneLibrary.h"
#include "startup/CoreStart.h"

int main(int argc, char** argv)
{
    // Answered before any window exists, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vesk-hr (VESK HR) %s\n", ProgramVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("VESK HR");
    // "." as the decimal separator for every number <-> text conversion.
    QLocale::setDefault(QLocale::c());

    std::string dir = ExecutableDir();
    if (dir.empty())
        dir = QCoreApplication::applicationDirPath().toStdString();
    StartCore(dir);
    // The desktop's own names of the user's folders, for an installed program.
    SetUserFolders(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
    LoadInstrumentLibraryChoice();
    InstallEntryMessageHook();

    // The window's language: --lang, else the choice remembered, else the system's.
    const TLanguageArguments language = TakeLanguageArgument(QCoreApplication::arguments());
    if (!language.Error.isEmpty())
        std::fprintf(stderr, "%s\n", language.Error.toLocal8Bit().constData());
    TTranslations translations;
    {
        const std::unique_ptr<QSettings> settings = UserSettings();
        const QString code = StartLanguageCode(language, *settings);
        if (!translations.Install(code, TranslationsFolder(QCoreApplication::applicationDirPath())))
            std::fprintf(stderr, "No translation \"%s\" beside the program: the window stays in English.\n",
                         code.toLocal8Bit().constData());
    }
    SetStartArguments(language.Rest);
    CreateAppWindows();
    // Without a window manager (a bare X server, a kiosk, the snapshot run)
    // nothing maximises the window, which would stay at its minimum size: it
    // takes the screen's free area itself, and a manager then maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        IHM->setGeometry(screen->availableGeometry());
    IHM->showMaximized();

    // VESK_SNAPSHOT=<prefix>: after start-up, pictures of the three pages as
    // <prefix>0.png ... <prefix>2.png, then the program ends (visual checks).
    const QString snapshot = qEnvironmentVariable("VESK_SNAPSHOT");
    if (!snapshot.isEmpty()) {
        QTimer::singleShot(2500, IHM, [snapshot] {
            SetMessageHandler([](const TMsgRequest&) { return mbOk; });
            IHM->tbtnAcquisition->trigger();  // one spectrum in the main curve
            IHM->tbtnCurorsX->trigger();
            IHM->tbtnCurorsY->trigger();
            GlobalState.ReferenceMode = GlobalState.AbsorbanceDisplay = true;  // lets the third page open
            // The third page starts its live loop: one pass is enough for a picture.
            IHM->Session->OnLoopPass = [] {
                if (IHM->Run.ManualRunning)
                    IHM->tbtnRealTime->trigger();
            };
            for (int page = 0; page < 3; ++page) {
                IHM->pnlPageControl->setCurrentIndex(page);
                QCoreApplication::processEvents();
                IHM->grab().save(snapshot + QString::number(page) + ".png");
            }
            int n = 3;
            for (QWidget* panel : {IHMAff->pnlSignal, IHMAff->pnlGrid, IHMAff->pnlCursor}) {
                IHM->pnlPageControl->setCurrentIndex(0);
                panel->show();
                IHMAff->show();
                QCoreApplication::processEvents();
                IHMAff->grab().save(snapshot + QString::number(n++) + ".png");
                IHMAff->hide();
                panel->hide();
            }
            frmSetAcqPara->show();
            QCoreApplication::processEvents();
            frmSetAcqPara->grab().save(snapshot + QString::number(n++) + ".png");
            frmSetAcqPara->hide();
            IHM->close();
        });
    }
    // VESK_FIRST_LIVE=1: Real Time pressed once start-up is done; the first live
    // spectrum on screen prints "first live spectrum" and ends the program (the
    // start-up benchmark times this from the program's launch).
    if (qEnvironmentVariableIsSet("VESK_FIRST_LIVE")) {
        QTimer::singleShot(0, IHM, [] {
            IHM->Session->OnLoopPass = [] {
                IHM->Session->OnLoopPass = nullptr;
                std::fputs("first live spectrum\n", stdout);
                std::fflush(stdout);
                IHM->tbtnRealTime->trigger();  // released: the loop ends at its next test
                QTimer::singleShot(0, IHM, [] { IHM->close(); });
            };
            IHM->tbtnRealTime->trigger();
        });
    }
    const int rc = app.exec();
    DestroyAppWindows();
    return rc;
}
