/*
 * Works out which language the window uses and puts its translations in force.
 * TakeLanguageArgument strips "--lang" from the command line, StartLanguageCode then prefers that
 * choice over the one stored in the settings under the "Language" key, and LanguageCode turns
 * System into "en" or "fr" by the locale. TTranslations::Install takes the resulting code and
 * TranslationsFolder's path, and keeps two translators that it removes before every install and on
 * destruction.
 */
#include "language/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

const char* const SettingsKey = "Language";

}  // namespace

QString LanguageCode(TLanguage choice, const QLocale& system)
{
    switch (choice) {
    case TLanguage::English: return "en";
    case TLanguage::French: return "fr";
    case TLanguage::System: break;
    }
    // System follows the locale: French gives "fr", any other language gives "en".
    return system.language() == QLocale::French ? "fr" : "en";
}

std::optional<TLanguage> LanguageFromName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == "system")
        return TLanguage::System;
    if (n == "en")
        return TLanguage::English;
    if (n == "fr")
        return TLanguage::French;
    return std::nullopt;
}

QString LanguageName(TLanguage choice)
{
    switch (choice) {
    case TLanguage::English: return "en";
    case TLanguage::French: return "fr";
    case TLanguage::System: break;
    }
    return "system";
}

TLanguageArguments TakeLanguageArgument(const QStringList& arguments)
{
    TLanguageArguments out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        // Index 0 is the program's name and always goes to Rest, even if it reads "--lang".
        // "--lang" as the last argument leaves value empty, which LanguageFromName rejects, so
        // Error is set. Example: {"vesk", "--lang", "fr", "a.txt"} gives French and Rest {"vesk",
        // "a.txt"}.
        if (i > 0 && a == "--lang") {
            if (i + 1 < arguments.size())
                value = arguments[++i];
        } else if (i > 0 && a.startsWith("--lang=")) {
            value = a.mid(7);
        } else {
            out.Rest << a;
            continue;
        }
        const std::optional<TLanguage> lang = LanguageFromName(value);
        // "system" is a valid stored name but is refused here. A later valid --lang overwrites
        // Language, while an Error once set stays.
        if (lang && *lang != TLanguage::System)
            out.Language = lang;
        else
            out.Error = QString("--lang takes en or fr, not \"%1\".").arg(value);
    }
    return out;
}

TLanguage StoredLanguage(const QSettings& settings)
{
    // A missing key or unrecognised text falls back to System.
    return LanguageFromName(settings.value(SettingsKey).toString()).value_or(TLanguage::System);
}

void StoreLanguage(QSettings& settings, TLanguage choice)
{
    settings.setValue(SettingsKey, LanguageName(choice));
    settings.sync();
}

QString StartLanguageCode(const TLanguageArguments& arguments, const QSettings& settings, const QLocale& system)
{
    // The command line wins. StoredLanguage is evaluated even when its result is unused, because
    // it is value_or's argument.
    return LanguageCode(arguments.Language.value_or(StoredLanguage(settings)), system);
}

QString TranslationsFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath("translations");
}

TTranslations::TTranslations() : FProgram(new QTranslator), FQt(new QTranslator) {}

TTranslations::~TTranslations()
{
    // Removing before deleting keeps the application from holding pointers to deleted translators.
    Remove();
    delete FProgram;
    delete FQt;
}

void TTranslations::Remove()
{
    QCoreApplication::removeTranslator(FProgram);
    QCoreApplication::removeTranslator(FQt);
    FCode = "en";
    FQtInstalled = false;
}

bool TTranslations::Install(const QString& code, const QString& folder)
{
    // Removing first means a failed load leaves no translator installed and Code() at "en".
    Remove();
    if (code == "en")
        return true;
    // Without the program's own file nothing is installed and false is returned. Qt's file is not
    // even looked for.
    if (!FProgram->load("vesk_" + code, folder))
        return false;
    QCoreApplication::installTranslator(FProgram);
    // Qt's own texts (standard buttons, file and print dialogs): a copy
    // shipped with the program first, else the one of the Qt installed.
    FQtInstalled = FQt->load("qtbase_" + code, folder) ||
                   FQt->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (FQtInstalled)
        QCoreApplication::installTranslator(FQt);
    FCode = code;
    return true;
}

QString ManualFileName(const QString& code)
{
    // For example, "fr" gives "Notice.fr.pdf".
    return code == "en" ? QString("Notice.pdf") : QString("Notice.%1.pdf").arg(code);
}
