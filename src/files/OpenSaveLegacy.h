// Shared between the current readers and the readers of the older layouts.
#pragma once
#include <string>

#include "files/FieldWalker.h"
#include "files/OpenSave.h"

// The older spectrum and time layouts; w stands just after the header. They
// check the whole file and then commit, like the current readers. Throw
// TFileFormatError for a file they cannot take.
void ReadLegacySpd(const THeaderBlock& header, TFieldWalker& w, TSpectrumFileView& view, TFileHost& host);
void ReadLegacySpt(const THeaderBlock& header, TFieldWalker& w, TTimeFileView& view, TFileHost& host);

// Checks shared by every reader.
void RequireFiniteFrame(const Frame& f, const char* what);
void RequireFinite(double v, const char* what);
void RequireIntegrationTime(double ms);
void RequireAveraging(int32_t n);
void RequireFilterLevel(int32_t level);
void RequirePenWidth(int32_t width, const char* what);
// The header text n as a version number, or a refusal.
double RequireVersion(const THeaderBlock& header, int n);
