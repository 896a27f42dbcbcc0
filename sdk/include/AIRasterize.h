// "AI Rasterize Suite": the host draws art into new raster art of the document.
#pragma once
#include "AIDocumentTypes.h"

#define kAIRasterizeSuite "AI Rasterize Suite"

// The raster's colour model; the host draws RGB only.
#define kRasterizeRGB 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIRasterizeSettings {
  int32_t type;                   // kRasterizeRGB
  AIReal resolution;              // pixels per inch, above 0
  int16_t antialiasing;           // 0 off, above 0 on
  int32_t options;                // 0: none
  int32_t ccoptions;              // colour conversion options; 0: none
  AIBoolean preserveSpotColors;
} AIRasterizeSettings;

// Called as the drawing goes on, current from 0 to total; false stops it, keeping what was
// drawn so far.
typedef AIBoolean (*AIRasterizeProgressProc)(int32_t current, int32_t total);

typedef struct AIRasterizeSuite {
  // Draws the set's art within bounds (document points, y up; null: the bounds of the art) into
  // new raster art placed relative to prep. A resolution that is not above 0, or a raster of more
  // than the host's limit of pixels, is kSPBadParameterError; an empty set or empty bounds
  // kSPBadParameterError too.
  // Host: raster and settings required, artSet checked, prep when not null; no document; no violation else.
  AIErr (*Rasterize)(AIArtSet artSet, const AIRasterizeSettings* settings, const AIRealRect* bounds,
                     AIPaintOrder paintOrder, AIArtHandle prep, AIArtHandle* raster,
                     AIRasterizeProgressProc progress);
  // The same for all art of the current document's layers, within the document's page.
  // Host: raster and settings required, prep checked when not null; no document; no violation else.
  AIErr (*RasterizeDocument)(const AIRasterizeSettings* settings, AIPaintOrder paintOrder, AIArtHandle prep,
                             AIArtHandle* raster, AIRasterizeProgressProc progress);
} AIRasterizeSuite;

#ifdef __cplusplus
}
#endif
