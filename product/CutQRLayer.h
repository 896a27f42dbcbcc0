// The "QR / USC" layer: QR codes and USC marks around each artboard, the parameters they were
// drawn with (kept in the art dictionaries of the layer's two groups), and the artboards' QR codes
// described in the document's XMP for the cutting table. Made on the stack for each use.
#pragma once
#include <string>
#include <vector>

#include "AIDocumentTypes.h"
#include "SPTypes.h"
#include "ai/UnicodeString.h"

class CutQRLayer {
 public:
  static constexpr const char* kLayerTitle = "QR / USC";
  static constexpr const char* kQRGroupName = "QR Codes";
  static constexpr const char* kUSCGroupName = "USC Marks";
  // Corner bits.
  enum { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };
  // Parts for DeleteQRUSCLayer.
  enum { kQRPart = 1, kUSCPart = 2 };
  // The longest QR text, in bytes of UTF-8.
  static constexpr size_t kMaxQRTextBytes = 63;

  CutQRLayer();

  bool FindQRUSCLayer();
  bool GetDocQRParameters(double& offsetX, double& offsetY, double& size, int& corners, std::string& name);
  bool GetDocUSCParameters(double& offset, double& stagger, int& corners);
  bool QRReadGroupInfo(AIArtHandle group);
  bool USCReadGroupInfo(AIArtHandle group);
  bool QRWriteGroupInfo(AIArtHandle group);
  bool USCWriteGroupInfo(AIArtHandle group);
  bool CreateQRUSCLayer();
  bool DeleteQRUSCLayer(int parts, bool keepXMP);
  bool CreateQRCodes(double offsetX, double offsetY, double size, int corners);
  bool CreateQRCode(const std::string& text, double x, double y, double size, double w);
  bool CreateUSCMarks(double offset, double stagger, int corners);
  bool CreateUSCMark(double x, double y, double w);
  bool WriteQRXMPInfo(double x0, double y0, double s, int corners, const std::string& name, int index, int count);
  static bool IsGroupEmpty(AIArtHandle group);
  static void deleteBetweenStrings(std::string& text, const std::string& start, const std::string& end);
  static bool isDocOversized();
  // Whether the last CreateQRCodes or CreateUSCMarks failed once it had begun to change the
  // document (its codes or marks then stand part drawn), and the artboard it failed on.
  bool DrawingFailed() const { return drawingFailed_; }
  const std::string& FailedArtboard() const { return failedArtboard_; }

  // The document scale rule: 0.1 above scale 1, else 1.
  static double ScaleFactor();
  // The text an artboard's code holds for that corner letter ("L", "B", "T", "R"), from the
  // document name (UTF-8), cut to kMaxQRTextBytes; the identification fields' values too.
  static std::string QRText(int index, int artboardCount, const std::string& documentName, const char* letter);
  // The first count characters of UTF-8 text.
  static std::string FirstCharacters(const std::string& utf8, size_t count);
  // The "IdentificationFields" bag for artboard index of width W and height H; each item's value
  // is the text of its code (QRText; escaped here).
  static std::string IdentificationBag(double x0, double y0, double s, int corners, double W, double H, int index,
                                       int artboardCount, const std::string& documentName);
  // The centres of one artboard's USC marks, in document coordinates.
  struct Point { double x, y; };
  static std::vector<Point> USCMarkCentres(double W, double H, double ox, double oy, double w, double offset,
                                           double stagger, int corners);

 private:
  bool Unlock();
  bool Lock();
  bool NewGroup(AIArtHandle container, short order, const std::string& name, AIArtHandle& group);
  bool RemakeGroup(AIArtHandle& group, const char* name, bool qr);
  // Records that the drawing failed on that artboard; false.
  bool DrawingFails(const std::string& artboard);

  AILayerHandle layer_ = nullptr;
  AIArtHandle qrGroup_ = nullptr;
  AIArtHandle uscGroup_ = nullptr;
  AIArtHandle artboardGroup_ = nullptr;
  double qrOffsetX_ = -1, qrOffsetY_ = -1, qrSize_ = -1;
  int qrCorners_ = 0;
  double uscStagger_ = -1, uscOffset_ = -1;
  int uscCorners_ = 0;
  bool oversized_ = false;
  ai::UnicodeString docName_;
  bool drawingFailed_ = false;
  std::string failedArtboard_;
};
