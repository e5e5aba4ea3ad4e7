/*
 * Prints the calibration standards table beside a graph already drawn on the page. The grid's
 * header row and data cells are collected, CalibrationTableLayout places every text and vertical
 * rule in centimetres on numbered pages, and the loop below converts those positions to printer
 * dots, drawing each page's rules just before moving to the next page.
 */
#include "files/qt/UImpression.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>

#include "files/CalibrationTableLayout.h"

namespace {

// A cell with no item reads as an empty string, so sparse grids still give full rows.
std::string Cell(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().toStdString() : std::string();
}

int ToDots(double dpi, double cm)
{
    return int(std::nearbyint(dpi * cm / 2.54));
}

}  // namespace

void PrintCalibrationTable(const QTableWidget& grid, QPrinter& printer, QPainter& painter, double concentration)
{
    std::vector<std::array<std::string, 2>> rows;
    for (int k = 1; k < grid.rowCount(); ++k)
        rows.push_back({Cell(grid, k, 1), Cell(grid, k, 2)});
    // The paint rectangle is asked for in millimetres and divided by 10 below, because the layout
    // works in centimetres.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const TTableLayout t =
        CalibrationTableLayout({Cell(grid, 0, 1), Cell(grid, 0, 2)}, rows, concentration,
                               printer.pageLayout().orientation() == QPageLayout::Landscape, area.width() / 10.0,
                               area.height() / 10.0);

    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    QFont normal("Arial", 11);
    QFont bold = normal;
    bold.setBold(true);
    painter.save();
    // Width 0 is Qt's cosmetic pen: one device pixel wide at any resolution.
    painter.setPen(QPen(Qt::black, 0));
    int page = 0;
    size_t r = 0;
    // Both Texts and Rules are walked in ascending page order; a text on a later page first
    // flushes the current page's rules.
    for (const TTableText& text : t.Texts) {
        while (text.Page > page) {
            // Lines of the page before it closes.
            for (; r < t.Rules.size() && t.Rules[r].Page == page; ++r)
                painter.drawLine(ToDots(dpiX, t.Rules[r].X), ToDots(dpiY, t.Rules[r].Y1), ToDots(dpiX, t.Rules[r].X),
                                 ToDots(dpiY, t.Rules[r].Y2));
            printer.newPage();
            ++page;
        }
        painter.setFont(text.Bold ? bold : normal);
        const QString s = QString::fromStdString(text.Text);
        // Right-aligned texts sit in a box 3 cm wide that ends at RightEdge; the others get a 10
        // cm box from X.
        if (text.RightEdge > 0) {
            const int right = ToDots(dpiX, text.RightEdge);
            painter.drawText(QRect(right - ToDots(dpiX, 3.0), ToDots(dpiY, text.Y), ToDots(dpiX, 3.0), ToDots(dpiY, 1.0)),
                             Qt::AlignRight | Qt::AlignTop, s);
        } else {
            painter.drawText(QRect(ToDots(dpiX, text.X), ToDots(dpiY, text.Y), ToDots(dpiX, 10.0), ToDots(dpiY, 1.0)),
                             Qt::AlignLeft | Qt::AlignTop, s);
        }
    }
    // Rules left over after the last text belong to the last page reached and are drawn there.
    for (; r < t.Rules.size(); ++r)
        painter.drawLine(ToDots(dpiX, t.Rules[r].X), ToDots(dpiY, t.Rules[r].Y1), ToDots(dpiX, t.Rules[r].X),
                         ToDots(dpiY, t.Rules[r].Y2));
    painter.restore();
}
