// The user's own settings of the window (display choices that no
// data file stores), in the user's configuration folder.
#pragma once
#include <memory>

class QSettings;

std::unique_ptr<QSettings> UserSettings();
