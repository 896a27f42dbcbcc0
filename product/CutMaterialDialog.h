// The material palette: the cut material and flute direction of the document.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class CutMaterialDialog : public qVOADM::VOADM_NonModalDialog {};
