/*
 * Makes the relay the engine's observer, and clears it on destruction only if still installed.
 */
#include "app/engine/AcquisitionEvents.h"

TAcquisitionEvents::TAcquisitionEvents(QObject* parent) : QObject(parent)
{
    SetAcquisitionObserver(&FRelay);
}

TAcquisitionEvents::~TAcquisitionEvents()
{
    if (AcquisitionObserver() == &FRelay)
        SetAcquisitionObserver(nullptr);
}
