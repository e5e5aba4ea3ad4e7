// Screen-mode tables: for each of the seven screen modes of the main window,
// the visible / enabled / pressed bytes of the toolbar buttons and the
// visible / enabled (/ checked) bytes of the menu items. Pure data; the main
// window applies them to its controls.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

inline constexpr int ToolbarTableSize = 78;  // 26 entries of 3 bytes
inline constexpr int MenuTableSize = 46;
// Tables stored by files of table version below 2.1 are shorter.
inline constexpr int ToolbarTableSizeV20 = 66;
inline constexpr int MenuTableSizeV20 = 38;

using ToolbarModeTable = std::array<uint8_t, ToolbarTableSize>;
using MenuModeTable = std::array<uint8_t, MenuTableSize>;

enum class TScreenMode : int {
    Spectrum = 0,
    BeerLambert,
    Calibration,
    TimeAcquisition,
    WaterfallEnlarged,
    TimeSectionEnlarged,
    SpectrumSectionEnlarged,
};
inline constexpr int ScreenModeCount = 7;

// Toolbar entries (3 bytes each: visible, enabled, pressed at 3e, 3e+1, 3e+2),
// named after the buttons they drive. Entries 6-8, 18-20 and 22-25 are spare.
enum class TToolbarEntry : int {
    tbtnOpen = 0,
    tbtnSave = 1,
    tbnPrint = 2,
    tbtnRealTime = 3,
    tbtnAcquisition = 4,
    tbnTrigger = 5,
    tbtnCurorsX = 9,
    tbtnCurorsY = 10,
    tbtnGrid = 11,
    tbtnMouseZoom = 12,
    tbtnNoZoom = 13,
    tbtnModeNormal = 14,
    tbtnModeSpectral = 15,
    tbtnModeVisual = 16,
    tbnAbsorp = 17,
    tbnRepPlate = 21,
};
constexpr int VisibleByte(TToolbarEntry e) { return 3 * static_cast<int>(e); }
constexpr int EnabledByte(TToolbarEntry e) { return 3 * static_cast<int>(e) + 1; }
constexpr int PressedByte(TToolbarEntry e) { return 3 * static_cast<int>(e) + 2; }

// Menu items; the value is the item's first byte (visible), enabled follows.
enum class TMenuItem : int {
    menOuvrir = 0,
    menEnregistrer = 2,
    menExporter = 4,
    menFichiertexte1 = 6,
    menImagebitmap1 = 8,
    menImprimer = 10,
    menQuitter = 12,
    menSignal = 14,
    menGrille = 16,
    menCurseurs = 18,
    menCurseursCoupes = 20,
    Liaison1 = 22,
    menPoints = 24,  // checked state at 26
    menPics = 27,    // checked state at 29
    Acquisition1 = 30,
    Etalonnage1 = 32,
    menRegressi1 = 34,
    menSynchronie1 = 36,
    menExcel1 = 38,
};
constexpr int VisibleByte(TMenuItem m) { return static_cast<int>(m); }
constexpr int EnabledByte(TMenuItem m) { return static_cast<int>(m) + 1; }
inline constexpr int MenuPointsCheckedByte = 26;
inline constexpr int MenuPicsCheckedByte = 29;

// Every driven control in table order, with its control name, for the side
// that applies the tables.
struct TToolbarEntryInfo {
    TToolbarEntry Entry;
    const char* Name;
};
struct TMenuItemInfo {
    TMenuItem Item;
    const char* Name;
    int CheckedByte;  // -1 when the item has no checked state
};
inline constexpr std::array<TToolbarEntryInfo, 16> ToolbarEntries{{
    {TToolbarEntry::tbtnOpen, "tbtnOpen"},
    {TToolbarEntry::tbtnSave, "tbtnSave"},
    {TToolbarEntry::tbnPrint, "tbnPrint"},
    {TToolbarEntry::tbtnRealTime, "tbtnRealTime"},
    {TToolbarEntry::tbtnAcquisition, "tbtnAcquisition"},
    {TToolbarEntry::tbnTrigger, "tbnTrigger"},
    {TToolbarEntry::tbtnCurorsX, "tbtnCurorsX"},
    {TToolbarEntry::tbtnCurorsY, "tbtnCurorsY"},
    {TToolbarEntry::tbtnGrid, "tbtnGrid"},
    {TToolbarEntry::tbtnMouseZoom, "tbtnMouseZoom"},
    {TToolbarEntry::tbtnNoZoom, "tbtnNoZoom"},
    {TToolbarEntry::tbtnModeNormal, "tbtnModeNormal"},
    {TToolbarEntry::tbtnModeSpectral, "tbtnModeSpectral"},
    {TToolbarEntry::tbtnModeVisual, "tbtnModeVisual"},
    {TToolbarEntry::tbnAbsorp, "tbnAbsorp"},
    {TToolbarEntry::tbnRepPlate, "tbnRepPlate"},
}};
inline constexpr std::array<TMenuItemInfo, 19> MenuItems{{
    {TMenuItem::menOuvrir, "menOuvrir", -1},
    {TMenuItem::menEnregistrer, "menEnregistrer", -1},
    {TMenuItem::menExporter, "menExporter", -1},
    {TMenuItem::menFichiertexte1, "menFichiertexte1", -1},
    {TMenuItem::menImagebitmap1, "menImagebitmap1", -1},
    {TMenuItem::menImprimer, "menImprimer", -1},
    {TMenuItem::menQuitter, "menQuitter", -1},
    {TMenuItem::menSignal, "menSignal", -1},
    {TMenuItem::menGrille, "menGrille", -1},
    {TMenuItem::menCurseurs, "menCurseurs", -1},
    {TMenuItem::menCurseursCoupes, "menCurseursCoupes", -1},
    {TMenuItem::Liaison1, "Liaison1", -1},
    {TMenuItem::menPoints, "menPoints", MenuPointsCheckedByte},
    {TMenuItem::menPics, "menPics", MenuPicsCheckedByte},
    {TMenuItem::Acquisition1, "Acquisition1", -1},
    {TMenuItem::Etalonnage1, "Etalonnage1", -1},
    {TMenuItem::menRegressi1, "menRegressi1", -1},
    {TMenuItem::menSynchronie1, "menSynchronie1", -1},
    {TMenuItem::menExcel1, "menExcel1", -1},
}};

// The 14 live tables, indexed by TScreenMode.
extern std::array<ToolbarModeTable, ScreenModeCount> ToolbarModeTables;
extern std::array<MenuModeTable, ScreenModeCount> MenuModeTables;
// The tables applied last (null before the first switch).
extern ToolbarModeTable* CurrentToolbarTable;
extern MenuModeTable* CurrentMenuTable;

// Fills the 14 tables with their start values (process start only).
void InitModeTables();
ToolbarModeTable StartToolbarTable(TScreenMode mode);
MenuModeTable StartMenuTable(TScreenMode mode);

ToolbarModeTable& ToolbarTableOf(TScreenMode mode);
MenuModeTable& MenuTableOf(TScreenMode mode);
// The mode whose live table this is, if it is one of the seven.
std::optional<TScreenMode> ModeOfToolbarTable(const ToolbarModeTable& table);
std::optional<TScreenMode> ModeOfMenuTable(const MenuModeTable& table);
// The mode shown last, from CurrentToolbarTable.
std::optional<TScreenMode> CurrentScreenMode();

// Byte access as booleans.
bool TbVisible(const ToolbarModeTable& t, TToolbarEntry e);
bool TbEnabled(const ToolbarModeTable& t, TToolbarEntry e);
bool TbPressed(const ToolbarModeTable& t, TToolbarEntry e);
void SetTbVisible(ToolbarModeTable& t, TToolbarEntry e, bool on);
void SetTbEnabled(ToolbarModeTable& t, TToolbarEntry e, bool on);
void SetTbPressed(ToolbarModeTable& t, TToolbarEntry e, bool on);
bool MenuVisible(const MenuModeTable& t, TMenuItem m);
bool MenuEnabled(const MenuModeTable& t, TMenuItem m);
