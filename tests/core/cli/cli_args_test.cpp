// The extension that decides what the command line does with a name: the
// last dot of the file's own name, whichever separator the folders use.
#include <gtest/gtest.h>

#include "cli/CliArgs.h"

TEST(CliExtension, IsTakenFromTheFilesOwnName)
{
    const struct {
        const char* name;
        const char* ext;
    } cases[] = {
        {"lamp.spd", ".spd"},
        {"LAMP.SPD", ".spd"},
        {"series.v2.Spt", ".spt"},
        {"lamp", ""},
        {"runs.v2/lamp", ""},
        {"C:\\runs.v2\\lamp", ""},
        {"C:\\runs.v2\\lamp.Spd", ".spd"},
        {"runs/.spd", ".spd"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionOf(c.name), c.ext) << c.name;
}
