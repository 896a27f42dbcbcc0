#include "VOADM_Dialog.h"

namespace qVOADM {

SPPluginRef VOADM_Dialog::sADMPluginRef = nullptr;

}  // namespace qVOADM
