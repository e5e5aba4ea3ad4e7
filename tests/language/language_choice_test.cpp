// The language in force: the command line's --lang, else the choice kept in
// the user's settings, else the system's locale; the translations it
// installs (the program's and Qt's own); the manual of each language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "language/Language.h"
#include "language_fixture.h"

using language_test::RuntimeFolder;

TEST(LanguageChoice, CommandLineTakesLangAndKeepsTheOtherArguments)
{
    // Each case gives the arguments, the language expected (none when no option is taken), the
    // arguments left once the option is removed, and whether an error is reported.
    struct {
        QStringList Args;
        std::optional<TLanguage> Language;
        QStringList Rest;
        bool Error;
    } cases[] = {
        {{"VeskHR"}, std::nullopt, {"VeskHR"}, false},
        {{"VeskHR", "--lang", "fr", "demo", "abs"}, TLanguage::French, {"VeskHR", "demo", "abs"}, false},
        {{"VeskHR", "demo", "--lang=EN"}, TLanguage::English, {"VeskHR", "demo"}, false},
        {{"VeskHR", "--lang", "de", "demo"}, std::nullopt, {"VeskHR", "demo"}, true},
        {{"VeskHR", "--lang"}, std::nullopt, {"VeskHR"}, true},
        {{"VeskHR", "--lang=system"}, std::nullopt, {"VeskHR"}, true},
        // The program's own name is never taken for the option.
        {{"--lang", "x"}, std::nullopt, {"--lang", "x"}, false},
    };
    // Error is a message: non-empty means the option was refused, though it is still removed from
    // Rest.
    for (const auto& c : cases) {
        const TLanguageArguments a = TakeLanguageArgument(c.Args);
        EXPECT_EQ(a.Language, c.Language) << c.Args.join(' ').toStdString();
        EXPECT_EQ(a.Rest, c.Rest) << c.Args.join(' ').toStdString();
        EXPECT_EQ(!a.Error.isEmpty(), c.Error) << c.Args.join(' ').toStdString();
    }
}

TEST(LanguageChoice, CommandLineThenRememberedChoiceThenSystemLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("vesk.ini");
    // A French (Canada) locale maps to "fr". A German locale, having no translation here, falls
    // back to "en".
    const QLocale french(QLocale::French, QLocale::Canada), german(QLocale::German, QLocale::Germany);
    {
        QSettings settings(file, QSettings::IniFormat);
        // A settings file that does not exist yet reads as System, so the locale decides.
        EXPECT_EQ(StoredLanguage(settings), TLanguage::System);
        EXPECT_EQ(StartLanguageCode({}, settings, french), "fr");
        EXPECT_EQ(StartLanguageCode({}, settings, german), "en");
        // The inner block ends this QSettings before a second one opens the same file, so the
        // stored choice is written and then read back.
        StoreLanguage(settings, TLanguage::English);
    }
    // Remembered from one start to the next.
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(StoredLanguage(settings), TLanguage::English);
    EXPECT_EQ(StartLanguageCode({}, settings, french), "en");
    // --lang on the command line overrides the stored English.
    EXPECT_EQ(StartLanguageCode(TakeLanguageArgument({"VeskHR", "--lang", "fr"}), settings, german), "fr");
    // A stored value that names no known language reads back as System.
    settings.setValue("Language", "klingon");
    EXPECT_EQ(StoredLanguage(settings), TLanguage::System);
}

TEST(LanguageChoice, FrenchInstallsTheProgramsAndQtsTranslationsAndEnglishRemovesThem)
{
    const QString folder = TranslationsFolder(RuntimeFolder());
    TTranslations t;
    // Install loads the program's French texts from the translations folder under the runtime
    // folder.
    ASSERT_TRUE(t.Install("fr", folder));
    EXPECT_EQ(QCoreApplication::translate("Core", "Entry error"), "Erreur saisie");
    // Qt's own dialog texts are checked only when they were installed. Their file lying beside the
    // program without being installed counts as a failure.
    if (t.QtDialogsTranslated())
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    else if (QFileInfo::exists(folder + "/qtbase_fr.qm"))
        ADD_FAILURE() << "Qt's French texts are beside the program but were not installed";
    // Installing "en" removes both translations, so the Core text and Qt's Cancel come back in
    // English.
    ASSERT_TRUE(t.Install("en", folder));
    EXPECT_EQ(QCoreApplication::translate("Core", "Entry error"), "Entry error");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    // A language without its file is refused and leaves English.
    EXPECT_FALSE(t.Install("fr", QTemporaryDir().path()));
    EXPECT_EQ(t.Code(), "en");
}

TEST(LanguageChoice, EachLanguageHasItsManual)
{
    // The English manual has no language suffix; the French one carries ".fr" before ".pdf".
    EXPECT_EQ(ManualFileName("en"), "Notice.pdf");
    EXPECT_EQ(ManualFileName("fr"), "Notice.fr.pdf");
}
