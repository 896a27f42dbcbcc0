// The dynamic properties the Spectrum style reads from widgets and writes on them. Items set them
// to tell the style how to draw; the names and what they mean are the toolkit's own list.
#pragma once
#include "VOADM_Properties.h"

namespace VOADMQtManager {
namespace style_property {

using namespace qVOADM::property;

}  // namespace style_property
}  // namespace VOADMQtManager
