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
  AIErr (*GetOpacity)(AIAnnotatorDrawer* drawer, AIReal* opacity);
  AIErr (*SetOpacity)(AIAnnotatorDrawer* drawer, AIReal opacity);
  AIErr (*GetLineWidth)(AIAnnotatorDrawer* drawer, AIReal* width);
  AIErr (*SetLineWidth)(AIAnnotatorDrawer* drawer, AIReal width);
  AIErr (*GetColor)(AIAnnotatorDrawer* drawer, AIRGBColor* color);
  AIErr (*SetColor)(AIAnnotatorDrawer* drawer, AIRGBColor color);
  AIErr (*GetBooleanSetting)(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean* value);
  AIErr (*SetBooleanSetting)(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean value);
  AIErr (*GetLineDashed)(AIAnnotatorDrawer* drawer, AIBoolean* dashed);
  AIErr (*SetLineDashed)(AIAnnotatorDrawer* drawer, AIBoolean dashed);
} AIAnnotatorDrawerSuite;

#ifdef __cplusplus
}
#endif
