// The window and the dialogs it owns, walked in English and then in French:
// a text shown the same in both languages is a text the translation missed,
// unless every word of it is a name, a unit or a word French shares.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include "../language/language_fixture.h"
#include "app/shell/Main.h"
#include "app/shell/AppWindows.h"
#include "gui/MessageBox.h"
#include "language/Language.h"
#include "app_units.h"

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
};

// Returns true when every word of two or more letters, in ASCII or Latin letters from U+00C0 to
// U+024F, is in SharedWords. Single letters, digits and punctuation are ignored, so "Zoom x2" is
// shared and text with no word at all is too.
bool Shared(const QString& text)
{
    // The static pattern is compiled only once, however many texts are checked.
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
        // Mnemonic ampersands are removed and the text is trimmed, so "&File" and "File" compare
        // equal; empty results are dropped.
        t.remove('&');
        t = t.trimmed();
        if (!t.isEmpty())
            out.insert(t);
    };
    QList<QWidget*> widgets = IHM->findChildren<QWidget*>();
    // The window itself is prepended, since findChildren does not return it and its title must be
    // read too.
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

// Builds, starts and tears down the whole window at 1024x768, so both walks start from the same
// state and differ only in the installed language.
std::set<QString> WindowTexts()
{
    InitAppUnits();
    SetMessageHandler([](const TMsgRequest& r) { return (r.Buttons & mbIgnore) ? mbIgnore : mbOk; });
    CreateAppWindows();
    IHM->resize(1024, 768);
    IHM->LayoutFor(1024, 768);
    IHM->StartUp();
    std::set<QString> texts = ShownTexts();
    IHM->close();
    DestroyAppWindows();
    SetMessageHandler({});
    CloseBoard();
    return texts;
}

TEST(FrenchWindow, ShowsNoEnglishTextButNamesAndUnits)
{
    const std::set<QString> english = WindowTexts();
    ASSERT_TRUE(english.count("Spectrum")) << "the walk sees the pages' tabs";
    TTranslations french;
    // The French translations are installed before the second walk, so every text is created in
    // French.
    ASSERT_TRUE(french.Install("fr", TranslationsFolder(language_test::RuntimeFolder())));
    const std::set<QString> shown = WindowTexts();
    // The translations are removed at once, so later tests run in English.
    french.Remove();

    std::string left;
    for (const QString& t : shown)
        if (english.count(t) && !Shared(t))
            left += "\n  \"" + t.toStdString() + "\"";
    EXPECT_TRUE(left.empty()) << "shown in English in the French window:" << left;
}

}  // namespace
