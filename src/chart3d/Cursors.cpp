/*
 * Creates the two cursors a TCursors owns and deletes them in reverse order.
 */
#include "chart3d/Cursors.h"

TCursors::TCursors(TChart3D* owner)
    : FOwner(owner), FCursorX(new TCursor3D(owner)), FCursorY(new TCursor3D(owner))
{
}

TCursors::~TCursors()
{
    delete FCursorY;
    delete FCursorX;
}
