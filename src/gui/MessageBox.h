// Every message box of the program goes through this layer, so that an
// automated run can answer the boxes without a user.
#pragma once
#include <functional>
#include <QString>

class QWidget;

enum class TMsgIcon { None, Information, Warning, Error, Question };

// Buttons a box offers; also the answer it returns.
enum TMsgButton : unsigned {
    mbOk = 1u << 0,
    mbCancel = 1u << 1,
    mbAbort = 1u << 2,
    mbRetry = 1u << 3,
    mbIgnore = 1u << 4,
    mbYes = 1u << 5,
    mbNo = 1u << 6,
    mbSave = 1u << 7,
    mbDiscard = 1u << 8,
};

struct TMsgRequest {
    QWidget* Parent = nullptr;
    QString Text;
    QString Caption;
    TMsgIcon Icon = TMsgIcon::None;
    unsigned Buttons = mbOk;
};

// Returns the button chosen (one of the request's buttons).
using TMsgHandler = std::function<TMsgButton(const TMsgRequest&)>;

// Shows a box (through the installed handler, else a modal QMessageBox).
TMsgButton ShowMessage(const TMsgRequest& request);
TMsgButton ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                       TMsgIcon icon, unsigned buttons = mbOk);

// An information box with only Ok that does not wait for the answer: for
// news that must not hold up a running measurement. Goes through the
// installed handler like every box; without one the box is shown and the
// call returns at once. Returns the box shown (deleted when closed; null
// through a handler), for a notice to be closed once its news is stale.
QWidget* ShowNotice(QWidget* parent, const QString& text, const QString& caption, TMsgIcon icon);

// Replaces the handler; an empty handler restores the real box. Returns the
// previous handler.
TMsgHandler SetMessageHandler(TMsgHandler handler);

// Routes the numeric parser's error boxes through this layer.
void InstallEntryMessageHook();
