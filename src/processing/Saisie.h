// The program's own number parser for typed numbers and the lines of the
// correction file: comma or point as decimal separator, one optional leading
// sign, no exponent, no blanks, independent of the locale.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr int32_t EntryOk = 0;
inline constexpr int32_t EntryNoNumber = -101;          // a completed entry holds no digit at all
inline constexpr int32_t EntryBadCharacter = -102;
inline constexpr int32_t EntryTooManySeparators = -103;
inline constexpr int32_t EntryTooLong = -104;           // more than EntryMaxLength characters
inline constexpr int32_t EntryTooLarge = -105;          // integer part beyond 2147483647

inline constexpr int EntryMaxLength = 255;        // longest text handled
inline constexpr int EntryMaxFractionDigits = 8;  // fraction characters beyond are ignored

// Silent parse. value is 0 whenever the status is negative. Never shows anything.
// UTF-16 text (as typed into an edit box); a code unit above 255 is never a
// digit, sign or separator.
int32_t ParseEntry(std::u16string_view text, double& value);
// 8-bit text (file lines); each byte is one character.
int32_t ParseEntry(std::string_view text, double& value);

// Message box content for a negative status (UTF-8); empty text for status >= 0.
struct TEntryMessage {
    std::string Text;     // "Trop de séparateurs." / "Caractère non valide." ...
    std::string Caption;  // "Erreur saisie"
    bool IsEmpty() const { return Text.empty(); }
};
TEntryMessage EntryMessage(int32_t status);

// A typed number once its box is validated (Enter, Ok), as opposed to a text
// still being typed: blanks around it are dropped; an empty text or a lone
// sign or separator is no number (EntryNoNumber); a number whose integer part
// is beyond what the parser holds is read as +-2147483647 with status EntryOk,
// so that the caller's range clamps it like any other large number. For a
// negative status value is 0 and message says why; otherwise message is empty.
int32_t ReadTypedNumber(std::u16string_view text, double& value, TEntryMessage& message);

// Silent core of the checking parse: the status plus the message to show.
int32_t CheckEntryText(std::u16string_view text, double& value, TEntryMessage& message);

// The GUI installs this to show the error box (no owner, task-modal, error
// icon, OK only). Without a hook CheckEntry stays silent.
using TEntryMessageHook = std::function<void(const TEntryMessage&)>;
void SetEntryMessageHook(TEntryMessageHook hook);

// Checking parse: ParseEntry, then the hook for a negative status. Returns the status.
int32_t CheckEntry(std::u16string_view text, double& value);
int32_t CheckEntry(std::string_view text, double& value);
