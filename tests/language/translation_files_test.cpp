// The translation files against the sources: every text that the sources
// give to the translation system (tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP ...)
// has a finished French translation that keeps the text's place markers.
// The check runs lupdate on the sources into a copy of each .ts, so a text
// added to the program without its translation is caught here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

QString SourceFolder()
{
    const char* dir = std::getenv("VESK_SOURCE_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString(VESK_SOURCE_FOLDER);
}

std::multiset<QString> PlaceMarkers(const QString& text)
{
    static const QRegularExpression marker("%(L?[1-9]|n)");
    std::multiset<QString> out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out.insert(it.next().captured(0));
    return out;
}

}  // namespace

TEST(TranslationFiles, EveryTextOfTheSourcesHasAFinishedFrenchTranslation)
{
    const QDir translations(SourceFolder() + "/translations");
    const QStringList files = translations.entryList({"*.ts"}, QDir::Files);
    ASSERT_TRUE(files.contains("vesk_fr.ts"));
    for (const QString& name : files) {
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QString copy = temp.filePath(name);
        ASSERT_TRUE(QFile::copy(translations.filePath(name), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(VESK_LUPDATE, {"-silent", "-locations", "none", "-no-obsolete", SourceFolder() + "/src", "-ts",
                                     copy});
        ASSERT_TRUE(lupdate.waitForFinished(120000)) << "lupdate did not finish";
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString context, source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"translation") {
                const bool unfinished = xml.attributes().value("type") == u"unfinished";
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                const std::string where = (name + " " + context + ": \"" + source + "\"").toStdString();
                EXPECT_FALSE(unfinished || text.isEmpty()) << "no finished translation in " << where;
                if (!unfinished && !text.isEmpty()) {
                    EXPECT_EQ(PlaceMarkers(text), PlaceMarkers(source)) << "place markers differ in " << where;
                }
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
}
