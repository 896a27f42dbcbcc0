// Pictures of the toolkit: ADM icon handles loaded from the bundle's pictures by id (following
// the host's light or dark interface) or from a PNG file, the raw bytes of a PNG picture, and a
// pixel image to draw into.
#pragma once
#include <cstdint>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "SPTypes.h"
#include "VOADM_ADMTypes.h"

namespace qVOADM {

class VOADM_Item;
struct ADMIcon;

// The picture of that id for the item (may be null); null when the bundle has no such picture.
// The caller owns the handle until VOADM_DestroyImage.
ADMIcon* VOADM_LoadImage(int pictureId, const VOADM_Item* item);
// A PNG file's picture; null when the file is not one.
ADMIcon* VOADM_LoadImage(const char* path);
void VOADM_DestroyImage(ADMIcon* icon);
int VOADM_GetImageWidth(ADMIcon* icon);
int VOADM_GetImageHeight(ADMIcon* icon);
QIcon VOADM_GetImageQIcon(ADMIcon* icon);
// The picture at its size times scale, with that device pixel ratio; shown as the recolour style
// says (1 selected, 3 disabled, anything else normal).
QPixmap VOADM_GetImageQPixmap(ADMIcon* icon, double scale, int32_t style);
// The picture at that size from now on; it no longer follows the interface's light or dark look.
void VOADM_ResizeImage(ADMIcon* icon, int width, int height, bool keepAspect);

// The bytes of one PNG file with the size they decode to.
class VOADM_PNGImage {
 public:
  // Keeps a copy of the data when it decodes as PNG; otherwise false, and nothing changes.
  bool Set(const unsigned char* data, unsigned long length);
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  const unsigned char* Pointer() const { return fData.data(); }
  unsigned long Size() const { return static_cast<unsigned long>(fData.size()); }

 private:
  std::vector<unsigned char> fData;
  int fWidth = 0;
  int fHeight = 0;
};

// The bytes of the bundle's picture into image; true when there were any, even when they are not
// a PNG picture.
bool VOADM_LoadRawImage(int pictureId, VOADM_PNGImage& image);
int VOADM_GetImageWidth(const VOADM_PNGImage& image);
int VOADM_GetImageHeight(const VOADM_PNGImage& image);

// A 32-bit image, pixel by pixel.
class IADMImage {
 public:
  IADMImage(int width, int height);
  // The bundle's picture at 1x in the interface's look; a null image when there is none.
  explicit IADMImage(int pictureId);
  IADMImage(const IADMImage&) = delete;
  IADMImage& operator=(const IADMImage&) = delete;

  // The pixel becomes opaque in the colour; points outside the image are passed over.
  void SetPixel(const AIPoint& point, const ADMRGBColor& colour);
  // Black for points outside the image.
  void GetPixel(const AIPoint& point, ADMRGBColor& colour) const;
  QImage& GetImage() { return fImage; }
  const QImage& GetImage() const { return fImage; }

 private:
  QImage fImage;
};

}  // namespace qVOADM
