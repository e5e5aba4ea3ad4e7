/*
 * Prints the Beer-Lambert page: the graph first, then the calibration table with the concentration
 * read now.
 */
#include "app/beerlambert/BeerLambertPage.h"

#include "chart2d/Chart2D.h"
#include "files/qt/UImpression.h"

void TBeerLambertPage::PrintTo(QPrinter& printer, QPainter& painter) const
{
    uCFAGraph->Print(printer, painter);
    PrintCalibrationTable(*stgEtalonnage, printer, painter, ConcentrationNow());
}
