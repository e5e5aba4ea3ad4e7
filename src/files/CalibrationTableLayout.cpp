/*
 * Lays out a calibration table for printing as positioned texts and vertical rules: a
 * concentration line, then numbered rows in groups, each group headed by the two column titles.
 * Groups fill from left to right, from q on the first page and from 1 on later pages. A page takes
 * at most four groups, and only while they fit the width; the next group then wraps to a new page,
 * and Pages counts the pages used.
 */
#include "files/CalibrationTableLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "processing/Readouts.h"

std::string ConcentrationLine(double c)
{
    return "C = " + ConcentrationText(c) + " mol/L";
}

TTableLayout CalibrationTableLayout(const std::array<std::string, 2>& header,
                                    const std::vector<std::array<std::string, 2>>& rows, double concentration,
                                    bool landscape, double width, double height)
{
    TTableLayout t;
    // The blank lane right of the printed graph.
    const double q = landscape ? 23.6 : 14.6;
    const double firstTop = 3.0;
    t.Texts.push_back({0, q - 1.0, 1.0, ConcentrationLine(concentration), false});

    // Rows that fit the page height: the Part's 50, fewer on a short page.
    const int rowsPerGroup =
        std::clamp(int(std::floor((height - firstTop - TableRowHeight) / TableRowStep + 1e-9)), 1, 50);
    // Groups start at q on the first page; the following pages hold no graph.
    auto groupX = [&](int page, int g) {
        const double origin = page == 0 ? q : 1.0;
        return origin + g * TableGroupStep;
    };
    auto groupFits = [&](int page, int g) {
        // The first group of a page is always placed, even when too wide, so a narrow page still
        // holds rows.
        return g == 0 || (g < 4 && groupX(page, g) + TableGroupWidth <= width);
    };

    int page = 0, g = 0, r = 1;
    for (size_t k = 0; k < rows.size(); ++k) {
        const double x = groupX(page, g);
        if (r == 1) {
            t.Texts.push_back({page, x, firstTop, header[0], true});
            t.Texts.push_back({page, x + 2.5, firstTop, header[1], true});
            // Groups after the first get a rule 1.5 to their left, tall enough for the rows still
            // to come from k, up to rowsPerGroup.
            if (g > 0) {
                const int inGroup = std::min<int>(rowsPerGroup, int(rows.size() - k));
                t.Rules.push_back({page, x - 1.5, firstTop + 0.5, firstTop + TableRowStep * inGroup + TableRowHeight});
            }
        }
        const double y = firstTop + TableRowStep * r;
        char number[16];
        // "%2d:" pads numbers below 10 to two characters.
        std::snprintf(number, sizeof number, "%2d:", int(k + 1));
        t.Texts.push_back({page, x, y, rows[k][0], false});
        t.Texts.push_back({page, x + 2.5, y, rows[k][1], false});
        t.Texts.push_back({page, x - 0.8, y, number, false, x - 0.1});
        if (++r > rowsPerGroup) {
            r = 1;
            if (!groupFits(page, ++g)) {
                g = 0;
                // No new page is opened after the last row, so a table that exactly fills a page
                // does not count an empty one.
                if (k + 1 < rows.size())
                    ++page;
            }
        }
    }
    t.Pages = page + 1;
    return t;
}
