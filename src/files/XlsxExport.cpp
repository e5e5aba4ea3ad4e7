#include "files/XlsxExport.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "global/AtomicFile.h"

namespace {

// Column width as the header asks: its length in characters, at least 20.
void SetHeaderCell(lxw_worksheet* ws, lxw_format* bold, int row, int column, const std::string& text)
{
    if (row <= 0 || column <= 0)
        return;
    size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1),
                         static_cast<double>(std::max<size_t>(chars, 20)), nullptr);
    worksheet_write_string(ws, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1), text.c_str(),
                           bold);
}

// The value of a 32-bit point as the user typed it (0.2, not 0.200000003).
double SingleValue(double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

constexpr double PixelsPerPoint = 96.0 / 72.0;

// The result of the curve on a sheet of its own: name and value, a value
// that reads whole as a number written as one (so a spreadsheet computes
// with k), any other as text.
void AddResultSheet(lxw_workbook* wb, lxw_format* bold, const TExportSeries& s)
{
    const char* name = s.Language == TExportLanguage::French ? "Ajustement" : "Fit";
    lxw_worksheet* ws = workbook_add_worksheet(wb, name);
    SetHeaderCell(ws, bold, 1, 1, "name");
    SetHeaderCell(ws, bold, 1, 2, "value");
    lxw_row_t row = 1;
    for (const auto& [field, text] : s.Results) {
        worksheet_write_string(ws, row, 0, field.c_str(), nullptr);
        double v = 0.0;
        const char* end = text.data() + text.size();
        const auto r = std::from_chars(text.data(), end, v);
        if (!text.empty() && r.ec == std::errc() && r.ptr == end)
            worksheet_write_number(ws, row, 1, v, nullptr);
        else
            worksheet_write_string(ws, row, 1, text.c_str(), nullptr);
        ++row;
    }
}

// What a chart draws: rows 1 .. n of two columns of one sheet, the axes titled.
struct TChartData {
    std::string Sheet;
    lxw_col_t XColumn = 0, YColumn = 1;
    int Rows = 0;
    std::string XTitle, YTitle, SeriesNameCell;
    double XFirst = 0, XLast = 0;  // the X axis spans them when first < last
};

// A scatter chart with lines and no markers beside the numbers: the
// Beer-Lambert points as the calibration curve, the exported curve, or a
// series' time section.
void AddChart(lxw_workbook* wb, lxw_worksheet* ws, const TChartData& d)
{
    const char* const sheetName = d.Sheet.c_str();
    lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_SCATTER_STRAIGHT);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    const auto last = static_cast<lxw_row_t>(d.Rows);
    chart_series_set_categories(series, sheetName, 1, d.XColumn, last, d.XColumn);
    chart_series_set_values(series, sheetName, 1, d.YColumn, last, d.YColumn);
    chart_series_set_name_range(series, sheetName, 0, d.YColumn);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    // The title is empty: no title text is shown.
    chart_title_off(chart);

    lxw_chart_font plain = {};
    plain.bold = LXW_EXPLICIT_FALSE;
    chart_axis_set_name(chart->x_axis, d.XTitle.c_str());
    chart_axis_set_name_font(chart->x_axis, &plain);
    if (d.XFirst < d.XLast) {
        chart_axis_set_min(chart->x_axis, d.XFirst);
        chart_axis_set_max(chart->x_axis, d.XLast);
    }
    // The Y axis takes its scale from the data.
    chart_axis_set_name(chart->y_axis, d.YTitle.c_str());
    chart_axis_set_name_font(chart->y_axis, &plain);

    lxw_chart_options opt = {};
    opt.x_offset = static_cast<int32_t>(XlsxChartLeft * PixelsPerPoint + 0.5);
    opt.y_offset = static_cast<int32_t>(XlsxChartTop * PixelsPerPoint + 0.5);
    opt.x_scale = XlsxChartWidth * PixelsPerPoint / 480.0;  // default chart: 480 x 288 pixels
    opt.y_scale = XlsxChartHeight * PixelsPerPoint / 288.0;
    worksheet_insert_chart_opt(ws, 0, 0, chart, &opt);
}

// One curve (or the Beer-Lambert points): X and Y columns and its chart.
void WriteCurve(lxw_workbook* wb, const TExportSeries& s)
{
    const std::string sheet = ExportSheetName(s.Language);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.c_str());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    SetHeaderCell(ws, bold, 1, 1, s.XName);
    SetHeaderCell(ws, bold, 1, 2, s.YName);
    lxw_row_t row = 1;
    for (size_t i : s.Written) {
        const double x = s.BeerLambert ? SingleValue(s.X[i]) : s.X[i];
        const double y = s.BeerLambert ? SingleValue(s.Y[i]) : s.Y[i];
        worksheet_write_number(ws, row, 0, x, nullptr);
        if (!IsMissingValue(y))  // a spectrum never measured is an empty cell
            worksheet_write_number(ws, row, 1, y, nullptr);
        ++row;
    }
    if (!s.Written.empty()) {
        // The X axis spans the points written, from the first to the last.
        TChartData d;
        d.Sheet = sheet;
        d.Rows = static_cast<int>(s.Written.size());
        d.XTitle = s.XName;
        d.YTitle = s.YName;
        const size_t firstPoint = s.Written.front(), lastPoint = s.Written.back();
        d.XFirst = s.BeerLambert ? SingleValue(s.X[firstPoint]) : s.X[firstPoint];
        d.XLast = s.BeerLambert ? SingleValue(s.X[lastPoint]) : s.X[lastPoint];
        AddChart(wb, ws, d);
    }
    if (!s.Results.empty())
        AddResultSheet(wb, bold, s);
}

// A series: one column per spectrum beside the wavelengths on the first sheet;
// the time section (time and value of one point) on the second, with its chart.
void WriteSeries(lxw_workbook* wb, const TExportSeries& s)
{
    const bool french = s.Language == TExportLanguage::French;
    const std::string sheet = ExportSheetName(s.Language);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.c_str());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    std::vector<const std::vector<double>*> columns{&s.Y};
    for (const TExportColumn& c : s.MoreColumns)
        columns.push_back(&c.Y);
    SetHeaderCell(ws, bold, 1, 1, s.XName);
    SetHeaderCell(ws, bold, 1, 2, s.YColumnName.empty() ? s.YName : s.YColumnName);
    for (size_t k = 0; k < s.MoreColumns.size(); ++k)
        SetHeaderCell(ws, bold, 1, static_cast<int>(k) + 3, s.MoreColumns[k].Name);
    // Row after row: the library keeps only the current row in memory.
    lxw_row_t row = 1;
    for (size_t i : s.Written) {
        worksheet_write_number(ws, row, 0, s.X[i], nullptr);
        for (size_t k = 0; k < columns.size(); ++k) {
            const std::vector<double>& y = *columns[k];
            if (i < y.size() && !IsMissingValue(y[i]))  // a spectrum never measured is an empty cell
                worksheet_write_number(ws, row, static_cast<lxw_col_t>(k + 1), y[i], nullptr);
        }
        ++row;
    }

    const size_t point = s.SectionPoint.value_or(LargestChangePoint(s));
    const std::string sectionSheet = french ? "Section temporelle" : "Time section";
    lxw_worksheet* section = workbook_add_worksheet(wb, sectionSheet.c_str());
    const std::string timeName = french ? "Temps" : "Time";
    const std::string at = point < s.X.size() ? FixedText(s.X[point], 1) + " nm" : std::string();
    SetHeaderCell(section, bold, 1, 1, timeName);
    SetHeaderCell(section, bold, 1, 2, s.YName + (french ? " à " : " at ") + at);
    const size_t n = std::min(columns.size(), s.Times.size());
    for (size_t k = 0; k < n; ++k) {
        const auto r = static_cast<lxw_row_t>(k + 1);
        worksheet_write_number(section, r, 0, s.Times[k], nullptr);
        const std::vector<double>& y = *columns[k];
        if (point < y.size() && !IsMissingValue(y[point]))
            worksheet_write_number(section, r, 1, y[point], nullptr);
    }
    if (n == 0)
        return;
    TChartData d;
    d.Sheet = sectionSheet;
    d.Rows = static_cast<int>(n);
    d.XTitle = timeName + " (s)";
    d.YTitle = s.YName;
    d.XFirst = s.Times.front();
    d.XLast = s.Times[n - 1];
    AddChart(wb, section, d);
}

}  // namespace

TFileResult WriteXlsx(const TExportSeries& s, const std::string& name)
{
    // The library writes the workbook by name: it fills a temporary file of
    // the one writer beside the target, which then takes the target's place
    // whole (a crash leaves a leftover that later saves sweep). Its own
    // scratch files are unlinked as soon as they are made.
    std::string temp;
    const TAtomicWrite made = CreateTempFileFor(name, temp);
    if (!made.Ok)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + made.Why +
                                  " The previous file, if any, is unchanged.");
    struct TDiscard {
        std::string Name;
        bool Keep = false;
        ~TDiscard()
        {
            if (!Keep)
                DiscardTempFile(Name);
        }
    } discard{temp};

    // A series is written row after row with only the current row in memory:
    // hundreds of thousands of cells.
    const bool series = !s.Times.empty();
    lxw_workbook_options options = {};
    options.constant_memory = series ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(temp.c_str(), &options);
    if (!wb)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: the workbook cannot be made.");
    if (series)
        WriteSeries(wb, s);
    else
        WriteCurve(wb, s);
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + lxw_strerror(err) +
                                  ". The previous file, if any, is unchanged.");

    discard.Keep = true;  // the replacement removes it either way
    const TAtomicWrite put = ReplaceWithTempFile(temp, name);
    if (!put.Ok)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + put.Why +
                                  " The previous file, if any, is unchanged.");
    return TFileResult::Ok();
}
