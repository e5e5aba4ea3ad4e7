// What a series of absorbance spectra says about the absorbing species: how
// many independent ones there are (from the singular values of the matrix
// wavelengths x spectra against its noise) and where all spectra cross
// (isosbestic points, the mark of one species turning into another).
//
// The noise is measured on the spectra themselves, pixel by pixel from their
// second differences, so the values must not be smoothed.
#pragma once
#include <span>
#include <string>
#include <vector>

struct TSpeciesEstimate {
    // Singular values of the series, each row weighted by the inverse of its
    // noise: in units of the noise, largest first.
    std::vector<double> SingularValues;
    // The largest singular value noise alone gives a matrix of this size
    // (sqrt(rows) + sqrt(columns)).
    double NoiseEdge = 0.0;
    // Per singular value: its spectrum is smooth (an absorption band), not
    // the pixel-to-pixel pattern of noise (the blank's own noise, shared by
    // every spectrum, stands above the edge with such a pattern).
    std::vector<bool> Smooth;
    int Species = 0;  // singular values above the edge with a smooth spectrum
};

struct TIsosbesticPoint {
    double Lambda = 0.0;  // nm
    double Spread = 0.0;  // standard deviation of the spectra there, in the values' unit
    double Noise = 0.0;   // what noise alone gives there
};

struct TSeriesAnalysis {
    bool Ok = false;
    std::string Problem;  // why nothing could be said, for the user
    int Rows = 0;         // wavelengths used
    int Spectra = 0;
    TSpeciesEstimate Species;
    std::vector<TIsosbesticPoint> Isosbestic;  // by wavelength
};

// spectra: the series, each PixelCount-long like waveLengths (nm,
// increasing); only the wavelengths from fromNm to toNm where every spectrum
// holds a number are used. Missing spectra are left out by the caller.
TSeriesAnalysis AnalyseSeries(const std::vector<std::span<const double>>& spectra, std::span<const float> waveLengths,
                              double fromNm, double toNm);

// "Species: 2 (singular values 812, 96.4, 2.1 x noise; noise alone up to 46)".
std::string SpeciesText(const TSeriesAnalysis& analysis);
// "Isosbestic points: 462.3, 566.8 nm" or "Isosbestic points: none".
std::string IsosbesticText(const TSeriesAnalysis& analysis);
