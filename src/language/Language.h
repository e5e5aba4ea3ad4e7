// The language of the window: English (the language every text is written
// in) or French (translations/vesk_fr.ts, compiled to translations/vesk_fr.qm
// beside the program). The choice follows the system's locale unless the
// user picked one in the options (remembered in the user's settings) or
// named one on the command line with --lang.
#pragma once
#include <optional>

#include <QLocale>
#include <QString>
#include <QStringList>

class QSettings;
class QTranslator;

enum class TLanguage { System, English, French };

// "en" or "fr": the language a choice stands for (System by the locale's
// language; any language other than French is English).
QString LanguageCode(TLanguage choice, const QLocale& system = QLocale::system());

// "system", "en", "fr" (case ignored); nothing for any other text.
std::optional<TLanguage> LanguageFromName(const QString& name);
QString LanguageName(TLanguage choice);

// The command line without its "--lang xx" or "--lang=xx" (the program's
// name and the other arguments keep their order), and the language it names.
// A missing or unknown code is an error (Error says which), and the
// arguments lose it all the same.
struct TLanguageArguments {
    std::optional<TLanguage> Language;
    QStringList Rest;
    QString Error;
};
TLanguageArguments TakeLanguageArgument(const QStringList& arguments);

// The choice remembered in the settings; System when none (or a bad one) is stored.
TLanguage StoredLanguage(const QSettings& settings);
void StoreLanguage(QSettings& settings, TLanguage choice);

// The language in force: the command line's, else the remembered choice's.
QString StartLanguageCode(const TLanguageArguments& arguments, const QSettings& settings,
                          const QLocale& system = QLocale::system());

// The folder of the program's compiled translations, below the program's folder.
QString TranslationsFolder(const QString& programFolder);

// The program's and Qt's own translations for one language, installed into
// the running application (the ones installed before are removed first).
// English needs no file. For French, false when the program's own file is
// missing; Qt's file is looked for beside the program's first, then in Qt's
// translation folder, and its absence only leaves Qt's dialogs in English.
class TTranslations {
public:
    TTranslations();
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    bool Install(const QString& code, const QString& folder);
    void Remove();
    QString Code() const { return FCode; }
    bool QtDialogsTranslated() const { return FQtInstalled; }

private:
    QTranslator* FProgram;
    QTranslator* FQt;
    QString FCode = "en";
    bool FQtInstalled = false;
};

// The user manual of a language, beside the program: "Notice.pdf" (English)
// and "Notice.fr.pdf".
QString ManualFileName(const QString& code);
