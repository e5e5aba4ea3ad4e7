#include "processing/Saisie.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

TEntryMessageHook MessageHook;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsSeparator(char32_t c) { return c == U',' || c == U'.'; }

// Decimal digits as a signed 32-bit integer: EntryBadCharacter for a
// non-digit, else EntryTooLarge for a value beyond 2147483647 (the digits are
// all checked first, so "9999999999x" is a bad character, not a large number).
template <typename Char>
int32_t DigitsToInt(std::basic_string_view<Char> s, int64_t& out)
{
    int64_t v = 0;
    bool tooLarge = false;
    for (Char ch : s) {
        const char32_t c = static_cast<std::make_unsigned_t<Char>>(ch);
        if (!IsDigit(c))
            return EntryBadCharacter;
        if (!tooLarge)
            v = v * 10 + (c - U'0');
        tooLarge = tooLarge || v > 2147483647;
    }
    if (tooLarge)
        return EntryTooLarge;
    out = v;
    return EntryOk;
}

template <typename Char>
int32_t Parse(std::basic_string_view<Char> text, double& value)
{
    using View = std::basic_string_view<Char>;
    auto code = [](Char ch) { return static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(ch)); };

    value = 0.0;
    // The working copy holds 255 characters; anything longer is refused.
    if (text.size() > static_cast<size_t>(EntryMaxLength))
        return EntryTooLong;
    if (text.empty())
        return EntryOk;

    if (text.size() == 1) {
        const char32_t c = code(text[0]);
        if (IsDigit(c)) {
            value = static_cast<double>(c - U'0');
            return EntryOk;
        }
        // A lone sign or separator is how a number starts being typed.
        if (c == U'+' || c == U'-' || IsSeparator(c))
            return EntryOk;
        return EntryBadCharacter;
    }

    double sign = 1.0;
    View rest = text;
    if (code(rest[0]) == U'-') {
        sign = -1.0;
        rest.remove_prefix(1);
    } else if (code(rest[0]) == U'+') {
        rest.remove_prefix(1);
    }

    size_t separators = 0;
    size_t sepPos = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (IsSeparator(code(rest[i]))) {
            ++separators;
            sepPos = i;
        }
    }

    double magnitude = 0.0;
    if (separators == 0) {
        int64_t whole = 0;
        if (const int32_t st = DigitsToInt(rest, whole); st != EntryOk)
            return st;
        magnitude = static_cast<double>(whole);
    } else if (separators == 1) {
        View intPart = rest.substr(0, sepPos);
        View fracPart = rest.substr(sepPos + 1);
        if (fracPart.size() > static_cast<size_t>(EntryMaxFractionDigits))
            fracPart = fracPart.substr(0, EntryMaxFractionDigits);
        int64_t whole = 0;
        int64_t frac = 0;
        // The fraction (8 digits at most) always fits; a bad character there
        // outranks a too large integer part.
        if (!fracPart.empty() && DigitsToInt(fracPart, frac) != EntryOk)
            return EntryBadCharacter;
        if (!intPart.empty())
            if (const int32_t st = DigitsToInt(intPart, whole); st != EntryOk)
                return st;
        double scale = 1.0;
        for (size_t i = 0; i < fracPart.size(); ++i)
            scale *= 10.0;
        magnitude = static_cast<double>(whole) + static_cast<double>(frac) / scale;
    } else {
        return EntryTooManySeparators;
    }

    // "+ 0.0" turns a negative zero ('-0') into a plain zero.
    value = sign * magnitude + 0.0;
    return EntryOk;
}

template <typename Char>
int32_t Check(std::basic_string_view<Char> text, double& value)
{
    const int32_t status = Parse(text, value);
    if (status < 0 && MessageHook)
        MessageHook(EntryMessage(status));
    return status;
}

}  // namespace

int32_t ParseEntry(std::u16string_view text, double& value) { return Parse(text, value); }
int32_t ParseEntry(std::string_view text, double& value) { return Parse(text, value); }

TEntryMessage EntryMessage(int32_t status)
{
    switch (status) {
    case EntryTooManySeparators:
        return {"Trop de s\xC3\xA9parateurs.", "Erreur saisie"};
    case EntryBadCharacter:
        return {"Caract\xC3\xA8re non valide.", "Erreur saisie"};
    case EntryNoNumber:
        return {"Aucun nombre saisi.", "Erreur saisie"};
    case EntryTooLong:
        return {"Texte trop long.", "Erreur saisie"};
    case EntryTooLarge:
        return {"Nombre trop grand.", "Erreur saisie"};
    default:
        if (status < 0)
            return {"Caract\xC3\xA8re non valide.", "Erreur saisie"};
        return {};
    }
}

int32_t CheckEntryText(std::u16string_view text, double& value, TEntryMessage& message)
{
    const int32_t status = Parse(text, value);
    message = EntryMessage(status);
    return status;
}

int32_t ReadTypedNumber(std::u16string_view text, double& value, TEntryMessage& message)
{
    // Blanks are what a user types or pastes around a number without seeing them.
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

    int32_t status = EntryOk;
    value = 0.0;
    // What the parser lets through while a number is being typed is no number
    // once the entry is complete.
    const bool noDigit = text.empty() || (text.size() == 1 && (text[0] == u'+' || text[0] == u'-' ||
                                                               text[0] == u',' || text[0] == u'.'));
    if (noDigit)
        status = EntryNoNumber;
    else
        status = Parse(text, value);
    if (status == EntryTooLarge) {
        value = text[0] == u'-' ? -2147483647.0 : 2147483647.0;
        status = EntryOk;
    }
    message = EntryMessage(status);
    return status;
}

void SetEntryMessageHook(TEntryMessageHook hook) { MessageHook = std::move(hook); }

int32_t CheckEntry(std::u16string_view text, double& value) { return Check(text, value); }
int32_t CheckEntry(std::string_view text, double& value) { return Check(text, value); }
