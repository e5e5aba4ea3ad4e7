/*
 * Holds the 14 live screen-mode tables and the start values InitModeTables fills them from. Each
 * start row gives, per mode, a string of '0'/'1' digits that PutDigits copies byte by byte from
 * the control's first byte onward. Lookups index the arrays by mode number. The reverse lookups
 * match a table by its address, so only the live arrays themselves are recognised, never copies.
 */
#include "global/BoutonMenu.h"

#include <string_view>

// All bytes stay zero until InitModeTables runs.
std::array<ToolbarModeTable, ScreenModeCount> ToolbarModeTables{};
std::array<MenuModeTable, ScreenModeCount> MenuModeTables{};
// These point into the arrays above; CurrentScreenMode recovers the mode from the toolbar
// pointer's address.
ToolbarModeTable* CurrentToolbarTable = nullptr;
MenuModeTable* CurrentMenuTable = nullptr;

namespace {

// Start values, one string per control, one cell per mode in TScreenMode
// order (Spectrum, Beer-Lambert, Calibration, Time acquisition, Waterfall
// enlarged, Time section enlarged, Spectrum section enlarged); each cell is
// visible, enabled, pressed (toolbar) or visible, enabled[, checked] (menu).
struct TToolbarStart {
    TToolbarEntry Entry;
    // Three digits per cell, written at VisibleByte, +1 and +2; tbtnModeNormal in Spectrum, "111",
    // sets bytes 42, 43 and 44.
    std::string_view Cells[ScreenModeCount];
};
constexpr TToolbarStart ToolbarStart[] = {
    {TToolbarEntry::tbtnOpen, {"110", "110", "000", "110", "110", "110", "000"}},
    {TToolbarEntry::tbtnSave, {"110", "110", "000", "110", "110", "000", "110"}},
    {TToolbarEntry::tbnPrint, {"110", "110", "000", "010", "110", "110", "110"}},
    {TToolbarEntry::tbtnRealTime, {"110", "110", "110", "010", "000", "010", "000"}},
    {TToolbarEntry::tbtnAcquisition, {"110", "000", "110", "110", "110", "000", "000"}},
    {TToolbarEntry::tbnTrigger, {"000", "000", "110", "000", "000", "000", "000"}},
    {TToolbarEntry::tbtnCurorsX, {"110", "000", "110", "000", "000", "110", "110"}},
    {TToolbarEntry::tbtnCurorsY, {"110", "000", "110", "000", "000", "110", "110"}},
    {TToolbarEntry::tbtnGrid, {"110", "000", "110", "000", "000", "110", "110"}},
    {TToolbarEntry::tbtnMouseZoom, {"110", "000", "110", "110", "100", "110", "110"}},
    {TToolbarEntry::tbtnNoZoom, {"110", "000", "110", "110", "110", "110", "110"}},
    {TToolbarEntry::tbtnModeNormal, {"111", "000", "000", "110", "110", "000", "111"}},
    {TToolbarEntry::tbtnModeSpectral, {"110", "000", "000", "111", "111", "000", "110"}},
    {TToolbarEntry::tbtnModeVisual, {"110", "000", "000", "110", "110", "000", "110"}},
    {TToolbarEntry::tbnAbsorp, {"110", "000", "000", "110", "110", "110", "110"}},
    {TToolbarEntry::tbnRepPlate, {"110", "000", "000", "110", "110", "110", "110"}},
};

// Spare toolbar positions that do not start at 0: first byte, then the bytes
// as digits, per mode ("" for none).
struct TSpareStart {
    // The first byte index of a run of raw digits; an empty cell writes nothing and leaves zeros.
    int First;
    std::string_view Cells[ScreenModeCount];
};
// The three rows cover bytes 18-26 (entries 6-8), 54-62 (entries 18-20) and 66-68 (entry 22), none
// overlapping a named entry; Spectrum's "010110110" at 18 sets bytes 19, 21, 22, 24 and 25.
constexpr TSpareStart SpareStart[] = {
    {18, {"010110110", "", "010110110", "", "", "", ""}},
    {54, {"", "", "", "111110110", "110110110", "110110110", "110110110"}},
    {66, {"110", "", "", "", "", "", ""}},
};

struct TMenuStart {
    TMenuItem Item;
    std::string_view Cells[ScreenModeCount];
};
// menPoints and menPics carry a third digit, their checked byte, at 26 and 29; the others carry
// two.
constexpr TMenuStart MenuStart[] = {
    {TMenuItem::menOuvrir, {"11", "11", "01", "11", "11", "11", "01"}},
    {TMenuItem::menEnregistrer, {"11", "11", "01", "11", "11", "01", "01"}},
    {TMenuItem::menExporter, {"11", "11", "11", "00", "00", "11", "11"}},
    {TMenuItem::menFichiertexte1, {"11", "11", "11", "00", "00", "11", "11"}},
    {TMenuItem::menImagebitmap1, {"11", "00", "11", "00", "00", "11", "11"}},
    {TMenuItem::menImprimer, {"11", "11", "11", "10", "11", "11", "11"}},
    {TMenuItem::menQuitter, {"11", "11", "11", "11", "11", "11", "11"}},
    {TMenuItem::menSignal, {"11", "00", "11", "00", "00", "11", "11"}},
    {TMenuItem::menGrille, {"11", "00", "11", "00", "00", "11", "11"}},
    {TMenuItem::menCurseurs, {"11", "00", "11", "00", "00", "11", "11"}},
    {TMenuItem::menCurseursCoupes, {"00", "00", "00", "11", "11", "00", "00"}},
    {TMenuItem::Liaison1, {"11", "00", "11", "00", "00", "11", "11"}},
    {TMenuItem::menPoints, {"110", "000", "110", "000", "000", "110", "110"}},
    {TMenuItem::menPics, {"111", "000", "111", "000", "000", "111", "111"}},
    {TMenuItem::Acquisition1, {"11", "11", "11", "11", "11", "00", "01"}},
    {TMenuItem::Etalonnage1, {"11", "00", "11", "00", "00", "00", "01"}},
    {TMenuItem::menRegressi1, {"11", "11", "11", "11", "00", "11", "11"}},
    {TMenuItem::menSynchronie1, {"11", "11", "11", "11", "00", "11", "11"}},
    {TMenuItem::menExcel1, {"11", "11", "11", "11", "00", "11", "11"}},
};

// Any character but '1' gives 0. Indexing is unchecked, so first plus the digit count must stay
// within N.
template <size_t N>
void PutDigits(std::array<uint8_t, N>& table, int first, std::string_view digits)
{
    for (size_t k = 0; k < digits.size(); ++k)
        table[first + k] = digits[k] == '1' ? 1 : 0;
}

// Relies on TScreenMode values 0-6 being the array order.
int Index(TScreenMode mode) { return static_cast<int>(mode); }

}  // namespace

// Starting from zeros leaves every byte no row names hidden and disabled, for example bytes 69-77
// (entries 23-25).
ToolbarModeTable StartToolbarTable(TScreenMode mode)
{
    ToolbarModeTable t{};
    const int m = Index(mode);
    for (const TToolbarStart& s : ToolbarStart)
        PutDigits(t, VisibleByte(s.Entry), s.Cells[m]);
    for (const TSpareStart& s : SpareStart)
        PutDigits(t, s.First, s.Cells[m]);
    return t;
}

// Bytes 40-45 are named by no row and stay zero.
MenuModeTable StartMenuTable(TScreenMode mode)
{
    MenuModeTable t{};
    const int m = Index(mode);
    for (const TMenuStart& s : MenuStart)
        PutDigits(t, VisibleByte(s.Item), s.Cells[m]);
    return t;
}

// Clearing the pointers makes CurrentScreenMode empty until a mode's tables are applied again.
void InitModeTables()
{
    for (int m = 0; m < ScreenModeCount; ++m) {
        ToolbarModeTables[m] = StartToolbarTable(static_cast<TScreenMode>(m));
        MenuModeTables[m] = StartMenuTable(static_cast<TScreenMode>(m));
    }
    CurrentToolbarTable = nullptr;
    CurrentMenuTable = nullptr;
}

// The mode must be one of the seven; the index is not checked.
ToolbarModeTable& ToolbarTableOf(TScreenMode mode) { return ToolbarModeTables[Index(mode)]; }
MenuModeTable& MenuTableOf(TScreenMode mode) { return MenuModeTables[Index(mode)]; }

// Compares addresses, so a table returned by StartToolbarTable gives nullopt even when its bytes
// match.
std::optional<TScreenMode> ModeOfToolbarTable(const ToolbarModeTable& table)
{
    for (int m = 0; m < ScreenModeCount; ++m)
        if (&ToolbarModeTables[m] == &table)
            return static_cast<TScreenMode>(m);
    return std::nullopt;
}

std::optional<TScreenMode> ModeOfMenuTable(const MenuModeTable& table)
{
    for (int m = 0; m < ScreenModeCount; ++m)
        if (&MenuModeTables[m] == &table)
            return static_cast<TScreenMode>(m);
    return std::nullopt;
}

// Only the toolbar pointer is consulted; CurrentMenuTable plays no part.
std::optional<TScreenMode> CurrentScreenMode()
{
    if (!CurrentToolbarTable)
        return std::nullopt;
    return ModeOfToolbarTable(*CurrentToolbarTable);
}

// Any nonzero byte reads as true; the setters store exactly 1 or 0.
bool TbVisible(const ToolbarModeTable& t, TToolbarEntry e) { return t[VisibleByte(e)] != 0; }
bool TbEnabled(const ToolbarModeTable& t, TToolbarEntry e) { return t[EnabledByte(e)] != 0; }
bool TbPressed(const ToolbarModeTable& t, TToolbarEntry e) { return t[PressedByte(e)] != 0; }
void SetTbVisible(ToolbarModeTable& t, TToolbarEntry e, bool on) { t[VisibleByte(e)] = on ? 1 : 0; }
void SetTbEnabled(ToolbarModeTable& t, TToolbarEntry e, bool on) { t[EnabledByte(e)] = on ? 1 : 0; }
void SetTbPressed(ToolbarModeTable& t, TToolbarEntry e, bool on) { t[PressedByte(e)] = on ? 1 : 0; }
bool MenuVisible(const MenuModeTable& t, TMenuItem m) { return t[VisibleByte(m)] != 0; }
bool MenuEnabled(const MenuModeTable& t, TMenuItem m) { return t[EnabledByte(m)] != 0; }
