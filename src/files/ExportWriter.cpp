/*
 * Turns a series into the bytes of the chosen text format and writes them as one file image. The
 * IRC writer alone can refuse, and its reason becomes the error, while image and workbook writers
 * are rejected here.
 */
#include "files/ExportWriter.h"

#include <cstdint>
#include <vector>

#include "files/FileImage.h"
#include "files/JcampExport.h"

TFileResult WriteExport(TExportWriter writer, const TExportSeries& s, const std::string& name)
{
    std::string bytes;
    switch (writer) {
    case TExportWriter::Text: bytes = TextFileBytes(s); break;
    case TExportWriter::Regressi: bytes = RegressiBytes(s); break;
    case TExportWriter::Synchronie: bytes = SynchronieBytes(s); break;
    case TExportWriter::Csv: bytes = CsvBytes(s); break;
    case TExportWriter::Jcamp: bytes = JcampBytes(s); break;
    case TExportWriter::Irc: {
        std::string why;
        if (!IrcBytes(s, bytes, why))
            return TFileResult::Error(why);
        break;
    }
    default: return TFileResult::Error("This export is not a text format.");
    }
    return WriteFileImage(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
