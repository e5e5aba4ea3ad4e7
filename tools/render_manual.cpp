// Renders the user manual (Markdown) into a PDF:
//   render_manual <manual.md> <picture folder> <output.pdf>
// Pictures named in the text are taken from the picture folder; one that is
// missing is left out (the manual is still made). The PDF is written beside
// the output and renamed over it once complete.
#include <cstdio>
#include <utility>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_manual <manual.md> <picture folder> <output.pdf>\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    const QString pictures = QString::fromLocal8Bit(argv[2]);

    // The document's title is the manual's first heading, in its language.
    static const QRegularExpression heading(R"(^#\s+(.+)$)", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch first = heading.match(text);
    const QString title = first.hasMatch() ? first.captured(1).trimmed() : QString("VESK HR");

    QTextDocument doc;
    // Pictures at most 15 cm wide on the page (the layout counts 96 dots per inch).
    const int maxWidth = 560;
    static const QRegularExpression image(R"(!\[[^\]]*\]\(([^)\s]+)\))");
    QString kept;
    qsizetype from = 0;
    std::vector<std::pair<QString, QImage>> found;
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        kept += text.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        QImage picture(pictures + "/" + name);
        if (picture.isNull()) {
            // Left out rather than shown broken.
            std::fprintf(stderr, "render_manual: picture %s missing, left out\n", qPrintable(name));
            continue;
        }
        if (picture.width() > maxWidth)
            picture = picture.scaledToWidth(maxWidth, Qt::SmoothTransformation);
        found.emplace_back(name, picture);
        kept += m.captured(0);
    }
    kept += text.mid(from);
    doc.setMarkdown(kept);
    // After the text: setting the text clears the document's resources.
    for (const auto& [name, picture] : found)
        doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);

    const QString out = QString::fromLocal8Bit(argv[3]);
    const QString temp = out + ".part";
    {
        QPdfWriter pdf(temp);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        pdf.setTitle(title);
        pdf.setCreator("VESK HR");
        doc.print(&pdf);
    }
    QFile::remove(out);
    if (!QFile::rename(temp, out)) {
        std::fprintf(stderr, "render_manual: cannot write %s\n", argv[3]);
        QFile::remove(temp);
        return 1;
    }
    return 0;
}
