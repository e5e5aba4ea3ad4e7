// Where a tool is attached to the window: the window itself (parent of the
// tool's docks, dialogs and messages), its toolbar and menus, and the page
// tabs whose change enables the tool's commands.
#pragma once

class QTabWidget;
class QWidget;
struct TWindowActions;

struct TToolPlace {
    QWidget& Window;
    TWindowActions& Actions;
    QTabWidget& Pages;
};
