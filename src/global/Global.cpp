/*
 * Holds the single GlobalState, resets it with its folders at start-up and builds the
 * length-prefixed header blocks. It also maps serial numbers to instrument rules.
 */
#include "global/Global.h"

#include <algorithm>
#include <cstring>

#include "global/Folders.h"
#include "global/Version.h"

TGlobalState GlobalState;

namespace {
#ifdef _WIN32
constexpr char PathSep = '\\';
#else
constexpr char PathSep = '/';
#endif
}  // namespace

std::string HeaderText(const THeaderBlock& block, int n)
{
    // Text n starts at n × 256 and n must lie between 0 and 7, since nothing checks it; p[0] is at
    // most 255, so the text never runs past its slot.
    const uint8_t* p = block.data() + n * HeaderTextSize;
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

void SetHeaderText(THeaderBlock& block, int n, const std::string& text)
{
    uint8_t* p = block.data() + n * HeaderTextSize;
    // The whole slot is zeroed first, so nothing of a longer earlier text remains; "2.5" leaves a
    // length of 3, three bytes, then zeros.
    std::memset(p, 0, HeaderTextSize);
    const size_t len = std::min<size_t>(text.size(), HeaderTextSize - 1);
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, text.data(), len);
}

THeaderBlock MakeHeaderBlock()
{
    // Texts 4 to 7 stay all zero, that is, empty.
    THeaderBlock block{};
    SetHeaderText(block, 0, "TAVEN Lumetrique");
    SetHeaderText(block, 1, "2.5");
    SetHeaderText(block, 2, "2.5");
    SetHeaderText(block, 3, std::string("VESK HR ") + ProgramVersion);
    return block;
}

void InitGlobalState(const std::string& appDir)
{
    // Every field, including both header blocks, goes back to its default before the fields below
    // are set.
    GlobalState = TGlobalState{};
    GlobalState.AppDir = appDir;
    // An unknown folder stays empty (paths relative to the working folder)
    // rather than becoming the root folder.
    if (!GlobalState.AppDir.empty() && GlobalState.AppDir.back() != '/' && GlobalState.AppDir.back() != '\\')
        GlobalState.AppDir += PathSep;
    GlobalState.HeaderBlock = MakeHeaderBlock();
    SetUserFolders(DefaultUserDataDir(), DefaultDocumentsDir());
}


TWindowRule InstrumentWindowRule(int32_t serial)
{
    // The ranges are tested in order, and any serial outside them, negative ones included, gets
    // the default rule.
    if ((serial >= 1000 && serial <= 2999) || (serial >= 4000 && serial <= 4999))
        return TWindowRule::Calibration;
    if (serial >= 62000 && serial <= 63999)
        return TWindowRule::Wide200To950;
    return TWindowRule::Default350To900;
}

bool InstrumentHasLuxMeter(int32_t serial)
{
    // Exact matches only.
    return serial == 39025 || serial == 62013 || serial == 12423;
}
