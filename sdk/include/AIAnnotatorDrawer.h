// "AI Annotator Drawer Suite": the drawing state of an annotator's drawer.
#pragma once
#include "AIAnnotator.h"

#define kAIAnnotatorDrawerSuite "AI Annotator Drawer Suite"

// Boolean settings of a drawer.
#define kAIAntiAliasSetting 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIAnnotatorDrawerSuite {
  // Host: drawer checked (dead outside its "AI Draw" message), opacity required.
  AIErr (*GetOpacity)(AIAnnotatorDrawer* drawer, AIReal* opacity);
  // Host: drawer checked; the opacity is clamped to 0..1.
  AIErr (*SetOpacity)(AIAnnotatorDrawer* drawer, AIReal opacity);
  // Host: drawer checked, width required.
  AIErr (*GetLineWidth)(AIAnnotatorDrawer* drawer, AIReal* width);
  // Host: drawer checked; a negative or NaN width answers kSPBadParameterError.
  AIErr (*SetLineWidth)(AIAnnotatorDrawer* drawer, AIReal width);
  // Host: drawer checked, color required.
  AIErr (*GetColor)(AIAnnotatorDrawer* drawer, AIRGBColor* color);
  // Host: drawer checked.
  AIErr (*SetColor)(AIAnnotatorDrawer* drawer, AIRGBColor color);
  // Host: drawer checked, value required; a setting but kAIAntiAliasSetting answers kSPBadParameterError.
  AIErr (*GetBooleanSetting)(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean* value);
  // Host: drawer checked; a setting but kAIAntiAliasSetting answers kSPBadParameterError.
  AIErr (*SetBooleanSetting)(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean value);
  // Host: drawer checked, dashed required.
  AIErr (*GetLineDashed)(AIAnnotatorDrawer* drawer, AIBoolean* dashed);
  // Host: drawer checked.
  AIErr (*SetLineDashed)(AIAnnotatorDrawer* drawer, AIBoolean dashed);
} AIAnnotatorDrawerSuite;

#ifdef __cplusplus
}
#endif
