// The two cursors of the waterfall: CursorX marks a wavelength, CursorY a time.
#pragma once
#include "chart3d/Chart3DTypes.h"

class TChart3D;

class TCursor3D {
public:
    explicit TCursor3D(TChart3D* owner) : FOwner(owner) {}
    ~TCursor3D() = default;

    bool Draw() const { return FDraw; }
    void SetDraw(bool v) { FDraw = v; }
    double Position() const { return FPosition; }
    void SetPosition(double v) { FPosition = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }

    int Indice = 0;      // column into XData (CursorX) or row (CursorY) after snapping
    int MainIndice = 0;  // CursorX only: column into HdXData after snapping

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    bool FDraw = true;
    double FPosition = 0;
    TColor FColor = chart3d::clYellow;
    int FWidth = 2;
};

class TCursors {
public:
    explicit TCursors(TChart3D* owner);
    ~TCursors();
    TCursors(const TCursors&) = delete;
    TCursors& operator=(const TCursors&) = delete;

    TCursor3D& CursorX() { return *FCursorX; }
    TCursor3D& CursorY() { return *FCursorY; }
    const TCursor3D& CursorX() const { return *FCursorX; }
    const TCursor3D& CursorY() const { return *FCursorY; }

    TChart3D* Owner() const { return FOwner; }

private:
    TChart3D* FOwner;
    TCursor3D* FCursorX;
    TCursor3D* FCursorY;
};
