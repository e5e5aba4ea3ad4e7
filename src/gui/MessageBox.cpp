/*
 * Sends every message box of the program either to an installed handler or to a real QMessageBox.
 * The handler lives in a function-local static that starts empty, so boxes stay real until
 * SetMessageHandler installs one; ShowMessage, ShowNotice and the entry hook all consult it first.
 * One table maps the program's button flags to Qt's standard buttons, both to add the buttons and
 * to translate the answer back.
 */
#include "gui/MessageBox.h"

#include <QMessageBox>

#include "language/CoreTexts.h"
#include "processing/Saisie.h"

namespace {

TMsgHandler& Handler()
{
    static TMsgHandler handler;
    return handler;
}

QMessageBox::Icon ToQtIcon(TMsgIcon icon)
{
    switch (icon) {
    case TMsgIcon::Information: return QMessageBox::Information;
    case TMsgIcon::Warning: return QMessageBox::Warning;
    case TMsgIcon::Error: return QMessageBox::Critical;
    case TMsgIcon::Question: return QMessageBox::Question;
    case TMsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The table order is the order in which buttons are added to the box and searched for the answer.
constexpr struct {
    TMsgButton Ours;
    QMessageBox::StandardButton Qt;
} ButtonMap[] = {
    {mbOk, QMessageBox::Ok},       {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort},
    {mbRetry, QMessageBox::Retry}, {mbIgnore, QMessageBox::Ignore}, {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},       {mbSave, QMessageBox::Save},     {mbDiscard, QMessageBox::Discard},
};

TMsgButton ShowRealBox(const TMsgRequest& r)
{
    QMessageBox box(ToQtIcon(r.Icon), r.Caption, r.Text, QMessageBox::NoButton, r.Parent);
    for (const auto& b : ButtonMap)
        if (r.Buttons & b.Ours)
            box.addButton(b.Qt);
    // For a box of standard buttons, exec returns the StandardButton value clicked, which the
    // table maps back.
    const int answer = box.exec();
    for (const auto& b : ButtonMap)
        if (answer == b.Qt)
            return b.Ours;
    // Closed by the window frame: the box's escape choice.
    if (r.Buttons & mbCancel)
        return mbCancel;
    if (r.Buttons & mbIgnore)
        return mbIgnore;
    return mbOk;
}

}  // namespace

TMsgButton ShowMessage(const TMsgRequest& request)
{
    if (Handler())
        return Handler()(request);
    return ShowRealBox(request);
}

TMsgButton ShowMessage(QWidget* parent, const QString& text, const QString& caption, TMsgIcon icon,
                       unsigned buttons)
{
    return ShowMessage(TMsgRequest{parent, text, caption, icon, buttons});
}

QWidget* ShowNotice(QWidget* parent, const QString& text, const QString& caption, TMsgIcon icon)
{
    if (Handler()) {
        // The handler's answer is discarded, because a notice offers only Ok.
        Handler()(TMsgRequest{parent, text, caption, icon, mbOk});
        return nullptr;
    }
    auto* box = new QMessageBox(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    return box;
}

TMsgHandler SetMessageHandler(TMsgHandler handler)
{
    // The old handler is moved out and returned; an empty new handler brings the real boxes back.
    TMsgHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void InstallEntryMessageHook()
{
    SetEntryMessageHook([](const TEntryMessage& m) {
        ShowMessage(nullptr, CoreText(m.Text), CoreText(m.Caption), TMsgIcon::Error, mbOk);
    });
}
