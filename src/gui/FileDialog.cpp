/*
 * Runs the open and save dialogs. A caller's TFileDialogSetup becomes a TFileDialogRequest, which
 * goes either to a replaceable handler or to a real QFileDialog. In the installed layout, a save
 * first shows a one-time note on where files go. An accepted name gets the default extension and
 * becomes the caller's new last name.
 */
#include "gui/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <QSettings>

#include "gui/UserSettings.h"
#include "gui/MessageBox.h"
#include "files/FileCommands.h"
#include "global/Folders.h"

namespace {

TFileDialogHandler& DialogHandler()
{
    // One handler for the whole process, empty until SetFileDialogHandler stores one.
    static TFileDialogHandler handler;
    return handler;
}

QString ToQtFilter(const std::string& filter, QStringList& filters)
{
    for (const auto& [desc, pattern] : FilterPairs(filter)) {
        const std::string suffix = "(" + pattern + ")";
        // The pattern is added in parentheses unless the description already ends with it, so
        // "Spectra" with "*.spc" becomes "Spectra (*.spc)" and "Spectra (*.spc)" stays as it is.
        const bool named = desc.size() >= suffix.size() && desc.compare(desc.size() - suffix.size(), suffix.size(), suffix) == 0;
        filters << QString::fromStdString(named ? desc : desc + " " + suffix);
    }
    return filters.value(0);
}

QString RunRealDialog(const TFileDialogRequest& r, QWidget* parent)
{
    QFileDialog dlg(parent);
    dlg.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::ReadOnly, false);
    QStringList filters;
    ToQtFilter(r.Filter.toStdString(), filters);
    dlg.setNameFilters(filters);
    // FilterIndex counts from 1; 0, or an index past the list, leaves Qt's own choice.
    if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size())
        dlg.selectNameFilter(filters[r.FilterIndex - 1]);
    dlg.setDefaultSuffix(r.DefaultExt);
    dlg.setDirectory(r.Directory);
    dlg.selectFile(r.FileName);
    // Cancelling, or accepting with no file, gives an empty name.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

// An installed program keeps nothing beside itself: the first save tells
// the user, once, where the files and the program's own data go.
void TellWhereFilesGo(QWidget* parent)
{
    constexpr const char* ToldKey = "files/toldWhereFilesGo";
    if (FolderLayout() != TFolderLayout::Installed)
        return;
    const auto settings = UserSettings();
    if (settings->value(ToldKey, false).toBool())
        return;
    // The key is stored before the message is shown, so the note is not shown again.
    settings->setValue(ToldKey, true);
    // UserFilesDir also makes the dialogs' folder while the text is built.
    ShowMessage(parent,
                QCoreApplication::translate("FileDialog",
                                            "Your files are saved in\n\"%1\"\nunless you choose another folder.\n\n"
                                            "The program keeps what it writes for you (an instrument's edited "
                                            "calibration, its dark) in\n\"%2\".")
                    .arg(QString::fromStdString(UserFilesDir()), QString::fromStdString(WritableDataDir())),
                "VESK HR", TMsgIcon::Information, mbOk);
}

}  // namespace

TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler)
{
    // The old handler is moved out and handed back so that the caller can put it back later.
    TFileDialogHandler previous = std::move(DialogHandler());
    DialogHandler() = std::move(handler);
    return previous;
}

QString RunFileDialog(QWidget* parent, const TFileDialogRequest& request)
{
    // An empty handler falls back to the real dialog.
    return DialogHandler() ? DialogHandler()(request) : RunRealDialog(request, parent);
}

QString RunFileDialog(QWidget* parent, bool save, const TFileDialogSetup& setup, QString& lastName)
{
    TFileDialogRequest r;
    r.Save = save;
    r.Filter = QString::fromStdString(setup.Filter);
    r.FilterIndex = setup.FilterIndex;
    r.DefaultExt = QString::fromStdString(setup.DefaultExt);
    r.FileName = QString::fromStdString(setup.FileName);
    if (save)
        TellWhereFilesGo(parent);
    const QFileInfo last(lastName);
    // A last name that is itself a folder becomes the start folder; otherwise the folder
    // containing it does.
    r.Directory = last.isDir() ? lastName : last.absolutePath();
    QString name = RunFileDialog(parent, r);
    if (name.isEmpty())
        return name;
    // The extension is added to a handler's answer as well as the dialog's, so "data" with "spc"
    // becomes "data.spc".
    if (QFileInfo(name).suffix().isEmpty() && !r.DefaultExt.isEmpty())
        name += "." + r.DefaultExt;
    // lastName changes only when a name was chosen.
    lastName = name;
    return name;
}
