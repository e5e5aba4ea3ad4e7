// vesk-cli dark: the instrument's dark measured and stored exactly as the
// window's "Dark" action does it; the light must already be blocked.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

#include "cli/CliInstrument.h"
#include "cli/MeasureCommands.h"
#include "files/DarkFile.h"
#include "global/Global.h"
#include "instrument/Dark.h"
#include "global/Folders.h"

namespace {

float MedianOf(const std::array<float, PixelCount>& a)
{
    std::vector<float> v(a.begin(), a.end());
    std::nth_element(v.begin(), v.begin() + PixelCount / 2, v.end());
    return v[PixelCount / 2];
}

}  // namespace

int DarkCommand(const std::vector<std::string>& args)
{
    int averaging = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--average" && i + 1 < args.size()) {
            const auto n = OptionCount(args[++i], 1, 20);
            if (!n)
                return CliFail(2, "--average takes a whole number of frames from 1 to 20, not \"" + args[i] + "\".");
            averaging = *n;
        } else {
            return CliFail(2, "dark: \"" + args[i] + "\" is not an option of this command.\n" + MeasureUsage);
        }
    }
    const std::string closed = OpenInstrumentAsTheProgramDoes();
    if (!closed.empty())
        return CliFail(1, closed);
    GlobalState.NbMoyAcq = averaging;
    // The instrument's dark of before, if any, is the level a new one is checked against.
    UseStoredDark();
    const TDarkTaken r = TakeDark(averaging, false);
    CloseInstrument();
    if (!r.Taken)
        return CliFail(1, r.Message);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d frames at %.1f and %.1f ms; offset %.2f counts, dark current %.4f counts/ms, noise %.2f "
                  "counts rms (medians over the pixels)",
                  r.Model.Frames, r.Model.FirstMs, r.Model.SecondMs, double(MedianOf(r.Model.Offset)),
                  double(MedianOf(r.Model.Current)), double(MedianOf(r.Model.Noise)));
    std::cout << "Dark of instrument " << r.Model.Serial << " stored in " << StoredDarkPathToWrite(r.Model.Serial)
              << ": " << line << ".\n";
    return 0;
}
