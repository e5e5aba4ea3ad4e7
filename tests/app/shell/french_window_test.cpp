// The window and the dialogs it owns, walked in English and then in French:
// a text shown the same in both languages is a text the translation missed,
// unless every word of it is a name, a unit or a word French shares.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include "language/language_fixture.h"
#include "app/calibration/CalibrationEditor.h"
#include "app/graphs/MainGraphs.h"
#include "app/shell/AcqParams.h"
#include "app/instrument/InstrumentLibraryBox.h"
#include "app/shell/Main.h"
#include "app/time/TimePage.h"
#include "chart2d/Chart2D.h"
#include "chart3d/Chart3D.h"
#include "app/shell/AppWindows.h"
#include "app/shell/MainExports.h"
#include "app/calibration/AddCalibrationPoint.h"
#include "app/spectrum/SpectrumPage.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "language/Language.h"
#include "app_units.h"
#include "window_fixture.h"

namespace {

// Words a French screen may show as they are: names, units, abbreviations,
// and words spelt the same in French.
const std::set<QString> SharedWords = {
    // names
    "VESK", "HR", "Vesk", "Regressi", "Synchronie", "Excel", "IRC", "CSV", "JCAMP", "DX", "Acrobat", "Beer",
    "Lambert", "Robertson", "CIE", "PNG", "BMP", "PDF",
    // units and symbols
    "nm", "ms", "mol", "lux", "pix", "acq", "CCD", "LED",
    // the same in French
    "Instrument", "Absorbance", "Transmission", "Acquisition", "Correction", "Zoom", "Concentration", "Spline",
    "Pixel", "Standard", "Signal", "Position", "Options", "Cinetique", "Section", "STOP", "Max", "Min",
    "Points", "Mode", "Distance", "Normal", "Type", "Source", "Total", "Initial", "Image", "Date", "Message",
    "Simulation", "Test", "Texte", "VISIBLE", "pixel", "pixels", "Interpolation", "Ok", "Style", "acquisition",
    "Information",
};

bool Shared(const QString& text)
{
    static const QRegularExpression word("[A-Za-z\\x{00C0}-\\x{024F}]{2,}");
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (!SharedWords.count(it.next().captured(0)))
            return false;
    return true;
}

std::set<QString> ShownTexts()
{
    std::set<QString> out;
    auto add = [&out](QString t) {
        t.remove('&');
        t = t.trimmed();
        if (!t.isEmpty())
            out.insert(t);
    };
    QList<QWidget*> widgets = IHM->findChildren<QWidget*>();
    widgets.prepend(IHM);
    for (QWidget* w : widgets) {
        if (w->isWindow())
            add(w->windowTitle());
        add(w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            add(e->placeholderText());
        if (auto* m = qobject_cast<QMenu*>(w))
            add(m->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i));
        if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int i = 0; i < t->columnCount(); ++i)
                if (QTableWidgetItem* h = t->horizontalHeaderItem(i))
                    add(h->text());
    }
    for (QAction* a : IHM->findChildren<QAction*>()) {
        add(a->text());
        add(a->toolTip());
        add(a->statusTip());
    }
    return out;
}

std::set<QString> WindowTexts()
{
    InitAppUnits();
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    window_fixture::StartWindow(1024, 768);
    std::set<QString> texts = ShownTexts();
    window_fixture::StopWindow();
    return texts;
}

TEST(FrenchWindow, ShowsNoEnglishTextButNamesAndUnits)
{
    const std::set<QString> english = WindowTexts();
    ASSERT_TRUE(english.count("Spectrum")) << "the walk sees the pages' tabs";
    TTranslations french;
    ASSERT_TRUE(french.Install("fr", TranslationsFolder(language_test::RuntimeFolder())));
    const std::set<QString> shown = WindowTexts();
    french.Remove();

    std::string left;
    for (const QString& t : shown)
        if (english.count(t) && !Shared(t))
            left += "\n  \"" + t.toStdString() + "\"";
    EXPECT_TRUE(left.empty()) << "shown in English in the French window:" << left;
}

// What each graph of the window and of the calibration editor draws in
// words: titles and units (drawn texts with letters), and the waterfalls'
// axis titles.
std::map<QString, std::set<QString>> GraphWords()
{
    InitAppUnits();
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    CreateAppWindows();
    IHM->resize(1024, 768);
    IHM->LayoutFor(1024, 768);
    IHM->StartUp();
    std::map<QString, std::set<QString>> out;
    static const QRegularExpression letters("[A-Za-z]{2,}");
    QList<TChart2D*> graphs = IHM->findChildren<TChart2D*>() + EditEtalonage->findChildren<TChart2D*>();
    for (TChart2D* g : graphs) {
        std::set<QString>& words = out[g->objectName()];
        g->OnTextOut = [&words](int, int, const QString& t) {
            if (t.contains(letters))
                words.insert(t);
        };
        g->Paint2D();
        g->OnTextOut = nullptr;
    }
    for (TChart3D* g : IHM->findChildren<TChart3D*>())
        for (const TAxis3D* axis : {&g->Mark().XAxis(), &g->Mark().YAxis()})
            if (!axis->Units().empty())
                out[g->objectName()].insert(QString::fromStdString(axis->Units()));
    IHM->close();
    DestroyAppWindows();
    SetMessageHandler({});
    CloseBoard();
    return out;
}

TEST(FrenchWindow, GraphsDrawTheirTitlesInFrench)
{
    const std::map<QString, std::set<QString>> english = GraphWords();
    ASSERT_TRUE(english.count("uSimple") && english.at("uSimple").count("Wavelength (nm)"));
    ASSERT_TRUE(english.count("uVisual") && english.at("uVisual").count("Time (s)"))
        << "the design's French titles are worded in English";
    TTranslations french;
    ASSERT_TRUE(french.Install("fr", TranslationsFolder(language_test::RuntimeFolder())));
    const std::map<QString, std::set<QString>> shown = GraphWords();
    french.Remove();

    EXPECT_TRUE(shown.at("uSimple").count("Longueur d'onde (nm)"));
    for (const auto& [graph, words] : shown) {
        std::string left;
        for (const QString& w : words)
            if (english.count(graph) && english.at(graph).count(w) && !Shared(w))
                left += "\n  \"" + w.toStdString() + "\"";
        EXPECT_TRUE(left.empty()) << graph.toStdString() << " draws in English:" << left;
    }
}

// The time page at the usual screen sizes, in French (the longer texts):
// the section boxes and STOP stay off the waterfall, whose axis labels they
// covered and which hid their labels; the lower graphs end inside the page,
// their axis titles with them. The acquisition dialog shows its whole note.
TEST(FrenchWindow, TimePageAndDialogsKeepTheirTextsClear)
{
    TTranslations french;
    ASSERT_TRUE(french.Install("fr", TranslationsFolder(language_test::RuntimeFolder())));
    InitAppUnits();
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    CreateAppWindows();
    IHM->StartUp();
    IHM->show();
    IHM->pnlPageControl->setCurrentIndex(1);
    TTimePage& page = *IHM->CinSheet;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        IHM->resize(size);
        IHM->LayoutFor(size.width(), size.height());
        QCoreApplication::processEvents();
        const QRect waterfall = mg::W(page.uCinetique)->geometry();
        EXPECT_FALSE(page.pnlCrossSection->geometry().intersects(waterfall));
        EXPECT_FALSE(page.btnStopCinetic->geometry().intersects(waterfall));
        for (QWidget* lower : {mg::W(page.uSpectrumSection), mg::W(page.uVisual)})
            EXPECT_LE(lower->geometry().bottom(), page.height() - 1) << lower->objectName().toStdString();
    }
    frmSetAcqPara->show();
    QCoreApplication::processEvents();
    const QLabel* note = frmSetAcqPara->gbxLibrary->findChild<QLabel*>();
    ASSERT_TRUE(note);
    EXPECT_GE(note->height(), note->sizeHint().height()) << note->text().toStdString();
    frmSetAcqPara->hide();
    IHM->close();
    DestroyAppWindows();
    SetMessageHandler({});
    CloseBoard();
    french.Remove();
}

// The boxes of a few everyday mistakes: a bad typed number, a page that
// needs a blank, a damaged file, an export named with the wrong extension,
// the manual that cannot be opened, a calibration point that is no number.
std::vector<TMsgRequest> MistakeBoxes()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vesk_french_boxes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bad.spd", std::ios::binary) << std::string(5000, 'x');
    std::vector<QString> names = {QString::fromStdString((dir / "bad.spd").string()),
                                  QString::fromStdString((dir / "x.doc").string())};

    InitAppUnits();
    std::vector<TMsgRequest> boxes;
    SetMessageHandler([&boxes](const TMsgRequest& r) {
        boxes.push_back(r);
        return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
    });
    size_t dialogs = 0;
    SetFileDialogHandler([&](const TFileDialogRequest&) { return dialogs < names.size() ? names[dialogs++] : QString(); });
    const TDocumentOpener opener = SetDocumentOpener([](const QString&) { return false; });
    window_fixture::StartWindow(1024, 768);
    boxes.clear();  // the start's own boxes are the window walk's matter

    if (GlobalState.AutoGain)
        IHM->StdSheet->chkAutoGain->click();  // off: the box becomes editable
    IHM->StdSheet->ebxSensitivity->setText("abc");
    emit IHM->StdSheet->ebxSensitivity->returnPressed();
    IHM->pnlPageControl->setCurrentIndex(2);
    IHM->tbtnOpen->trigger();
    IHM->menFichiertexte1->trigger();
    IHM->AideAcrobat1->trigger();
    NouveauPoint->ebxLambda->setText("abc");
    NouveauPoint->bValider->click();

    window_fixture::StopWindow();
    SetDocumentOpener(opener);
    fs::remove_all(dir);
    return boxes;
}

TEST(FrenchWindow, MessageBoxesOfEverydayMistakesAreInFrench)
{
    const std::vector<TMsgRequest> english = MistakeBoxes();
    ASSERT_EQ(english.size(), 6u);
    EXPECT_EQ(english[0].Caption, "Entry error") << "the parser's box in English";
    TTranslations french;
    ASSERT_TRUE(french.Install("fr", TranslationsFolder(language_test::RuntimeFolder())));
    const std::vector<TMsgRequest> shown = MistakeBoxes();
    french.Remove();

    ASSERT_EQ(shown.size(), english.size());
    EXPECT_EQ(shown[0].Text, QString::fromUtf8("Caractère non valide."));
    EXPECT_EQ(shown[0].Caption, "Erreur saisie");
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(english[i].Text.toStdString());
        // Every line of the box, as a line of the English box would leave an English sentence.
        const QStringList lines = shown[i].Text.split('\n'), englishLines = english[i].Text.split('\n');
        ASSERT_EQ(lines.size(), englishLines.size());
        for (qsizetype k = 0; k < lines.size(); ++k)
            EXPECT_TRUE(lines[k] != englishLines[k] || Shared(lines[k])) << lines[k].toStdString();
        EXPECT_TRUE(shown[i].Caption != english[i].Caption || Shared(shown[i].Caption))
            << shown[i].Caption.toStdString();
    }
}

}  // namespace
