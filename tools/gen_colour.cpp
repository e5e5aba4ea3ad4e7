// Writes the colour data files of the system folder from the CIE 1931 table in
// the repository's data folder:
//   spectre.bmp        wavelength-to-colour strip read by both graphs
//                      (column i = 300 + i * 601 / 3238 nm, every row the same)
//   1nm.txt            colour-matching table, one line per nm from 360 to 830 nm
//   SpectrumLocus.bmp  300 x 300 chromaticity diagram; (x, y) sits at pixel
//                      (50 + 300 x, 270 - 300 y)
// Usage: gen_colour <system folder> <data folder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRgb {
    uint8_t R = 255, G = 255, B = 255;
};

struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<TRgb> Pixels;  // row 0 is the top row as displayed

    TImage(int w, int h, TRgb fill) : Width(w), Height(h), Pixels(size_t(w) * size_t(h), fill) {}
    void Set(int x, int y, TRgb c)
    {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            Pixels[size_t(y) * size_t(Width) + size_t(x)] = c;
    }
    TRgb Get(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Windows bitmap, 24 bits per pixel, rows stored bottom-up and padded to 4 bytes.
bool WriteBmp24(const std::string& path, const TImage& img)
{
    // Each BMP row is padded to a multiple of 4 bytes: a 3238-pixel row needs 9714 bytes and is
    // stored in 9716, while a 300-pixel row (900 bytes) needs no padding.
    const uint32_t rowSize = (uint32_t(img.Width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * uint32_t(img.Height);
    std::string out;
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, so pixel data starts
    // right after them, as the offset written below states.
    out.reserve(54 + imageSize);
    out += "BM";
    PutLE(out, 54 + imageSize, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, uint32_t(img.Width), 4);
    PutLE(out, uint32_t(img.Height), 4);  // positive height: bottom-up rows
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);  // no compression
    PutLE(out, imageSize, 4);
    PutLE(out, 2835, 4);  // 72 dpi
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    // Image row 0 is the top row, so the rows are written last to first to match the bottom-up
    // order that the positive height declares.
    for (int y = img.Height - 1; y >= 0; --y) {
        uint32_t written = 0;
        for (int x = 0; x < img.Width; ++x) {
            const TRgb c = img.Get(x, y);
            // BMP stores each pixel as blue, green, red.
            out.push_back(char(c.B));
            out.push_back(char(c.G));
            out.push_back(char(c.R));
            written += 3;
        }
        for (; written < rowSize; ++written)
            out.push_back('\0');
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), std::streamsize(out.size()));
    // A file that could not be opened also fails the write, so either failure returns false.
    return bool(f);
}

// "4.39358E-06" -> "0.00000439358": the same digits, without exponent.
std::string ToPlainDecimal(const std::string& text)
{
    const size_t e = text.find_first_of("eE");
    if (e == std::string::npos)
        return text;
    // Only the mantissa before the 'e' is rebuilt; std::stoi reads the exponent with its sign, for
    // example "-06" gives -6.
    const int exponent = std::stoi(text.substr(e + 1));
    bool negative = false;
    std::string digits;
    int pointPos = -1;
    // Collects the mantissa digits without sign or point; pointPos counts the digits that came
    // before the point.
    for (size_t i = 0; i < e; ++i) {
        const char c = text[i];
        if (c == '-')
            negative = true;
        else if (c == '.')
            pointPos = int(digits.size());
        else if (c != '+')
            digits.push_back(c);
    }
    if (pointPos < 0)
        pointPos = int(digits.size());
    // For "4.39358E-06" the digits are "439358", and the point moves from 1 to 1 - 6 = -5.
    pointPos += exponent;
    const int count = int(digits.size());
    std::string out;
    if (negative)
        out.push_back('-');
    if (pointPos <= 0) {
        out.push_back('0');
    } else {
        bool leading = true;
        // Integer digits past the mantissa become zeros, and leading zeros are dropped except the
        // last one: "1.5E+02" gives digits "15" and pointPos 3, hence "150" with no fraction.
        for (int i = 0; i < pointPos; ++i) {
            const char c = i < count ? digits[size_t(i)] : '0';
            if (leading && c == '0' && i < pointPos - 1)
                continue;
            leading = false;
            out.push_back(c);
        }
    }
    // With pointPos -5 this writes "." and five zeros, then all six digits, giving
    // "0.00000439358"; the fraction's trailing zeros are kept as written.
    if (pointPos < count) {
        out.push_back('.');
        for (int i = pointPos; i < 0; ++i)
            out.push_back('0');
        for (int i = std::max(pointPos, 0); i < count; ++i)
            out.push_back(digits[size_t(i)]);
    }
    return out;
}

struct TCmfRow {
    // Keeps each field's original spelling so that 1nm.txt repeats the table's digits, while the
    // doubles serve the drawing code.
    std::array<std::string, 4> Text;  // as written in the reference table
    double Lambda = 0, X = 0, Y = 0, Z = 0;
};

// The whole string must be consumed, so "12abc" or an empty field is rejected; Trim removes the
// surrounding blanks beforehand.
bool ParseDouble(const std::string& s, double& v)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

std::string Trim(const std::string& s)
{
    // A line of blanks only becomes an empty string.
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool ReadCmf(const std::string& path, std::vector<TCmfRow>& rows, std::string& error)
{
    std::ifstream f(path);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    // The first line is always skipped as the header, and blank lines are skipped; only the first
    // four comma-separated fields are read, and any further ones are ignored.
    while (std::getline(f, line)) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || lineNo == 1)
            continue;  // header
        TCmfRow row;
        std::stringstream ss(line);
        for (int k = 0; k < 4; ++k) {
            if (!std::getline(ss, row.Text[size_t(k)], ',')) {
                error = path + ": line " + std::to_string(lineNo) + " has fewer than four fields";
                return false;
            }
            row.Text[size_t(k)] = Trim(row.Text[size_t(k)]);
        }
        double* dest[4] = {&row.Lambda, &row.X, &row.Y, &row.Z};
        for (int k = 0; k < 4; ++k)
            if (!ParseDouble(row.Text[size_t(k)], *dest[k])) {
                error = path + ": line " + std::to_string(lineNo) + " holds a bad number";
                return false;
            }
        // Each row's wavelength must equal 360 plus the number of rows kept so far, so the fifth
        // data row must read 364. The exact comparison works because whole numbers are represented
        // exactly.
        if (row.Lambda != 360.0 + double(rows.size())) {
            error = path + ": line " + std::to_string(lineNo) + " breaks the 1 nm steps from 360 nm";
            return false;
        }
        rows.push_back(row);
    }
    // 471 rows is 360 to 830 nm inclusive; CmfAt relies on this count.
    if (rows.size() != 471) {
        error = path + ": expected 471 rows from 360 to 830 nm, found " + std::to_string(rows.size());
        return false;
    }
    return true;
}

// ---- colour helpers ---------------------------------------------------------

struct TLinear {
    double R, G, B;
};

// CIE XYZ to linear sRGB (D65 white).
TLinear XyzToLinear(double X, double Y, double Z)
{
    return {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
            0.0557 * X - 0.2040 * Y + 1.0570 * Z};
}

// Clamps to 0..1, applies the sRGB transfer curve and rounds; for example 0.5 gives 0.7354 x 255,
// which rounds to 188.
uint8_t Encode(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return uint8_t(std::lround(s * 255.0));
}

// Out-of-gamut colours lose their negative primaries and are scaled so that the
// strongest primary is full; brightness multiplies that.
TRgb DisplayColour(double X, double Y, double Z, double brightness)
{
    TLinear c = XyzToLinear(X, Y, Z);
    c.R = std::max(c.R, 0.0);
    c.G = std::max(c.G, 0.0);
    c.B = std::max(c.B, 0.0);
    const double m = std::max({c.R, c.G, c.B});
    // A colour with no positive primary left cannot be scaled and is drawn black.
    if (m <= 0)
        return {0, 0, 0};
    return {Encode(c.R / m * brightness), Encode(c.G / m * brightness), Encode(c.B / m * brightness)};
}

// Interpolates linearly between the 1 nm rows. At 500.25 nm, pos is 140.25, so the result lies a
// quarter of the way from row 140 (500 nm) to row 141. Limiting k to 469 keeps k + 1 inside the
// 471 rows: at 830 nm, k is 469 and f is 1, which gives row 470 exactly.
void CmfAt(const std::vector<TCmfRow>& cmf, double lambda, double& X, double& Y, double& Z)
{
    const double pos = std::clamp(lambda - 360.0, 0.0, 470.0);
    const size_t k = std::min<size_t>(size_t(pos), 469);
    const double f = pos - double(k);
    X = cmf[k].X + (cmf[k + 1].X - cmf[k].X) * f;
    Y = cmf[k].Y + (cmf[k + 1].Y - cmf[k].Y) * f;
    Z = cmf[k].Z + (cmf[k + 1].Z - cmf[k].Z) * f;
}

// The colour of a monochromatic light as shown on screen: black outside
// 380 ... 780 nm, fading towards both ends where the eye is weak.
TRgb SpectralColour(const std::vector<TCmfRow>& cmf, double lambda)
{
    if (lambda < 380.0 || lambda > 780.0)
        return {0, 0, 0};
    // The fade rises linearly from 0.3 at 380 nm to 1 at 440 nm (410 nm gives 0.65) and falls from
    // 1 at 650 nm to 0.25 at 780 nm.
    double fade = 1.0;
    if (lambda < 440.0)
        fade = 0.3 + 0.7 * (lambda - 380.0) / 60.0;
    else if (lambda > 650.0)
        fade = 0.25 + 0.75 * (780.0 - lambda) / 130.0;
    double X, Y, Z;
    CmfAt(cmf, lambda, X, Y, Z);
    return DisplayColour(X, Y, Z, fade);
}

bool WriteSpectre(const std::string& path, const std::vector<TCmfRow>& cmf)
{
    // Column i shows 300 + i x 601 / 3238 nm, so the last column is about 900.8 nm; every column
    // outside 380 ... 780 nm stays black.
    constexpr int Entries = 3238;
    TImage img(Entries, 40, {0, 0, 0});
    for (int i = 0; i < Entries; ++i) {
        const TRgb c = SpectralColour(cmf, 300.0 + double(i) * 601.0 / 3238.0);
        for (int y = 0; y < img.Height; ++y)
            img.Set(i, y, c);
    }
    return WriteBmp24(path, img);
}

// Binary mode keeps the "\r\n" endings as written; one line per row from 360 to 830 nm, with four
// space-separated numbers in plain decimals.
bool WriteColourMatchText(const std::string& path, const std::vector<TCmfRow>& cmf)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    for (const TCmfRow& r : cmf)
        f << ToPlainDecimal(r.Text[0]) << ' ' << ToPlainDecimal(r.Text[1]) << ' '
          << ToPlainDecimal(r.Text[2]) << ' ' << ToPlainDecimal(r.Text[3]) << "\r\n";
    return bool(f);
}

// ---- chromaticity diagram ---------------------------------------------------

constexpr int Side = 300;
// Each chromaticity unit is 300 pixels, so x = 0.1 lands on pixel column 80 and y = 0.9 on row 0;
// x beyond about 0.83 falls off the right edge.
constexpr int OriginX = 50;   // x = 0
constexpr int OriginY = 270;  // y = 0
constexpr double Unit = 300.0;

double PixX(double x) { return OriginX + Unit * x; }
double PixY(double y) { return OriginY - Unit * y; }

// Integer line drawing for every direction that sets both end points; pixels off the image are
// dropped by Set.
void Line(TImage& img, int x0, int y0, int x1, int y1, TRgb c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// 3 x 5 pixel digits for the tick labels.
const std::array<const char*, 11> Glyphs = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111",
    "101101111001001", "111100111001111", "111100111101111", "111001001001001",
    "111101111101111", "111101111001111", "000000000000010"};  // '.' last

// Each glyph is 3 pixels wide with a 1-pixel gap, and the last gap is not counted: "0.5" is 11
// pixels wide.
int TextWidth(const std::string& s) { return int(s.size()) * 4 - 1; }

void Text(TImage& img, int x, int y, const std::string& s, TRgb c)
{
    for (char ch : s) {
        // Characters other than digits and '.' draw nothing but still advance 4 pixels; (x, y) is
        // the top-left corner of the first glyph.
        const char* g = ch == '.' ? Glyphs[10] : (ch >= '0' && ch <= '9' ? Glyphs[size_t(ch - '0')] : nullptr);
        if (g)
            for (int r = 0; r < 5; ++r)
                for (int k = 0; k < 3; ++k)
                    if (g[r * 3 + k] == '1')
                        img.Set(x + k, y + r, c);
        x += 4;
    }
}

// Even-odd test along a ray to the right. Starting j at the last vertex closes the polygon, and
// the division only happens when the edge straddles py, so yj - yi is never zero there.
bool Inside(const std::vector<std::array<double, 2>>& poly, double px, double py)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i][0], yi = poly[i][1], xj = poly[j][0], yj = poly[j][1];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

void Chromaticity(double X, double Y, double Z, double& x, double& y)
{
    const double s = X + Y + Z;
    x = X / s;
    y = Y / s;
}

bool WriteSpectrumLocus(const std::string& path, const std::vector<TCmfRow>& cmf)
{
    const TRgb white{255, 255, 255}, black{0, 0, 0}, grey{90, 90, 90};
    TImage img(Side, Side, white);

    // One vertex per nm, 471 in all, in pixel units so that Inside can test pixel positions
    // directly.
    std::vector<std::array<double, 2>> locus;  // pixel coordinates
    for (const TCmfRow& r : cmf) {
        double x, y;
        Chromaticity(r.X, r.Y, r.Z, x, y);
        locus.push_back({PixX(x), PixY(y)});
    }

    // Inside: the colour of each chromaticity at full brightness, slightly lightened.
    for (int py = 0; py < Side; ++py)
        for (int px = 0; px < Side; ++px) {
            if (!Inside(locus, px, py))
                continue;
            // Converts the pixel back to chromaticity; rows at or below the x axis (y <= 0) are
            // skipped before dividing by y.
            const double x = (px - OriginX) / Unit, y = (OriginY - py) / Unit;
            if (y <= 0)
                continue;
            // The XYZ of chromaticity (x, y) at Y = 1 is X = x / y and Z = (1 - x - y) / y.
            TLinear c = XyzToLinear(x / y, 1.0, (1.0 - x - y) / y);
            c.R = std::max(c.R, 0.0);
            c.G = std::max(c.G, 0.0);
            c.B = std::max(c.B, 0.0);
            const double m = std::max({c.R, c.G, c.B});
            if (m <= 0)
                continue;
            // Mapping v to 0.15 + 0.85 v lightens the colours; a zero primary becomes
            // Encode(0.15), which is 108.
            img.Set(px, py, {Encode(0.15 + 0.85 * c.R / m), Encode(0.15 + 0.85 * c.G / m),
                             Encode(0.15 + 0.85 * c.B / m)});
        }

    // Planckian locus from 1000 K to 25000 K, as a guide for colour temperatures.
    {
        int lastX = 0, lastY = 0;
        bool first = true;
        // Each step raises the temperature by 2 %, which gives about 163 points between 1000 K and
        // 25000 K.
        for (double t = 1000.0; t <= 25000.0; t *= 1.02) {
            double X = 0, Y = 0, Z = 0;
            for (const TCmfRow& r : cmf) {
                const double l = r.Lambda * 1e-9;
                // Planck's law with wavelength in metres and the second radiation constant in m K;
                // constant factors are left out because they cancel in the chromaticity.
                const double b = 1.0 / (std::pow(l, 5) * (std::exp(1.438776877e-2 / (l * t)) - 1.0));
                X += r.X * b;
                Y += r.Y * b;
                Z += r.Z * b;
            }
            double x, y;
            Chromaticity(X, Y, Z, x, y);
            const int ix = int(std::lround(PixX(x))), iy = int(std::lround(PixY(y)));
            // The first point only starts the curve, so no line is drawn from (0, 0).
            if (!first)
                Line(img, lastX, lastY, ix, iy, grey);
            lastX = ix;
            lastY = iy;
            first = false;
        }
    }

    // Spectrum locus, closed by the purple line.
    for (size_t i = 0; i < locus.size(); ++i) {
        const auto& a = locus[i];
        const auto& b = locus[(i + 1) % locus.size()];
        Line(img, int(std::lround(a[0])), int(std::lround(a[1])), int(std::lround(b[0])),
             int(std::lround(b[1])), black);
    }

    // Wavelength labels outside the locus, along its outward normal.
    for (int nm : {460, 480, 500, 510, 520, 540, 560, 580, 600, 620, 700}) {
        const size_t k = size_t(nm - 360);
        const auto& p = locus[k];
        // Every listed wavelength lies between 362 and 828 nm, so the points 2 nm on either side
        // are inside the table.
        const auto& prev = locus[k - 2];
        const auto& next = locus[k + 2];
        // Turning the chord between those neighbours by a quarter turn gives the normal; it has
        // zero length when the two neighbours coincide, and then the label is skipped.
        double nx = next[1] - prev[1], ny = -(next[0] - prev[0]);
        const double len = std::hypot(nx, ny);
        if (len <= 0)
            continue;
        nx /= len;
        ny /= len;
        // Make the normal point away from the white point.
        const double wx = PixX(1.0 / 3.0), wy = PixY(1.0 / 3.0);
        // A negative dot product with the direction from the equal-energy point (1/3, 1/3) means
        // the normal points inwards, so it is reversed.
        if ((p[0] - wx) * nx + (p[1] - wy) * ny < 0) {
            nx = -nx;
            ny = -ny;
        }
        const int tx = int(std::lround(p[0] + 3 * nx)), ty = int(std::lround(p[1] + 3 * ny));
        Line(img, int(std::lround(p[0])), int(std::lround(p[1])), tx, ty, black);
        const std::string label = std::to_string(nm);
        // The label is centred 11 pixels out horizontally and 9 pixels vertically from the locus
        // point; subtracting 2 centres the 5-pixel-high glyphs.
        const int cx = int(std::lround(p[0] + 11 * nx)), cy = int(std::lround(p[1] + 9 * ny));
        Text(img, cx - TextWidth(label) / 2, cy - 2, label, black);
    }

    // Axes with a tick every 0.1.
    Line(img, OriginX, OriginY, Side - 1, OriginY, black);
    Line(img, OriginX, OriginY, OriginX, 0, black);
    // A tick every 30 pixels is 0.1 unit; on the x axis, k runs from 0 to 8, placing ticks from
    // column 50 to 290.
    for (int k = 0; k <= 8; ++k) {
        const int x = OriginX + 30 * k;
        Line(img, x, OriginY, x, OriginY + 4, black);
        const std::string label = k == 0 ? "0" : "0." + std::to_string(k);
        // Labels are centred under their tick, but never start past Side - width, which keeps them
        // inside the right edge.
        Text(img, std::min(x - TextWidth(label) / 2, Side - TextWidth(label)), OriginY + 7, label, black);
    }
    for (int k = 0; k <= 9; ++k) {
        const int y = OriginY - 30 * k;
        Line(img, OriginX - 4, y, OriginX, y, black);
        // No "0" is written on the y axis, since the x axis already labels the origin.
        if (k == 0)
            continue;
        const std::string label = "0." + std::to_string(k);
        // Right-aligned 7 pixels left of the axis; the top label, 0.9 at row 0, would start at row
        // -2 and is moved to 0.
        Text(img, OriginX - 6 - TextWidth(label), std::max(y - 2, 0), label, black);
    }
    return WriteBmp24(path, img);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gen_colour <system folder> <data folder>\n";
        return 2;
    }
    const std::string systemDir = std::string(argv[1]) + "/";
    const std::string dataDir = std::string(argv[2]) + "/";
    std::vector<TCmfRow> cmf;
    std::string error;
    // If the table fails to read, the program stops before writing any file.
    if (!ReadCmf(dataDir + "cie1931_2deg_1nm.csv", cmf, error)) {
        std::cerr << "gen_colour: " << error << "\n";
        return 1;
    }
    // Each writer runs before ok is tested, so every file is attempted even after an earlier one
    // fails.
    bool ok = WriteColourMatchText(systemDir + "1nm.txt", cmf);
    ok = WriteSpectre(systemDir + "spectre.bmp", cmf) && ok;
    ok = WriteSpectrumLocus(systemDir + "SpectrumLocus.bmp", cmf) && ok;
    if (!ok) {
        std::cerr << "gen_colour: cannot write into " << systemDir << "\n";
        return 1;
    }
    return 0;
}
