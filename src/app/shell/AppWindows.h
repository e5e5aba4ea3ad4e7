// The program's windows, created in this order at process start and kept
// for the whole run.
#pragma once

class TIHM;
class TfrmSetAcq;
class TfrmSetAcqPara;
class TNouveauPoint;
class TIHMAff;
class TEditEtalonage;
class TfrmProgress;

extern TIHM* IHM;
extern TfrmSetAcq* frmSetAcq;
extern TfrmSetAcqPara* frmSetAcqPara;
extern TNouveauPoint* NouveauPoint;
extern TIHMAff* IHMAff;
extern TEditEtalonage* EditEtalonage;
extern TfrmProgress* frmProgress;

void CreateAppWindows();
void DestroyAppWindows();  // used by tests between runs
