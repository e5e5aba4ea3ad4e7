/*
 * Setting the view's origin also sets the same origin on all three axes of the owner's mark, so
 * the owner's TMark3D must exist before either origin setter runs.
 */
#include "chart3d/Display3D.h"

#include "chart3d/Chart3D.h"

TDisplay3D::TDisplay3D(TChart3D* owner) : FOwner(owner) {}

void TDisplay3D::SetXOrigin(int v)
{
    FXOrigin = v;
    // Reached through the owner each time, so the three axes always follow the view's origin.
    TMark3D& mark = FOwner->Mark();
    mark.XAxis().SetOriginX(v);
    mark.YAxis().SetOriginX(v);
    mark.ZAxis().SetOriginX(v);
}

void TDisplay3D::SetYOrigin(int v)
{
    FYOrigin = v;
    TMark3D& mark = FOwner->Mark();
    mark.XAxis().SetOriginY(v);
    mark.YAxis().SetOriginY(v);
    mark.ZAxis().SetOriginY(v);
}
