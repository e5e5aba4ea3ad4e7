// The Excel export of a build without libxlsxwriter (the Windows cross build):
// the same call, refused with the reason and the formats that do work.
#include "files/XlsxExport.h"

TFileResult WriteXlsx(const TExportSeries&, const std::string& name)
{
    return TFileResult::Error("\"" + name +
                              "\" was not written: this build of VESK HR cannot write Excel workbooks. Export to CSV "
                              "(.csv) or text (.txt), which Excel opens, instead.");
}
