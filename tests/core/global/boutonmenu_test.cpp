/*
 * Checks the built-in start values of the per-mode toolbar and menu tables, and the helpers that
 * address them. InitModeTables fills the global ToolbarModeTables and MenuModeTables, one table
 * per screen mode, and the tests compare them with the expected strings through Digits. The
 * byte-index helpers (VisibleByte, EnabledByte, PressedByte) and the entry lists ToolbarEntries
 * and MenuItems are checked against each other, so that every byte is owned by exactly one entry.
 * The tables are shared global state, so each test calls InitModeTables before it reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "global/BoutonMenu.h"

namespace {

// Start values written out byte by byte per mode (Spectrum, Beer-Lambert,
// Calibration, Time acquisition, Waterfall enlarged, Time section enlarged,
// Spectrum section enlarged); they are part of the spectrum file format.
const char* const ExpectedToolbar[ScreenModeCount] = {
    "110110110110110000010110110110110110110110111110110110000000000110110000000000",
    "110110110110000000000000000000000000000000000000000000000000000000000000000000",
    "000000000110110110010110110110110110110110000000000000000000000000000000000000",
    "110110010010110000000000000000000000110110110111110110111110110110000000000000",
    "110110110000110000000000000000000000100110110111110110110110110110000000000000",
    "110000110010000000000000000110110110110110000000000110110110110110000000000000",
    "000110110000000000000000000110110110110110111110110110110110110110000000000000",
};
// One string per screen mode, in the same order as the toolbar strings above, with one character
// per byte of the mode's menu table.
const char* const ExpectedMenu[ScreenModeCount] = {
    "1111111111111111111100111101111111111111000000",
    "1111111100111100000000000000001100111111000000",
    "0101111111111111111100111101111111111111000000",
    "1111000000101100000011000000001100111111000000",
    "1111000000111100000011000000001100000000000000",
    "1101111111111111111100111101110000111111000000",
    "0101111111111111111100111101110101111111000000",
};

// Turns a table into a string of one character per byte. Any value other than 0 or 1 becomes '?',
// so a stray value makes the comparison fail and shows where it is.
template <size_t N>
std::string Digits(const std::array<uint8_t, N>& t)
{
    std::string s;
    for (uint8_t b : t)
        s += b == 0 ? '0' : b == 1 ? '1' : '?';
    return s;
}

TEST(BoutonMenu, StartValuesByteForByte)
{
    InitModeTables();
    for (int m = 0; m < ScreenModeCount; ++m) {
        SCOPED_TRACE("mode " + std::to_string(m));
        EXPECT_EQ(Digits(ToolbarModeTables[m]), ExpectedToolbar[m]);
        EXPECT_EQ(Digits(MenuModeTables[m]), ExpectedMenu[m]);
        // The live tables must also equal the start tables as returned, so the two sources of
        // start values cannot drift apart.
        EXPECT_EQ(ToolbarModeTables[m], StartToolbarTable(static_cast<TScreenMode>(m)));
        EXPECT_EQ(MenuModeTables[m], StartMenuTable(static_cast<TScreenMode>(m)));
    }
}

TEST(BoutonMenu, EntryIndexesMatchTheByteLayout)
{
    // These indexes are fixed because they are positions in the byte layout that the spectrum file
    // format stores.
    EXPECT_EQ(PressedByte(TToolbarEntry::tbtnRealTime), 11);
    EXPECT_EQ(PressedByte(TToolbarEntry::tbnTrigger), 17);
    EXPECT_EQ(VisibleByte(TToolbarEntry::tbtnCurorsX), 27);
    EXPECT_EQ(PressedByte(TToolbarEntry::tbnAbsorp), 53);
    EXPECT_EQ(VisibleByte(TToolbarEntry::tbnRepPlate), 63);
    EXPECT_EQ(PressedByte(TToolbarEntry::tbnRepPlate), 65);
    EXPECT_EQ(EnabledByte(TMenuItem::menExcel1), 39);
    EXPECT_EQ(EnabledByte(TMenuItem::menPics), 28);

    InitModeTables();
    const ToolbarModeTable& spectrum = ToolbarTableOf(TScreenMode::Spectrum);
    EXPECT_TRUE(TbPressed(spectrum, TToolbarEntry::tbtnModeNormal));
    EXPECT_FALSE(TbVisible(spectrum, TToolbarEntry::tbnTrigger));
    const ToolbarModeTable& waterfall = ToolbarTableOf(TScreenMode::WaterfallEnlarged);
    EXPECT_TRUE(TbVisible(waterfall, TToolbarEntry::tbtnMouseZoom));
    EXPECT_FALSE(TbEnabled(waterfall, TToolbarEntry::tbtnMouseZoom));
    const MenuModeTable& time = MenuTableOf(TScreenMode::TimeAcquisition);
    EXPECT_TRUE(MenuVisible(time, TMenuItem::menImprimer));
    EXPECT_FALSE(MenuEnabled(time, TMenuItem::menImprimer));
    EXPECT_EQ(MenuTableOf(TScreenMode::Spectrum)[MenuPicsCheckedByte], 1);
    EXPECT_EQ(MenuTableOf(TScreenMode::Spectrum)[MenuPointsCheckedByte], 0);
}

TEST(BoutonMenu, TablesAreLiveStateAndCurrentTableNamesTheMode)
{
    InitModeTables();
    // Right after InitModeTables no mode is expected, so CurrentToolbarTable must not point at any
    // mode's table yet.
    EXPECT_FALSE(CurrentScreenMode().has_value());

    ToolbarModeTable& cal = ToolbarTableOf(TScreenMode::Calibration);
    SetTbPressed(cal, TToolbarEntry::tbtnRealTime, true);
    EXPECT_EQ(ToolbarModeTables[static_cast<int>(TScreenMode::Calibration)][11], 1);
    EXPECT_EQ(ToolbarTableOf(TScreenMode::Spectrum)[11], 0);  // other modes untouched

    CurrentToolbarTable = &cal;
    EXPECT_EQ(CurrentScreenMode(), TScreenMode::Calibration);
    EXPECT_EQ(ModeOfMenuTable(MenuTableOf(TScreenMode::BeerLambert)), TScreenMode::BeerLambert);

    // A copy of a table is not one of the modes' tables.
    const ToolbarModeTable copy = cal;
    // The copy has the same bytes as the Calibration table but is not found, so a mode is matched
    // by the table's identity, not by its content.
    EXPECT_FALSE(ModeOfToolbarTable(copy).has_value());

    // The tables are global and outlive this test, so calling InitModeTables again must restore
    // the start values changed above.
    InitModeTables();
    EXPECT_EQ(ToolbarTableOf(TScreenMode::Calibration), StartToolbarTable(TScreenMode::Calibration));
}

TEST(BoutonMenu, ControlListCoversEveryDrivenEntryOnce)
{
    // Counts how many entries claim each toolbar byte; each entry claims three, one each for
    // visible, enabled and pressed.
    std::array<int, ToolbarTableSize> owner{};
    for (const TToolbarEntryInfo& info : ToolbarEntries)
        for (int b : {VisibleByte(info.Entry), EnabledByte(info.Entry), PressedByte(info.Entry)})
            ++owner[b];
    for (int b = 0; b < ToolbarTableSize; ++b) {
        // Bytes 18–26, 54–62 and 66 upward belong to no entry. Every other byte must be claimed
        // exactly once, so a gap or two entries on one byte fails here.
        const bool spare = (b >= 18 && b <= 26) || (b >= 54 && b <= 62) || b >= 66;
        EXPECT_EQ(owner[b], spare ? 0 : 1) << "toolbar byte " << b;
    }
    std::array<int, MenuTableSize> menuOwner{};
    for (const TMenuItemInfo& info : MenuItems) {
        ++menuOwner[VisibleByte(info.Item)];
        ++menuOwner[EnabledByte(info.Item)];
        // A negative CheckedByte means the item has no checked state and claims no third byte.
        if (info.CheckedByte >= 0)
            ++menuOwner[info.CheckedByte];
    }
    // Menu bytes 0–39 must each have one owner, and bytes from 40 up must have none.
    for (int b = 0; b < MenuTableSize; ++b)
        EXPECT_EQ(menuOwner[b], b < 40 ? 1 : 0) << "menu byte " << b;
}

}  // namespace
