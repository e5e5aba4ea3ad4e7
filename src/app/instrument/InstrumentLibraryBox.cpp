/*
 * Options group box for choosing the instrument library file. Load shows the choice held in
 * GlobalState, with the default path as a placeholder. Store checks the trimmed text and writes it
 * both to GlobalState and to the user settings. LoadInstrumentLibraryChoice reads the same
 * settings key at start-up. The note under the field depends on TORVANE_LIBRARY, which is read
 * once when the box is built.
 */
#include "app/instrument/InstrumentLibraryBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "gui/UserSettings.h"
#include "gui/MessageBox.h"
#include "global/Global.h"
#include "instrument/TorvaneLibrary.h"

namespace {

// Read at start-up and written by Store: both must use this same key.
constexpr const char* LibraryKey = "instrument/library";

// Empty when the variable is not set, which selects the note for the usual case.
QString FromEnvironment() { return qEnvironmentVariable("TORVANE_LIBRARY"); }

}  // namespace

void LoadInstrumentLibraryChoice()
{
    // A missing key reads as an empty string, which the note describes as the usual library.
    GlobalState.InstrumentLibrary = UserSettings()->value(LibraryKey).toString().toStdString();
}

TInstrumentLibraryBox::TInstrumentLibraryBox(QWidget* parent) : QGroupBox(tr("Instrument library"), parent)
{
    setObjectName("gbxInstrumentLibrary");
    auto* g = new QGridLayout(this);
    ebxLibrary = new QLineEdit(this);
    ebxLibrary->setObjectName("ebxLibrary");
    ebxLibrary->setMinimumWidth(280);
    btnBrowse = new QPushButton(tr("Browse..."), this);
    lblNote = new QLabel(this);
    // Lines of its own, not wrapped: a wrapped label's height is not known
    // to the dialog's layout, which cut its second line.
    g->addWidget(ebxLibrary, 0, 0);
    g->addWidget(btnBrowse, 0, 1);
    g->addWidget(lblNote, 1, 0, 1, 2);
    // Set before the dialog first takes its size, which then holds the note.
    const QString env = FromEnvironment();
    // The note is chosen once, so setting the variable later does not change it.
    lblNote->setText(env.isEmpty()
                         ? tr("Empty for the usual library.\nA new choice is used the next time the program starts.")
                         : tr("TORVANE_LIBRARY names \"%1\":\nit is used whatever is chosen here.").arg(env));
    // The file dialog opens at the field's current text; a cancelled dialog returns empty and
    // leaves the field unchanged.
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Instrument library"), ebxLibrary->text(),
#ifdef _WIN32
                                                          tr("Libraries") + " (*.dll)"
#else
                                                          tr("Libraries") + " (*.so *.so.*)"
#endif
        );
        if (!file.isEmpty())
            ebxLibrary->setText(file);
    });
}

void TInstrumentLibraryBox::Load()
{
    ebxLibrary->setText(QString::fromStdString(GlobalState.InstrumentLibrary));
    ebxLibrary->setPlaceholderText(QString::fromStdString(DefaultTorvaneLibraryPath()));
}

bool TInstrumentLibraryBox::Store()
{
    const QString typed = ebxLibrary->text().trimmed();
    // An unchanged choice writes nothing and is not checked again, even if that file has since
    // gone.
    if (typed.toStdString() == GlobalState.InstrumentLibrary)
        return true;
    // Empty text needs no check and returns to the usual library; any other text must name an
    // existing regular file, so a directory is refused.
    if (!typed.isEmpty() && !QFileInfo(typed).isFile()) {
        ShowMessage(this, tr("The instrument library \"%1\" is not a file: the library in use is kept.").arg(typed),
                    title(), TMsgIcon::Error, mbOk);
        return false;
    }
    // The global and the saved setting change together, so start-up and the running program agree.
    GlobalState.InstrumentLibrary = typed.toStdString();
    UserSettings()->setValue(LibraryKey, typed);
    return true;
}
