#include "processing/Saisie.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

TEntryMessageHook MessageHook;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsSeparator(char32_t c) { return c == U',' || c == U'.'; }

// Decimal digits as a signed 32-bit integer; false for a non-digit or a value
// beyond 2147483647.
template <typename Char>
bool DigitsToInt(std::basic_string_view<Char> s, int64_t& out)
{
    int64_t v = 0;
    for (Char ch : s) {
        const char32_t c = static_cast<std::make_unsigned_t<Char>>(ch);
        if (!IsDigit(c))
            return false;
        v = v * 10 + (c - U'0');
        if (v > 2147483647)
            return false;
    }
    out = v;
    return true;
}

template <typename Char>
int32_t Parse(std::basic_string_view<Char> text, double& value)
{
    using View = std::basic_string_view<Char>;
    auto code = [](Char ch) { return static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(ch)); };

    value = 0.0;
    // The working copy holds 255 characters; anything longer is refused.
    if (text.size() > static_cast<size_t>(EntryMaxLength))
        return EntryBadCharacter;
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
        if (!DigitsToInt(rest, whole))
            return EntryBadCharacter;
        magnitude = static_cast<double>(whole);
    } else if (separators == 1) {
        View intPart = rest.substr(0, sepPos);
        View fracPart = rest.substr(sepPos + 1);
        if (fracPart.size() > static_cast<size_t>(EntryMaxFractionDigits))
            fracPart = fracPart.substr(0, EntryMaxFractionDigits);
        int64_t whole = 0;
        int64_t frac = 0;
        if (!intPart.empty() && !DigitsToInt(intPart, whole))
            return EntryBadCharacter;
        if (!fracPart.empty() && !DigitsToInt(fracPart, frac))
            return EntryBadCharacter;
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

void SetEntryMessageHook(TEntryMessageHook hook) { MessageHook = std::move(hook); }

int32_t CheckEntry(std::u16string_view text, double& value) { return Check(text, value); }
int32_t CheckEntry(std::string_view text, double& value) { return Check(text, value); }
