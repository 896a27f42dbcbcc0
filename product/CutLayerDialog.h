// The line types palette: the document's line types, their layers and the selection's line type.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class CutLayerDialog : public qVOADM::VOADM_NonModalDialog {};
