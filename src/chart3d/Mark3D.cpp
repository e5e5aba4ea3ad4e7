/*
 * Builds the mark's three axes, each owning a main and a sub tick scale, and keeps each axis's
 * window inside its limits. The sub scale's tick length starts at half the main's, so the default
 * 8 becomes 4. Limit setters pull a crossed value back in, while value setters ignore anything
 * outside the limits.
 */
#include "chart3d/Mark3D.h"

TAxis3D::TAxis3D(TChart3D* owner, int originX, int originY)
    : FOwner(owner), FOriginX(originX), FOriginY(originY),
      FMainScale(new TScale3D(owner)), FSubScale(new TScale3D(owner))
{
    FSubScale->SetLength(FMainScale->Length() / 2);
}

TAxis3D::~TAxis3D()
{
    delete FSubScale;
    delete FMainScale;
}

void TAxis3D::SetLimitMin(double v)
{
    FLimitMin = v;
    if (FValueMin < v)
        FValueMin = v;
}

void TAxis3D::SetLimitMax(double v)
{
    FLimitMax = v;
    if (FValueMax > v)
        FValueMax = v;
}

void TAxis3D::SetValueMin(double v)
{
    if (v < FLimitMin)
        return;
    FValueMin = v;
}

void TAxis3D::SetValueMax(double v)
{
    if (v > FLimitMax)
        return;
    FValueMax = v;
}

TMark3D::TMark3D(TChart3D* owner, int originX, int originY)
    : FOwner(owner),
      AxisX(new TAxis3D(owner, originX, originY)),
      AxisY(new TAxis3D(owner, originX, originY)),
      AxisZ(new TAxis3D(owner, originX, originY))
{
}

TMark3D::~TMark3D()
{
    delete AxisZ;
    delete AxisY;
    delete AxisX;
}
