/*
 * Turns the text of a scene file into a TSimScene, one "key = value" line at a time. ParseScene
 * splits the text on newlines and hands each line to ApplySceneLine, which strips comments and
 * blanks, normalises the key and dispatches on it. Number, Integer and Flag validate a value, and
 * Store writes it only when it is valid. A line that fails leaves the scene unchanged and can be
 * collected in the ignored list, so one bad line never stops the rest of the file. Keys not given
 * keep TSimScene's defaults, and a later line with the same key overrides an earlier one.
 */
#include "model/SimScene.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace TorvaneSim {

namespace {

std::string_view Trim(std::string_view s)
{
    // Includes carriage returns, so files with CRLF line endings parse like LF ones.
    const char* blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    // An all-blank line gives an empty view, which ApplySceneLine treats as nothing to do.
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Lower case, with blanks and hyphens as underscores: "Trigger Period" and
// "trigger-period" both name trigger_period.
std::string NormaliseWord(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Only ASCII letters are lowered; other bytes pass through unchanged.
        if (c == ' ' || c == '\t' || c == '-')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

std::optional<double> Number(std::string_view s, double min, double max)
{
    // std::from_chars rejects a leading plus sign, so it is removed here; a minus stays and is
    // checked against min.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Rejects trailing text such as "10ms", NaN and infinities, and values outside [min, max]
    // inclusive. Out-of-range values are refused, never clamped.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<int64_t> Integer(std::string_view s, int64_t min, int64_t max)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Same rules for whole numbers; a value too large for int64_t fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<bool> Flag(const std::string& s)
{
    // Compared against the normalised word, so "Yes" and "ON" count too; any other word is no
    // flag.
    if (s == "1" || s == "yes" || s == "on" || s == "true")
        return true;
    if (s == "0" || s == "no" || s == "off" || s == "false")
        return false;
    return std::nullopt;
}

template <typename T, typename V>
bool Store(T& field, const std::optional<V>& value)
{
    // An invalid value leaves the field as it was and reports the line as not applied.
    if (!value)
        return false;
    // Store does no checking of its own; the range given to Number or Integer is what bounds the
    // converted value.
    field = static_cast<T>(*value);
    return true;
}

// "integration, led" or "none": the setting calls that fail.
bool StoreFaultSettings(TSimScene& scene, const std::string& value)
{
    bool integration = false, trigger = false, led = false;
    size_t pos = 0;
    // Using "<=" gives one more pass after the last separator, so the final word is read. Empty
    // words are skipped: "integration,_led" yields "integration", "" and "led".
    while (pos <= value.size()) {
        size_t end = value.find_first_of(",_", pos);  // blanks became '_'
        if (end == std::string::npos)
            end = value.size();
        const std::string word = value.substr(pos, end - pos);
        if (word == "integration")
            integration = true;
        else if (word == "trigger")
            trigger = true;
        else if (word == "led" || word == "lamp")
            led = true;
        else if (!word.empty() && word != "none")
            return false;
        pos = end + 1;
    }
    // All three flags are replaced together, so "none" alone clears every setting fault.
    scene.FaultIntegration = integration;
    scene.FaultTrigger = trigger;
    scene.FaultLed = led;
    return true;
}

}  // namespace

bool ApplySceneLine(TSimScene& scene, std::string_view line)
{
    // A comment may also follow a value.
    const size_t comment = line.find_first_of("#;");
    if (comment != std::string_view::npos)
        line = line.substr(0, comment);
    line = Trim(line);
    if (line.empty())
        return true;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    // Trimmed and normalised, so "Trigger Period = 2" and "trigger-period=2" both reach
    // trigger_period.
    const std::string key = NormaliseWord(Trim(line.substr(0, eq)));
    const std::string_view raw = Trim(line.substr(eq + 1));
    // Numbers are parsed from raw rather than word, because normalising would turn the minus in an
    // exponent such as 1e-3 into an underscore. The word form serves names and flags.
    const std::string word = NormaliseWord(raw);
    // A key with no value is always a failed line.
    if (raw.empty())
        return false;

    if (key == "serial")
        return Store(scene.Serial, Integer(raw, 0, std::numeric_limits<int32_t>::max()));
    if (key == "connected")
        return Store(scene.Connected, Flag(word));
    if (key == "source") {
        const std::optional<TSimSource> s = SourceFromName(word);
        return Store(scene.Source, s);
    }
    if (key == "temperature")
        return Store(scene.Temperature, Number(raw, 500.0, 50000.0));
    if (key == "laser")
        return Store(scene.LaserWaveLength, Number(raw, 150.0, 1200.0));
    if (key == "intensity")
        return Store(scene.Intensity, Number(raw, 0.0, 1.0e6));
    if (key == "lamp")
        return Store(scene.LampIntensity, Number(raw, 0.0, 1.0e6));
    if (key == "sample") {
        // Matched after normalisation, so "Dye" and "DYE" work.
        if (word == "empty")
            scene.Sample = TSimSample::Empty;
        else if (word == "blank")
            scene.Sample = TSimSample::Blank;
        else if (word == "dye")
            scene.Sample = TSimSample::Dye;
        else
            return false;
        return true;
    }
    if (key == "dye") {
        for (TDye d : AllDyes)
            if (DyeName(d) == word) {
                scene.Dye = d;
                return true;
            }
        return false;
    }
    if (key == "product") {
        // "none" clears HasProduct; a dye name sets both HasProduct and Product.
        if (word == "none") {
            scene.HasProduct = false;
            return true;
        }
        for (TDye d : AllDyes)
            if (DyeName(d) == word) {
                scene.HasProduct = true;
                scene.Product = d;
                return true;
            }
        return false;
    }
    if (key == "concentration")
        return Store(scene.Concentration, Number(raw, 0.0, 1.0));
    if (key == "path")
        return Store(scene.PathLength, Number(raw, 0.0, 100.0));
    if (key == "rate")
        return Store(scene.Rate, Number(raw, 0.0, 1.0e3));
    if (key == "noise")
        return Store(scene.Noise, Number(raw, 0.0, 100.0));
    if (key == "dark")
        return Store(scene.DarkOffset, Number(raw, 0.0, 4095.0));
    if (key == "seed")
        return Store(scene.Seed, Integer(raw, 0, std::numeric_limits<int64_t>::max()));
    if (key == "realtime" || key == "real_time")
        return Store(scene.RealTime, Flag(word));
    // The lower bound above zero keeps the trigger period positive.
    if (key == "trigger_period")
        return Store(scene.TriggerPeriod, Number(raw, 0.001, 60.0));
    if (key == "fault_open")
        return Store(scene.FaultOpen, Integer(raw, 0, 1000000));
    if (key == "fault_garbage")
        return Store(scene.FaultGarbage, Number(raw, 0.0, 1.0));
    // Given the normalised word, in which blanks have become underscores; StoreFaultSettings
    // splits on those as well as on commas.
    if (key == "fault_setting")
        return StoreFaultSettings(scene, word);
    // Unknown keys count as failed lines.
    return false;
}

TSimScene ParseScene(std::string_view text, std::vector<std::string>* ignored)
{
    TSimScene scene;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // With ignored null, failed lines are dropped silently; otherwise the trimmed line,
        // comment included, is kept.
        if (!ApplySceneLine(scene, line) && ignored)
            ignored->emplace_back(Trim(line));
        // A trailing newline leaves pos at the end of the text, so no empty extra line is
        // processed.
        pos = end + 1;
    }
    return scene;
}

}  // namespace TorvaneSim
