/*
 * Keeps the single observer as a plain pointer: setting it replaces the pointer without taking
 * ownership, and reading returns whatever was set last, null at start.
 */
#include "instrument/AcquisitionObserver.h"

namespace {

TAcquisitionObserver* Observer = nullptr;

}  // namespace

void SetAcquisitionObserver(TAcquisitionObserver* observer) { Observer = observer; }

TAcquisitionObserver* AcquisitionObserver() { return Observer; }
