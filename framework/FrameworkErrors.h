// Result codes the framework adds to the host's.
#pragma once
#include "SPTypes.h"

constexpr AIErr kQelTableFullErr = FourCharCode("ErAT");         // timer or tool table full
constexpr AIErr kQelTimerNotRegisteredErr = FourCharCode("ErRT"); // timer not registered
constexpr AIErr kQelToolNotRegisteredErr = FourCharCode("ErRT");  // tool not registered
constexpr AIErr kQelMenuNotRegisteredErr = FourCharCode("ErRM");
constexpr AIErr kQelNotifierNotRegisteredErr = FourCharCode("ErRN");
constexpr AIErr kQelBufferTooSmallErr = FourCharCode("SMAL");
constexpr AIErr kQelPathNormalisationErr = FourCharCode("fGCS");
constexpr AIErr kQelColorPickerCancelledErr = FourCharCode("STOP");
constexpr AIErr kQelCustomColorUnreadableErr = FourCharCode("!IMP");
constexpr AIErr kQelMessageNotHandledErr = FourCharCode("!MSG");
constexpr AIErr kQelDocumentNotFoundErr = FourCharCode("DOC?");
constexpr AIErr kQelNoArtErr = FourCharCode("CANT");  // an art wrapper without art
// The host gave the plug-in no access record, so the framework could not set itself up.
constexpr AIErr kQelNoPluginAccessErr = FourCharCode("ACC?");
// A handler let an exception out; PluginMain answers the host with this instead.
constexpr AIErr kQelUnhandledExceptionErr = FourCharCode("EXC!");
