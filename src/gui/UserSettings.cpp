/*
 * Each call opens a new INI-format settings store in the user scope; the caller owns it, and every
 * store opened this way reads the same file.
 */
#include "gui/UserSettings.h"

#include <QSettings>

std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "VESK HR", "VESK HR");
}
