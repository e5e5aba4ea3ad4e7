// Printing of the Beer-Lambert standards table on the current print job.
#pragma once

class QPainter;
class QPrinter;
class QTableWidget;

// Columns 1 and 2 of every data row of grid (concentration, absorbance;
// column 0, the standard's number, is not printed) and the concentration
// measured now, right of the graph already drawn on the page. Further pages
// are started on printer when the rows need them.
void PrintCalibrationTable(const QTableWidget& grid, QPrinter& printer, QPainter& painter, double concentration);
