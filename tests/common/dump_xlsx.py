#!/usr/bin/env python3
"""Prints what an .xlsx holds, as read by openpyxl (an independent reader):
sheet names, then for each sheet (the second and later ones headed by their
name) per row the cell values, the bold flags of row 1, the column widths, and
the charts with their axis titles and scales."""
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(77)  # the reader is not installed

wb = openpyxl.load_workbook(sys.argv[1])
print("sheets:", "|".join(wb.sheetnames))


def title_text(t):
    if t is None or t.tx is None or t.tx.rich is None:
        return None
    return "".join(r.t for p in t.tx.rich.p for r in (p.r or []))


def ref_text(r):
    return None if r is None or r.numRef is None else r.numRef.f


for n, ws in enumerate(wb.worksheets):
    if n > 0:
        print("sheet:", ws.title)
    for row in ws.iter_rows(values_only=True):
        print("row:", "|".join(repr(v) for v in row))
    print("bold:", ws["A1"].font.b, ws["B1"].font.b)
    # Stored widths carry the cell padding (20 characters are stored as 20.71).
    print("widths:", int(ws.column_dimensions["A"].width), int(ws.column_dimensions["B"].width))
    for ch in ws._charts:
        print("chart:", type(ch).__name__, "anchor col", ch.anchor._from.col, "row", ch.anchor._from.row)
        print("series:", len(ch.series))
        if n > 0:
            for s in ch.series:
                print("data:", ref_text(s.xVal), ref_text(s.yVal))
        print("x:", title_text(ch.x_axis.title), ch.x_axis.scaling.min, ch.x_axis.scaling.max)
        print("y:", title_text(ch.y_axis.title), ch.y_axis.scaling.min, ch.y_axis.scaling.max)
