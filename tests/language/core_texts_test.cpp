// The core's messages as the window shows them: in French the parser's own
// French texts come back exactly, messages made of parts are worded whole
// (reasons and field names inside them too, names and numbers kept), and
// every message the core gives for the failures below is known to the table.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/CfaFile.h"
#include "files/DarkFile.h"
#include "files/Exports.h"
#include "files/FileCommands.h"
#include "files/FileImage.h"
#include "files/OpenSave.h"
#include "instrument/Dark.h"
#include "language/CoreTexts.h"
#include "language_fixture.h"
#include "processing/Calibration.h"
#include "processing/LineFinder.h"
#include "processing/Saisie.h"
#include "processing/SignalProcessing.h"
#include "processing/TypedValues.h"
#include "processing/UManualMode.h"

using language_test::French;
namespace fs = std::filesystem;

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

// Messages of the core for a range of failures, made by the core itself.
std::vector<std::string> CoreFailureMessages(const fs::path& dir)
{
    std::vector<std::string> out;
    for (int32_t status : {EntryBadCharacter, EntryTooManySeparators, EntryNoNumber, EntryTooLong, EntryTooLarge}) {
        out.push_back(EntryMessage(status).Text);
        out.push_back(EntryMessage(status).Caption);
    }
    std::vector<uint8_t> bytes;
    out.push_back(ReadFileImage((dir / "none.spd").string(), bytes).Message);
    out.push_back(WriteFileImage((dir / "no folder" / "x.spd").string(), {1, 2}).Message);

    TCfaCalibration cal{0, {{0.2f, 1e-3f}, {0.4f, 2e-3f}}};
    const std::string cfa = (dir / "c.cfa").string();
    EXPECT_TRUE(SaveCfaFile(cfa, cal).IsDone());
    if (!ReadFileImage(cfa, bytes).IsDone()) {
        ADD_FAILURE() << "no .cfa to spoil";
        return out;
    }
    for (size_t keep : {size_t(100), size_t(2060), bytes.size() - 3}) {
        TCfaCalibration back;
        out.push_back(LoadCfaImage(cfa, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(keep)), back).Message);
    }
    out.push_back(LoadEtaImage(std::string(10, 'x'), "short.eta").Message);
    const std::string ufs = (dir / "bad.ufs").string();
    std::ofstream(ufs) << "1\n2\nx\n";
    out.push_back(LoadUfsFile(ufs).Message);
    std::ofstream(ufs, std::ios::trunc) << "1\n2\n";
    out.push_back(LoadUfsFile(ufs).Message);
    out.push_back(LoadLuxImage("lux", "1.lux").Message);
    std::vector<TKnownLine> lines;
    out.push_back(LoadKnownLines((dir / "none.txt").string(), lines).Message);

    for (int k = 0; k <= 7; ++k)
        for (bool points : {false, true})
            out.push_back(ChooseExportWriter(TExportKind(k), "data.doc", points).Refusal);
    std::string why, irc;
    IrcBytes(GraphSeries("Wavelength", "nm", "%", {400.1, 400.2}, {1, 2}), irc, why);
    out.push_back(why);
    for (int page = 0; page < 3; ++page)
        out.push_back(NothingSavedMessage({page, true, true}, "x.doc"));
    out.push_back(NothingSavedMessage({1, false, true}, "x.doc"));

    const std::vector<std::vector<TCalRefPoint>> calibrations = {
        {}, {{10, 400.0f}}, {{10, 400.0f}, {3000, 500.0f}}, {{10, 400.0f}, {10, 500.0f}},
        {{10, 500.0f}, {900, 400.0f}}, {{10, -4.0f}, {900, 400.0f}}};
    for (const auto& points : calibrations)
        out.push_back(CalibrationProblem(points, CalInterLinear, "row"));
    // Names that are no file of their kind, a file that may not be replaced.
    out.push_back(ReadFileImage(dir.string(), bytes).Message);
    const std::string huge = (dir / "huge.spd").string();
    std::ofstream(huge) << "x";
    fs::resize_file(huge, uint64_t(1) << 30);
    out.push_back(ReadFileImage(huge, SpdFileLimits(), bytes).Message);
    std::ofstream(ufs, std::ios::trunc | std::ios::binary) << std::string("1\0\x01", 3);
    out.push_back(LoadUfsFile(ufs).Message);
    const std::string kept = (dir / "kept.csv").string();
    std::ofstream(kept) << "kept";
    fs::permissions(kept, fs::perms::owner_read);
    out.push_back(WriteFileImage(kept, {1}).Message);
    // Typed settings, cells of standards, missing values, another instrument.
    double v = 0;
    out.push_back(CheckTimeSetting(TTimeField::TotalTime, u"-1", v).Text);
    out.push_back(CheckTimeSetting(TTimeField::TimeStep, u"0", v).Text);
    out.push_back(CheckTimeSetting(TTimeField::TimeStep, u"0", v).Caption);
    for (const auto& [c, a] : {std::pair{"x", "0.1"}, std::pair{"1e-3", "y"}, std::pair{"-1e-3", "0.1"}})
        out.push_back(ParseStandardRow("3", c, a).Message);
    TExportSeries gap = GraphSeries("Time", "s", "%", {0, 1, 2}, {1, 2, 3});
    for (int missing : {1, 2}) {
        MarkMissingPoints(gap, {true, missing == 2});
        out.push_back(MissingValuesNote(gap, TExportWriter::Csv));
        out.push_back(MissingValuesNote(gap, TExportWriter::Text));
    }
    // The dark: not measured (no instrument here: the lamp cannot be switched
    // off), measured with light in it, a stored dark that is not one.
    out.push_back(MeasureDark(1, false).Message);
    TDarkModel lit;
    lit.Valid = true;
    lit.Serial = 7;
    lit.FirstMs = 10.0;
    lit.SecondMs = 100.0;
    lit.Offset.fill(8.0f);
    lit.Current.fill(0.01f);
    for (int i = 1000; i < 1010; ++i)
        lit.Offset[size_t(i)] = 900.0f;
    out.push_back(LitDarkReason(lit));
    TDarkModel glow = lit;
    glow.Offset.fill(300.0f);
    TDarkModel before = lit;
    before.Offset.fill(8.0f);
    out.push_back(LitDarkReason(glow, &before) + " The previous dark stays.");
    glow.Current.fill(1.0f);
    out.push_back(LitDarkReason(glow));
    glow.Offset.fill(5000.0f);
    out.push_back(LitDarkReason(glow));
    TDarkModel back;
    out.push_back(LoadDarkImage("short.dark", std::vector<uint8_t>(10), 7, back).Message);
    // A reference file that does not fit, a search for lines that finds none.
    for (const char* m : {MsgOldFileVersion, MsgOtherSpectrometer, MsgIntegrationTimeDiffers})
        out.push_back(m);
    std::array<float, PixelCount> flat{}, waves{};
    for (int i = 0; i < PixelCount; ++i)
        waves[size_t(i)] = 350.0f + 0.3f * float(i);
    out.push_back(FindCalibrationLines(flat, waves, {{546.07, "Hg"}}).Summary);
    out.push_back(InstrumentWaveLengths(4242).Note);
    out.push_back(UnknownInstrumentWaveLengths().Note);
    std::erase(out, std::string());
    return out;
}

}  // namespace

TEST(CoreTexts, EnglishWordsTheParserInEnglishAndLeavesEnglishMessagesAlone)
{
    EXPECT_EQ(Utf8(CoreText(EntryMessage(EntryTooManySeparators).Text)), "Too many separators.");
    EXPECT_EQ(Utf8(CoreText(EntryMessage(EntryBadCharacter).Caption)), "Entry error");
    std::vector<uint8_t> bytes;
    const std::string missing = ReadFileImage("/no/such/file.spd", bytes).Message;
    EXPECT_EQ(Utf8(CoreText(missing)), missing);
    // A text the table does not know comes back as it is.
    EXPECT_EQ(Utf8(CoreText("Something new happened.")), "Something new happened.");
    EXPECT_FALSE(CoreTextKnown("Something new happened."));
}

TEST_F(French, TheParsersFrenchTextsComeBackExactly)
{
    struct {
        int32_t Status;
        const char* Text;
    } cases[] = {{EntryTooManySeparators, "Trop de séparateurs."},
                 {EntryBadCharacter, "Caractère non valide."},
                 {EntryNoNumber, "Aucun nombre saisi."},
                 {EntryTooLong, "Texte trop long."},
                 {EntryTooLarge, "Nombre trop grand."}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CoreText(EntryMessage(c.Status).Text)), c.Text);
        EXPECT_EQ(Utf8(CoreText(EntryMessage(c.Status).Caption)), "Erreur saisie");
    }
}

TEST_F(French, MessagesOfPartsAreWordedWholeWithNamesAndNumbersKept)
{
    struct {
        std::string Core;
        const char* French;
    } cases[] = {
        // A reason inside a file message, itself a pattern naming a field.
        {"The file \"a.cfa\" cannot be read: the file is too short: it ends inside the number of points (byte 2060 "
         "of a field of 4 bytes, file of 2062 bytes).",
         "Le fichier « a.cfa » ne peut pas être lu : le fichier est trop court : il s'arrête dans le champ « nombre "
         "de points » (octet 2060 d'un champ de 4 octets, fichier de 2062 octets)."},
        // A field name of two words before a number.
        {"The file \"b.spd\" cannot be read: the curve thickness 99 is outside 0 ... 20.",
         "Le fichier « b.spd » ne peut pas être lu : le champ « épaisseur des courbes » vaut 99, hors de 0 ... 20."},
        // A file whose name reads like a known text keeps its name.
        {"The file \"header\" does not exist.", "Le fichier « header » n'existe pas."},
        {"Nothing was written: the Regressi export writes files ending in \".rw3\", and \"x.doc\" does not.",
         "Rien n'a été écrit : l'export Regressi écrit des fichiers se terminant par « .rw3 », ce que « x.doc » ne "
         "fait pas."},
        {"row 1 and row 2 are both on pixel 10.", "ligne 1 et ligne 2 sont tous deux sur le pixel 10."},
        // A dark with light in it, the reason worded inside the sentence.
        {"The dark was not kept: light still reaches the detector (up to 892 counts above the dark level at 100.0 ms). "
         "Cap the input or switch the source off, then take the dark again. The previous dark stays.",
         "Le noir n'a pas été gardé : de la lumière atteint encore le détecteur (jusqu'à 892 comptes au-dessus du "
         "niveau du noir à 100.0 ms). Obturez l'entrée ou éteignez la source, puis mesurez le noir à nouveau. Le noir "
         "précédent reste en usage."},
        {"The dark was not taken: the lamp could not be switched off (status -3). The previous dark stays.",
         "Le noir n'a pas été mesuré : la lampe n'a pas pu être éteinte (état -3). Le noir précédent reste en usage."},
        // What a name is when it is no file of its kind.
        {"The file \"d.spd\" cannot be read: it is a folder, not a file.",
         "Le fichier « d.spd » ne peut pas être lu : c'est un dossier, pas un fichier."},
        {"The correction file \"c.ufs\" cannot be read: it is 1.1 GB, larger than any correction file (at most 4.2 MB).",
         "« c.ufs » (fichier de correction) ne peut pas être lu : sa taille, 1.1 GB, dépasse celle de tout « fichier de "
         "correction » (4.2 MB au plus)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CoreText(c.Core)), c.French) << c.Core;
        EXPECT_TRUE(CoreTextKnown(c.Core)) << c.Core;
    }
}

TEST_F(French, EveryMessageOfTheCoresFailuresIsKnown)
{
    const fs::path dir = fs::temp_directory_path() / ("vesk_core_texts_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> messages = CoreFailureMessages(dir);
    fs::remove_all(dir);
    ASSERT_FALSE(messages.empty());
    for (const std::string& m : messages)
        EXPECT_TRUE(CoreTextKnown(m)) << m;
}
