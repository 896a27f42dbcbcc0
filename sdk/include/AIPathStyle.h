// "AI Path Style Suite": how paths, compound paths and text frames are painted. A path inside a
// compound path shares the compound path's style; a group passes a style on to all its art.
#pragma once
#include "AIColor.h"

#define kAIPathStyleSuite "AI Path Style Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIFillStyle {
  AIColor color;
  AIBoolean overprint;
} AIFillStyle;

#define kMaxDashComponents 6

typedef struct AIDashStyle {
  int16_t length;  // entries of array in use
  AIReal offset;
  AIReal array[kMaxDashComponents];
} AIDashStyle;

typedef struct AIStrokeStyle {
  AIColor color;
  AIBoolean overprint;
  AIReal width;
  AIDashStyle dash;
  int16_t cap;   // 0 butt, 1 round, 2 projecting
  int16_t join;  // 0 miter, 1 round, 2 bevel
  AIReal miterLimit;
} AIStrokeStyle;

typedef struct AIPathStyle {
  AIBoolean fillPaint;
  AIBoolean strokePaint;
  AIFillStyle fill;
  AIStrokeStyle stroke;
  AIBoolean clip;
  AIBoolean lockClip;
  AIBoolean evenodd;  // even-odd fill rule instead of non-zero winding
  AIReal resolution;
} AIPathStyle;

typedef struct AIPathStyleSuite {
  // kAIWrongArtTypeError for art without a path style of its own.
  // Host: art checked, style required; art without a style of its own: kAIWrongArtTypeError.
  AIErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style);
  // Colours must be of the art's document; gradients are refused.
  // Host: art checked, style required; numbers not finite or colours of another document are violations.
  AIErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
} AIPathStyleSuite;

#ifdef __cplusplus
}
#endif
