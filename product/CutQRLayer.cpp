/*
 * Draws QR codes and round USC marks on the artboards of an Illustrator document, in one locked
 * layer with a group for either kind. The group's dictionary keeps the parameters it was drawn
 * with; FindQRUSCLayer loads them into the members, and a request that matches them leaves the
 * document alone. Otherwise the old part is deleted, the layer made if needed, the new parameters
 * stored, and one subgroup per artboard filled through artboardGroup_. Steps that change art
 * unlock the layer and lock it again before they return. The QR side also describes its codes in
 * the document's XMP packet.
 */
#include "CutQRLayer.h"

#include <qrcodegen.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AIArt.h"
#include "AIArtboard.h"
#include "AIColor.h"
#include "AICommandManager.h"
#include "AICustomColor.h"
#include "AIDictionary.h"
#include "AIDocument.h"
#include "AIDocumentView.h"
#include "AILayer.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "CutXMP.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"

namespace {

// These keys and type names are stored with the art in the document. Changing one makes the groups
// of documents already drawn unrecognisable to FindQRUSCLayer.
constexpr const char* kGroupType = "QRUSCGroupType";
constexpr const char* kQRGroupType = "QRGroup";
constexpr const char* kUSCGroupType = "USCGroup";
constexpr const char* kQRDocName = "QRDocName";
constexpr const char* kQROffsetX = "QROffsetX";
constexpr const char* kQROffsetY = "QROffsetY";
constexpr const char* kQRCodeSize = "QRCodeSize";
constexpr const char* kQRCorners = "QRCorners";
constexpr const char* kUSCStagger = "USCStagger";
constexpr const char* kUSCOffset = "USCOffset";
constexpr const char* kUSCCorners = "USCCorners";
// Holds the place of the identification bag while the packet is serialised. It has no character
// that XML would escape, so WriteQRXMPInfo can find it again unchanged.
constexpr const char* kPlaceholder = "RePlAcEtHiS";
// One millimetre in points, at 72 points to the inch.
constexpr double kMillimetre = 2.8346456693;
constexpr double kQRMargin = 5.6692913386;     // 2 mm
constexpr double kUSCDiameter = 17.0078740158;  // 6 mm
// Length of a Bezier handle as a fraction of the radius, with which four cubic curves come very
// close to a circle.
constexpr double kHandle = 0.552266001701355;
// Where the bag's "stRef" fields are defined; the bag declares it so that the packet parses.
constexpr const char* kStRefNamespace = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";

// An art's dictionary, released on leaving.
class ArtDictionary {
 public:
  explicit ArtDictionary(AIArtHandle art) {
    // Without a dictionary dict_ stays null, and the getters and setters below then return false,
    // so callers need no separate test.
    if (!art || sAIArt->GetDictionary(art, &dict_) != kSPNoError) dict_ = nullptr;
  }
  ~ArtDictionary() {
    if (dict_) sAIDictionary->Release(dict_);
  }
  // A copy would release the same dictionary reference a second time.
  ArtDictionary(const ArtDictionary&) = delete;
  ArtDictionary& operator=(const ArtDictionary&) = delete;
  bool GetText(const char* key, std::string& value) const {
    ai::UnicodeString text("");
    if (!dict_ || sAIDictionary->GetUnicodeStringEntry(dict_, key, text.ref()) != kSPNoError) return false;
    value = text.as_UTF8();
    return true;
  }
  // On failure value keeps what the caller put there. The group readers rely on this: they set -1
  // first, and a missing entry leaves it standing.
  bool GetReal(const char* key, double& value) const {
    AIReal real = 0;
    if (!dict_ || sAIDictionary->GetRealEntry(dict_, key, &real) != kSPNoError) return false;
    value = real;
    return true;
  }
  bool GetInteger(const char* key, int& value) const {
    int32_t integer = 0;
    if (!dict_ || sAIDictionary->GetIntegerEntry(dict_, key, &integer) != kSPNoError) return false;
    value = integer;
    return true;
  }
  bool SetText(const char* key, const std::string& value) const {
    ai::UnicodeString text(value);
    return dict_ && sAIDictionary->SetUnicodeStringEntry(dict_, key, text.ref()) == kSPNoError;
  }
  bool SetReal(const char* key, double value) const {
    return dict_ && sAIDictionary->SetRealEntry(dict_, key, value) == kSPNoError;
  }
  bool SetInteger(const char* key, int value) const {
    return dict_ && sAIDictionary->SetIntegerEntry(dict_, key, value) == kSPNoError;
  }

 private:
  AIDictionaryRef dict_ = nullptr;
};

// The document's artboard list, released on leaving.
class Artboards {
 public:
  Artboards() {
    if (sAIArtboard->GetArtboardList(&list_) != kSPNoError) list_ = nullptr;
  }
  ~Artboards() {
    if (list_) sAIArtboard->ReleaseArtboardList(list_);
  }
  Artboards(const Artboards&) = delete;
  Artboards& operator=(const Artboards&) = delete;
  bool Ok() const { return list_ != nullptr; }
  int Count() const {
    int32_t count = 0;
    // A failed query counts as no artboards, so the loops over the artboards simply do nothing.
    return list_ && sAIArtboard->GetCount(list_, &count) == kSPNoError ? count : 0;
  }
  int Active() const {
    int32_t index = 0;
    // Falls back to the first artboard when the active one cannot be read.
    return list_ && sAIArtboard->GetActive(list_, &index) == kSPNoError ? index : 0;
  }
  bool SetActive(int index) const { return list_ && sAIArtboard->SetActive(list_, index) == kSPNoError; }
  // Its name (UTF-8), width and height.
  bool Get(int index, std::string& name, double& W, double& H) const {
    AIArtboardPropertiesRef properties = nullptr;
    if (!list_ || sAIArtboard->Init(&properties) != kSPNoError) return false;
    AIRealRect rect{};
    ai::UnicodeString text("");
    bool ok = sAIArtboard->GetArtboardProperties(list_, index, properties) == kSPNoError &&
              sAIArtboard->GetPosition(properties, &rect) == kSPNoError &&
              sAIArtboard->GetName(properties, text.ref()) == kSPNoError;
    // Disposed before ok is tested, so a failed query does not leak the properties.
    sAIArtboard->Dispose(properties);
    if (!ok) return false;
    name = text.as_UTF8();
    W = rect.right - rect.left;
    // The vertical axis grows upwards, so the height is top minus bottom.
    H = rect.top - rect.bottom;
    return true;
  }

 private:
  AIArtboardListRef list_ = nullptr;
};

// The bag is spliced into a packet that is already serialised, so nothing else escapes the text
// that goes into it. Each source character is looked at once, so the ampersands added here are not
// escaped again: "A&B" becomes "A&amp;B".
std::string EscapeXML(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives six decimals, so 5.6692913386 becomes "5.669291". A number too long for the buffer is cut
// rather than written past its end.
std::string Fixed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

// The value goes in as it stands; text that may hold markup characters must pass through EscapeXML
// first.
std::string Element(const char* tag, const std::string& value) {
  return std::string("     <stRef:") + tag + ">" + value + "</stRef:" + tag + ">";
}

bool DocumentOriginAndSize(AIRealPoint& origin, AIDocumentSetup& setup) {
  return sAIDocument->GetDocumentRulerOrigin(&origin) == kSPNoError &&
         sAIDocument->GetDocumentSetup(&setup) == kSPNoError;
}

bool DocumentName(ai::UnicodeString& name) {
  return sAIDocument->GetDocumentFileName(name.ref()) == kSPNoError;
}

bool SetRectanglePath(AIArtHandle path, double left, double top, double right, double bottom) {
  AIPathSegment segments[4] = {};
  const AIRealPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    // Both handles sit on the anchor itself, which makes the sides straight.
    segments[i].p = segments[i].in = segments[i].out = corners[i];
    segments[i].corner = true;
  }
  return sAIPath->SetPathSegmentCount(path, 4) == kSPNoError &&
         sAIPath->SetPathSegments(path, 0, 4, segments) == kSPNoError &&
         sAIPath->SetPathClosed(path, true) == kSPNoError;
}

// Gray runs from 0 for white to 1 for black. With overprint false the fill knocks out the art
// beneath it.
bool FillGray(AIArtHandle path, double gray, bool overprint) {
  AIPathStyle style{};
  style.fillPaint = true;
  style.fill.color.kind = kGrayColor;
  style.fill.color.c.g.gray = gray;
  style.fill.overprint = overprint;
  style.strokePaint = false;
  return sAIPathStyle->SetPathStyle(path, &style) == kSPNoError;
}

// Looks for the spot colour by name before making it, so that the marks share one swatch instead
// of adding one per mark. A new one is pure black in CMYK. Null means it could be neither found
// nor made, which CreateUSCMark treats as a failed mark.
AICustomColorHandle RegmarkColour() {
  ai::UnicodeString name("Regmark");
  AICustomColorHandle colour = nullptr;
  if (sAICustomColor->GetCustomColorByName(name.ref(), &colour) == kSPNoError && colour) return colour;
  AICustomColor definition{};
  definition.kind = kCustomFourColor;
  definition.c.f = {0, 0, 0, 1};
  definition.flag = kCustomSpotColor;
  if (sAICustomColor->NewCustomColor(&definition, name.ref(), &colour) != kSPNoError) return nullptr;
  return colour;
}

bool FitInWindow() {
  int32_t command = 0;
  return sAICommandManager->GetCommandIDFromName(kAIFitInWindowCommand, &command) == kSPNoError &&
         sAICommandManager->PerformCommand(command) == kSPNoError;
}

// One row or column of USC marks from start along dir, every odd mark shifted by shift.
void USCLine(std::vector<CutQRLayer::Point>& out, double S, double e, double startX, double startY, double dx,
             double dy, double sx, double sy) {
  // At least four marks share the length S, more when the gaps would pass 450 mm; the step is then
  // held between 120 and 450 mm. With S at 1000 mm, 1000 / 450 rounds up to 3, n becomes 4 and the
  // marks stand at 250, 500, 750 and 1000 mm. With S at 2700 mm, n is 6 and the step 450 mm.
  double n = std::ceil(S / (450 * e));
  if (n < 5) n = 4;
  double step = std::max(120 * e, std::min(450 * e, S / n));
  // Counting starts at 1 because the start point gets no mark here; where the row needs one, the
  // caller has placed it.
  for (int j = 1; j - 1 < n || S > j * step; ++j) {
    double shift = (j % 2 == 1) ? 1 : 0;
    out.push_back({startX + j * step * dx + shift * sx, startY + j * step * dy + shift * sy});
  }
}

}  // namespace

CutQRLayer::CutQRLayer() : docName_("") {}

// Sizes and offsets are given at true size and multiplied by this before drawing. On a scaled
// document a 6 mm mark, 17 points wide, is drawn 1.7 points wide.
double CutQRLayer::ScaleFactor() { return isDocOversized() ? 0.1 : 1.0; }

// Tells whether the document itself is scaled, which is a different question from oversized_, set
// per artboard in CreateUSCMarks. A document whose scale cannot be read counts as unscaled.
bool CutQRLayer::isDocOversized() {
  AIReal scale = 1;
  return sAIDocument->GetDocumentScale(&scale) == kSPNoError && scale > 1;
}

// Counts UTF-8 code points, not bytes: after a lead byte it also takes the continuation bytes,
// whose top two bits are 10. Three characters of "née" are therefore four bytes, and no character
// is split.
std::string CutQRLayer::FirstCharacters(const std::string& utf8, size_t count) {
  size_t i = 0;
  for (size_t n = 0; i < utf8.size() && n < count; ++n) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return utf8.substr(0, i);
}

// Builds the text of one code: artboard number if there are several, start of the document name,
// corner letter. For "Poster.ai" and "L", the first of three artboards gives "01Poster.aiL" and a
// lone artboard "Poster.aiL". The shorter name limits, 21 and 23, leave room for the number and
// letter within 24 characters. Drawing and XMP both take the text from here, so they agree.
std::string CutQRLayer::QRText(int index, int artboardCount, const std::string& documentName, const char* letter) {
  const std::string name24 = FirstCharacters(documentName, 24);
  std::string text;
  if (artboardCount > 1) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", index + 1);
    text = number + FirstCharacters(name24, 21) + letter;
  } else {
    text = FirstCharacters(name24, 23) + letter;
  }
  // What the code holds: at most kMaxQRTextBytes, cut at a whole character.
  char cut[kMaxQRTextBytes + 1];
  Qel_CopyCut(text, cut, sizeof cut, true);
  return cut;
}

// A null group counts as empty, and so does one whose children cannot be read.
bool CutQRLayer::IsGroupEmpty(AIArtHandle group) {
  AIArtHandle child = nullptr;
  return !group || sAIArt->GetArtFirstChild(group, &child) != kSPNoError || !child;
}

// Removes the first such stretch together with both markers: "a<s>x</s>b" without "<s>" to "</s>"
// leaves "ab". If either marker is missing the text stays as it is.
void CutQRLayer::deleteBetweenStrings(std::string& text, const std::string& start, const std::string& end) {
  size_t from = text.find(start);
  if (from == std::string::npos) return;
  size_t to = text.find(end, from + start.size());
  if (to == std::string::npos) return;
  text.erase(from, to + end.size() - from);
}

// Returns false so that callers can record the failure and leave in one statement. The Create
// methods also return false when nothing had to change, so drawingFailed_ is what tells a failure
// apart. The name is empty when the failure is not tied to an artboard.
bool CutQRLayer::DrawingFails(const std::string& artboard) {
  drawingFailed_ = true;
  failedArtboard_ = artboard;
  return false;
}

bool CutQRLayer::Unlock() { return layer_ && sAILayer->SetLayerEditable(layer_, true) == kSPNoError; }
bool CutQRLayer::Lock() { return layer_ && sAILayer->SetLayerEditable(layer_, false) == kSPNoError; }

// Finds the layer by title and its two groups by their dictionaries, not their names, loading the
// stored parameters on the way. The result is true only when both groups are there, yet layer_ is
// set as soon as the layer exists; callers that care only about the layer ignore the result and
// test layer_.
bool CutQRLayer::FindQRUSCLayer() {
  layer_ = nullptr;
  qrGroup_ = uscGroup_ = nullptr;
  ai::UnicodeString title(kLayerTitle);
  AILayerHandle layer = nullptr;
  if (sAILayer->GetLayerByTitle(&layer, title.ref()) != kSPNoError || !layer) return false;
  layer_ = layer;
  AIArtHandle group = nullptr, first = nullptr, second = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &group) != kSPNoError || !group) return false;
  if (sAIArt->GetArtFirstChild(group, &first) != kSPNoError || !first) return false;
  if (sAIArt->GetArtSibling(first, &second) != kSPNoError) second = nullptr;
  // Either group may come first, since RemakeGroup puts a new one on top. The second child is
  // tried only if the first did not match, because a read starts by resetting the members and
  // would wipe values already loaded.
  if (QRReadGroupInfo(first)) qrGroup_ = first;
  else if (second && QRReadGroupInfo(second)) qrGroup_ = second;
  if (USCReadGroupInfo(first)) uscGroup_ = first;
  else if (second && USCReadGroupInfo(second)) uscGroup_ = second;
  return qrGroup_ && uscGroup_;
}

// Hands out what FindQRUSCLayer or a later change left in the members. An X offset of -1 means
// that no codes are drawn: that is what an emptied group stores.
bool CutQRLayer::GetDocQRParameters(double& offsetX, double& offsetY, double& size, int& corners, std::string& name) {
  offsetX = qrOffsetX_;
  offsetY = qrOffsetY_;
  size = qrSize_;
  corners = qrCorners_;
  name = docName_.as_UTF8();
  return qrOffsetX_ != -1;
}

bool CutQRLayer::GetDocUSCParameters(double& offset, double& stagger, int& corners) {
  offset = uscOffset_;
  stagger = uscStagger_;
  corners = uscCorners_;
  return uscOffset_ != -1;
}

bool CutQRLayer::QRReadGroupInfo(AIArtHandle group) {
  // Cleared before the type is tested, so a group of the other kind or an incomplete dictionary
  // does not leave an older group's offset behind.
  qrOffsetX_ = qrOffsetY_ = qrSize_ = -1;
  qrCorners_ = 0;
  ArtDictionary dict(group);
  std::string type, name;
  if (!dict.GetText(kGroupType, type) || type != kQRGroupType) return false;
  if (!dict.GetText(kQRDocName, name)) return false;
  docName_ = ai::UnicodeString(name);
  return dict.GetReal(kQROffsetX, qrOffsetX_) && dict.GetReal(kQROffsetY, qrOffsetY_) &&
         dict.GetReal(kQRCodeSize, qrSize_) && dict.GetInteger(kQRCorners, qrCorners_);
}

bool CutQRLayer::USCReadGroupInfo(AIArtHandle group) {
  uscStagger_ = uscOffset_ = -1;
  ArtDictionary dict(group);
  std::string type;
  if (!dict.GetText(kGroupType, type) || type != kUSCGroupType) return false;
  return dict.GetReal(kUSCStagger, uscStagger_) && dict.GetReal(kUSCOffset, uscOffset_) &&
         dict.GetInteger(kUSCCorners, uscCorners_);
}

bool CutQRLayer::QRWriteGroupInfo(AIArtHandle group) {
  ArtDictionary dict(group);
  return dict.SetText(kGroupType, kQRGroupType) && dict.SetText(kQRDocName, docName_.as_UTF8()) &&
         dict.SetReal(kQROffsetX, qrOffsetX_) && dict.SetReal(kQROffsetY, qrOffsetY_) &&
         dict.SetReal(kQRCodeSize, qrSize_) && dict.SetInteger(kQRCorners, qrCorners_);
}

bool CutQRLayer::USCWriteGroupInfo(AIArtHandle group) {
  ArtDictionary dict(group);
  return dict.SetText(kGroupType, kUSCGroupType) && dict.SetReal(kUSCStagger, uscStagger_) &&
         dict.SetReal(kUSCOffset, uscOffset_) && dict.SetInteger(kUSCCorners, uscCorners_);
}

// The group can be set even when the result is false: that happens when it was made but could not
// be named.
bool CutQRLayer::NewGroup(AIArtHandle container, short order, const std::string& name, AIArtHandle& group) {
  group = nullptr;
  if (sAIArt->NewArt(kGroupArt, order, container, &group) != kSPNoError || !group) return false;
  ai::UnicodeString text(name);
  return sAIArt->SetArtName(group, text.ref()) == kSPNoError;
}

// An existing layer is enough for success; its groups are not checked here. The groups of a new
// layer first store whatever the members hold, and the Create methods write their own parameters
// afterwards.
bool CutQRLayer::CreateQRUSCLayer() {
  FindQRUSCLayer();
  if (layer_) return true;
  AILayerHandle layer = nullptr;
  if (sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer) != kSPNoError || !layer) return false;
  ai::UnicodeString title(kLayerTitle);
  if (sAILayer->SetLayerTitle(layer, title.ref()) != kSPNoError) return false;
  layer_ = layer;
  // The host takes no new art on a locked layer: the groups come first.
  AIArtHandle art = nullptr;
  const bool ok = sAIArt->GetFirstArtOfLayer(layer, &art) == kSPNoError && art &&
                  NewGroup(art, kPlaceInsideOnTop, kQRGroupName, qrGroup_) && QRWriteGroupInfo(qrGroup_) &&
                  NewGroup(art, kPlaceInsideOnTop, kUSCGroupName, uscGroup_) && USCWriteGroupInfo(uscGroup_);
  // Lock comes first in the expression so that it runs even when a group could not be made.
  return Lock() && ok;
}

// Empties a part by disposing of its group with everything in it and putting a bare one in its
// place, whose offset of -1 marks it as not drawn. The layer must be unlocked, and group is null
// if the old one went but no new one could be made.
bool CutQRLayer::RemakeGroup(AIArtHandle& group, const char* name, bool qr) {
  AIArtHandle art = nullptr;
  if (sAIArt->DisposeArt(group) != kSPNoError) return false;
  group = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer_, &art) != kSPNoError || !art) return false;
  if (!NewGroup(art, kPlaceInsideOnTop, name, group)) return false;
  if (qr) {
    qrOffsetX_ = qrOffsetY_ = qrSize_ = -1;
    qrCorners_ = 0;
    return QRWriteGroupInfo(group);
  }
  uscStagger_ = uscOffset_ = -1;
  return USCWriteGroupInfo(group);
}

// parts is a set of kQRPart and kUSCPart bits. Chosen parts are emptied, and once neither group
// holds art the layer itself goes. False can mean that there was nothing to do as well as that a
// step failed, so the Create methods ignore it.
bool CutQRLayer::DeleteQRUSCLayer(int parts, bool keepXMP) {
  FindQRUSCLayer();
  if (!layer_) return false;
  // A part that holds nothing and keeps no parameters is not remade: the document-changed
  // notifier reloads the palette, which deletes every part that is switched off, and a write
  // there would change the document again, for ever.
  const bool qrHeld = qrGroup_ && (!IsGroupEmpty(qrGroup_) || qrOffsetX_ != -1);
  const bool uscHeld = uscGroup_ && (!IsGroupEmpty(uscGroup_) || uscOffset_ != -1);
  const bool layerIsEmpty = IsGroupEmpty(qrGroup_) && IsGroupEmpty(uscGroup_);
  if (!((parts & kQRPart) && qrHeld) && !((parts & kUSCPart) && uscHeld) && !layerIsEmpty) return false;
  if (!Unlock()) return false;
  bool changed = false;
  bool ok = true;
  if ((parts & kQRPart) && qrGroup_) {
    changed = true;
    ok = RemakeGroup(qrGroup_, kQRGroupName, true);
    // No corners and index -1: this clears the identification fields without asking for an
    // artboard.
    if (!keepXMP) WriteQRXMPInfo(0, 0, 0, 0, "", -1, 0);
  }
  if (ok && (parts & kUSCPart) && uscGroup_) {
    changed = true;
    ok = RemakeGroup(uscGroup_, kUSCGroupName, false);
  }
  if (ok && IsGroupEmpty(qrGroup_) && IsGroupEmpty(uscGroup_)) {
    int32_t count = 0;
    if (sAILayer->CountLayers(&count) == kSPNoError && count <= 1) {
      // A document keeps at least one layer.
      AILayerHandle spare = nullptr;
      sAILayer->InsertLayer(nullptr, kPlaceBelowAll, &spare);
    }
    if (sAILayer->DeleteLayer(layer_) == kSPNoError) {
      // The groups went with their layer, so the handles must not be used again.
      layer_ = nullptr;
      qrGroup_ = uscGroup_ = nullptr;
      if (!keepXMP) WriteQRXMPInfo(0, 0, 0, 0, "", -1, 0);
      return true;
    }
  }
  // Locked again whatever failed above.
  Lock();
  return changed && ok;
}

// Redraws the codes of every artboard when the request differs from what is stored. The document
// name is part of the comparison because the codes contain it: saving under another name makes
// them out of date even with the same offsets.
bool CutQRLayer::CreateQRCodes(double offsetX, double offsetY, double size, int corners) {
  ai::UnicodeString name("");
  if (!DocumentName(name)) return false;
  const std::string fullName = name.as_UTF8(), name24 = FirstCharacters(fullName, 24);
  FindQRUSCLayer();
  if (offsetX == qrOffsetX_ && offsetY == qrOffsetY_ && size == qrSize_ && corners == qrCorners_ &&
      name24 == docName_.as_UTF8())
    return false;
  drawingFailed_ = false;
  // Must come before the members are assigned below, since emptying the part resets them to -1.
  DeleteQRUSCLayer(kQRPart, false);
  if (!CreateQRUSCLayer()) return DrawingFails("");
  qrOffsetX_ = offsetX;
  qrOffsetY_ = offsetY;
  qrSize_ = size;
  qrCorners_ = corners;
  docName_ = ai::UnicodeString(name24);
  if (!Unlock()) return DrawingFails("");
  // The result is kept until after Lock, so that a failed write does not leave the layer unlocked.
  bool written = QRWriteGroupInfo(qrGroup_);
  if (!Lock() || !written) return DrawingFails("");

  AIRealPoint origin{};
  AIDocumentSetup setup{};
  if (!DocumentOriginAndSize(origin, setup)) return DrawingFails("");
  const double w = ScaleFactor();
  Artboards boards;
  if (!boards.Ok()) return DrawingFails("");
  const int active = boards.Active(), count = boards.Count();
  for (int i = 0; i < count; ++i) {
    std::string boardName;
    double W = 0, H = 0;
    if (!boards.SetActive(i) || !boards.Get(i, boardName, W, H)) {
      DrawingFails(boardName);
      // Failures inside the loop break out instead of returning, so that the active artboard is
      // restored below.
      break;
    }
    // The rulers follow the active artboard, so its origin is read once it is active.
    if (!DocumentOriginAndSize(origin, setup) || !Unlock()) {
      DrawingFails(boardName);
      break;
    }
    const double ox = origin.h, oy = origin.v;
    bool made = NewGroup(qrGroup_, kPlaceInsideOnBottom, boardName, artboardGroup_);
    if (!Lock() || !made) {
      DrawingFails(boardName);
      break;
    }
    // Subtracting the ruler origin turns distances from the artboard's lower left corner into
    // ruler coordinates. CreateQRCode takes a code's upper left corner, hence the extra size in
    // right and topRow. With W 1000, H 700, size 50, both offsets 20 and origin 0, left is 20,
    // right 930, bottomRow 680 and topRow 70.
    const double left = w * offsetX - ox, right = W - w * size - w * offsetX - ox;
    const double bottomRow = H - oy - w * offsetY, topRow = w * offsetY + w * size - oy;
    struct Code { int bit; const char* letter; double x, y; };
    // The names do not give the place on the page. The vertical axis grows upwards, so bottomRow
    // is the upper row: L is upper left, B upper right, T lower left and R lower right.
    // IdentificationBag uses the same places.
    const Code codes[] = {{kLeft, "L", left, bottomRow}, {kBottom, "B", right, bottomRow},
                          {kTop, "T", left, topRow}, {kRight, "R", right, topRow}};
    for (const Code& code : codes)
      if ((corners & code.bit) && !CreateQRCode(QRText(i, count, fullName, code.letter), code.x, code.y, size, w)) {
        DrawingFails(boardName);
        break;
      }
    if (drawingFailed_) break;
    WriteQRXMPInfo(w * offsetX, w * offsetY, w * size, corners, name24, i, 1);
  }
  boards.SetActive(active);
  return !drawingFailed_;
}

// Draws one code with its upper left corner at x, y: a white square first, then a black square for
// each dark module. size is unscaled and w the scale factor. The layer must be locked on entry and
// is locked again on leaving.
bool CutQRLayer::CreateQRCode(const std::string& text, double x, double y, double size, double w) {
  if (!layer_ || !artboardGroup_) return false;
  char cut[kMaxQRTextBytes + 1];
  Qel_CopyCut(text, cut, sizeof cut, true);
  // Encoding throws if the text is too long for a code, which the cut above guards against. It
  // also comes before Unlock, so an exception would find the layer still locked.
  const qrcodegen::QrCode symbol = qrcodegen::QrCode::encodeText(cut, qrcodegen::QrCode::Ecc::MEDIUM);
  if (!Unlock()) return false;
  bool ok = true;
  AIArtHandle code = nullptr;
  if (!NewGroup(artboardGroup_, kPlaceInsideOnTop, "QR Code", code)) ok = false;
  // Side of the code, width of the white margin and width of one module. A code of 29 modules
  // drawn 58 points wide has modules of 2 points.
  const double cw = size * w, q = kQRMargin * w, m = cw / symbol.getSize();
  AIArtHandle path = nullptr;
  if (ok) ok = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, code, &path) == kSPNoError &&
               SetRectanglePath(path, x - q, y + q, x + cw + q, y - cw - q) &&
               // White that overprints paints nothing: the square knocks out what lies beneath
               // so that the code scans from the printed sheet.
               FillGray(path, 0, false);
  for (int r = 0; ok && r < symbol.getSize(); ++r)
    for (int c = 0; ok && c < symbol.getSize(); ++c) {
      // getModule takes the column first. Light modules are skipped, since the white square
      // already shows there.
      if (!symbol.getModule(c, r)) continue;
      // Edges are computed from the index rather than added up, so neighbouring modules share the
      // same coordinate and no rounding error builds up across the code.
      ok = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, code, &path) == kSPNoError &&
           SetRectanglePath(path, x + c * m, y - r * m, x + (c + 1) * m, y - (r + 1) * m) && FillGray(path, 1, true);
    }
  return Lock() && ok;
}

// Describes the chosen codes of one artboard as XML. Boxes are measured in points from the
// artboard's lower left corner: with W 1000, x0 and y0 20 and s 50, R spans 930 to 980 across and
// 20 to 70 up, which is where CreateQRCodes draws it. The caller passes lengths already scaled.
std::string CutQRLayer::IdentificationBag(double x0, double y0, double s, int corners, double W, double H,
                                          int index, int artboardCount, const std::string& documentName) {
  struct Item { int bit; const char* letter; double minX, minY, maxX, maxY; const char* o[4]; };
  // The last four numbers form a 2 by 2 rotation: L is upright, R turned by half, and T and B are
  // quarter turns in opposite directions.
  const Item items[] = {
      {kTop, "T", x0, y0, x0 + s, y0 + s, {"0.0", "1.0", "-1.0", "0.0"}},
      {kLeft, "L", x0, H - s - y0, x0 + s, H - y0, {"1.0", "0.0", "0.0", "1.0"}},
      {kRight, "R", W - s - x0, y0, W - x0, y0 + s, {"-1.0", "0.0", "0.0", "-1.0"}},
      {kBottom, "B", W - s - x0, H - s - y0, W - x0, H - y0, {"0.0", "-1.0", "1.0", "0.0"}}};
  std::string bag = std::string("<rdf:Bag xmlns:stRef=\"") + kStRefNamespace + "\">";
  for (const Item& item : items) {
    if (!(corners & item.bit)) continue;
    bag += "   <rdf:li rdf:parseType=\"Resource\">";
    bag += "     <stRef:Unit>Points</stRef:Unit>";
    bag += Element("BoundingBoxMinPosX", Fixed(item.minX)) + Element("BoundingBoxMinPosY", Fixed(item.minY)) +
           Element("BoundingBoxMaxPosX", Fixed(item.maxX)) + Element("BoundingBoxMaxPosY", Fixed(item.maxY));
    for (int k = 0; k < 4; ++k) bag += Element(("OrientationIndex" + std::to_string(k + 1)).c_str(), item.o[k]);
    bag += Element("OrientationTranslationX", "0.0") + Element("OrientationTranslationY", "0.0");
    // A cutting table finds the sheet by the text its code holds.
    bag += Element("Value", EscapeXML(QRText(index, artboardCount, documentName, item.letter)));
    bag += Element("PositionId", item.letter);
    bag += Element("EncodingDetails", "QR");
    bag += "   </rdf:li>";
  }
  return bag + "</rdf:Bag>";
}

// Replaces the document's identification fields, or empties them when corners is 0. The name and
// count passed in are ignored and read from the document instead. A negative index skips the
// artboard lookup and is meant for emptying, when no sizes are needed.
bool CutQRLayer::WriteQRXMPInfo(double x0, double y0, double s, int corners, const std::string&, int index,
                                int) {
  AIDocumentSetup setup{};
  ai::UnicodeString docName("");
  if (sAIDocument->GetDocumentSetup(&setup) != kSPNoError || !DocumentName(docName)) return false;
  const std::string name = docName.as_UTF8();
  double W = 0, H = 0;
  int artboards = 0;
  if (index >= 0) {
    Artboards boards;
    std::string boardName;
    if (!boards.Get(index, boardName, W, H)) return false;
    // The codes' texts number the artboards whenever the document has several, whatever the
    // caller's count; the values must be those texts.
    artboards = boards.Count();
  }
  std::string packet;
  if (!CutXMP::GetDocumentPacket(packet)) return false;
  // Fields already in the packet are cut out under both prefixes, so that an old bag does not
  // remain beside the new one.
  deleteBetweenStrings(packet, "<xmp:CutterIdentificationFields>", "</xmp:CutterIdentificationFields>");
  deleteBetweenStrings(packet, "<cutter:IdentificationFields>", "</cutter:IdentificationFields>");
  std::string serialised;
  if (!CutXMP::SetProperty(packet, CutXMP::kIdentificationFields, corners ? kPlaceholder : "", serialised))
    return false;
  if (corners) {
    // The bag is put in after serialising, because as a plain property value its markup would be
    // escaped to text.
    size_t at = serialised.find(kPlaceholder);
    if (at != std::string::npos)
      serialised.replace(at, std::strlen(kPlaceholder),
                         IdentificationBag(x0, y0, s, corners, W, H, index, artboards, name));
  }
  return sAIDocument->SetDocumentXAP(serialised.c_str()) == kSPNoError;
}

// Computes the mark centres for one artboard in ruler coordinates, without touching the document.
// A chosen corner gets a few fixed marks close together, then rows from there along its two edges.
// Here Bottom is the lower right corner, Top the upper left, Right the lower left and Left the
// upper right.
std::vector<CutQRLayer::Point> CutQRLayer::USCMarkCentres(double W, double H, double ox, double oy, double w,
                                                          double offset, double stagger, int corners) {
  std::vector<Point> p;
  // e is one millimetre in drawing units and g the offset from the edge. Centres lie at g + 3 * e,
  // so a mark of 3 mm radius has its rim exactly g from the edge. Amax + h is 1197 mm, which
  // limits how far a capped row reaches from its corner.
  const double e = kMillimetre * w, g = w * offset, s = w * stagger, h = g - 5 * e, Amax = 1197 * e - h;
  const double X0 = -ox, YT = H - oy;
  // An artboard gets marks only if both sides exceed 800 mm; at exactly 800 the list is empty,
  // which CreateUSCMarks does not count as a failure.
  if (!(W > 800 * e && H > 800 * e)) return p;
  if (corners & kBottom) {
    p.push_back({X0 + W - h - 63 * e, YT - H + g + 3 * e});
    p.push_back({X0 + W - g - 3 * e, YT - H + h + 63 * e});
    p.push_back({X0 + W - g - 3 * e, YT - H + h + 103 * e});
    // With Right chosen too, that corner draws the row along the bottom edge, so it is left out
    // here. The three similar tests below likewise keep an edge from getting two rows.
    if (!(corners & kRight))
      USCLine(p, std::min(Amax, W - 203 * e - h) - 63 * e, e, X0 + W - h - 63 * e, YT - H + g + 3 * e, -1, 0, 0, s);
    USCLine(p, H - 306 * e - h, e, X0 + W - g - 3 * e, YT - H + h + 103 * e, 0, 1, -s, 0);
  }
  if (corners & kTop) {
    p.push_back({X0 + h + 63 * e, YT - g - 3 * e});
    p.push_back({X0 + h + 103 * e, YT - g - 3 * e});
    p.push_back({X0 + g + 3 * e, YT - h - 63 * e});
    if (!(corners & kLeft))
      USCLine(p, std::min(Amax, W - 203 * e - h) - 103 * e, e, X0 + h + 103 * e, YT - g - 3 * e, 1, 0, 0, -s);
    USCLine(p, H - 266 * e - h - ((corners & kRight) ? h : 0), e, X0 + g + 3 * e, YT - h - 63 * e, 0, -1, s, 0);
  }
  if (corners & kRight) {
    p.push_back({X0 + h + 63 * e, YT - H + g + 3 * e});
    p.push_back({X0 + g + 3 * e, YT - H + h + 63 * e});
    p.push_back({X0 + g + 3 * e, YT - H + h + 103 * e});
    p.push_back({X0 + g + 3 * e, YT - H + h + 143 * e});
    USCLine(p, W - 306 * e - h, e, X0 + h + 103 * e, YT - H + g + 3 * e, 1, 0, 0, s);
    if (!(corners & kTop))
      USCLine(p, std::min(Amax, H - 203 * e - h) - 103 * e, e, X0 + g + 3 * e, YT - H + h + 103 * e, 0, 1, s, 0);
  }
  if (corners & kLeft) {
    p.push_back({X0 + W - h - 63 * e, YT - g - 3 * e});
    p.push_back({X0 + W - h - 103 * e, YT - g - 3 * e});
    p.push_back({X0 + W - h - 143 * e, YT - g - 3 * e});
    p.push_back({X0 + W - g - 3 * e, YT - h - 63 * e});
    USCLine(p, W - 266 * e - h - ((corners & kTop) ? h : 0), e, X0 + W - h - 63 * e, YT - g - 3 * e, -1, 0, 0, -s);
    if (!(corners & kBottom))
      USCLine(p, std::min(Amax, H - 203 * e - h) - 63 * e, e, X0 + W - g - 3 * e, YT - h - 63 * e, 0, -1, -s, 0);
  }
  return p;
}

// Follows the same course as CreateQRCodes, but the marks depend on neither the document name nor
// the XMP packet, so neither is looked at to decide on a redraw.
bool CutQRLayer::CreateUSCMarks(double offset, double stagger, int corners) {
  FindQRUSCLayer();
  if (offset == uscOffset_ && stagger == uscStagger_ && corners == uscCorners_) return false;
  drawingFailed_ = false;
  DeleteQRUSCLayer(kUSCPart, false);
  if (!CreateQRUSCLayer()) return DrawingFails("");
  uscOffset_ = offset;
  uscStagger_ = stagger;
  uscCorners_ = corners;
  if (!Unlock()) return DrawingFails("");
  bool written = USCWriteGroupInfo(uscGroup_);
  if (!Lock() || !written) return DrawingFails("");
  AIRealPoint origin{};
  AIDocumentSetup setup{};
  if (!DocumentOriginAndSize(origin, setup)) return DrawingFails("");
  const double w = ScaleFactor(), e = kMillimetre * w;
  Artboards boards;
  if (!boards.Ok()) return DrawingFails("");
  const int active = boards.Active(), count = boards.Count();
  for (int i = 0; i < count; ++i) {
    std::string boardName;
    double W = 0, H = 0;
    if (!boards.SetActive(i) || !boards.Get(i, boardName, W, H) || !Unlock()) {
      DrawingFails(boardName);
      break;
    }
    // The rulers follow the active artboard, so its origin is read once it is active.
    const bool made =
        DocumentOriginAndSize(origin, setup) && NewGroup(uscGroup_, kPlaceInsideOnBottom, boardName, artboardGroup_);
    if (!Lock() || !made) {
      DrawingFails(boardName);
      break;
    }
    // Above 12000 mm on either side the view is left as it is while the marks are drawn.
    oversized_ = W > 12000 * e || H > 12000 * e;
    AIRealPoint centre{};
    AIReal zoom = 1;
    // Centre and zoom are read before FitInWindow changes them; the order of the conditions
    // matters. If one of them cannot be read, the view is not changed at all.
    const bool fitted = !oversized_ && sAIDocumentView->GetDocumentViewCenter(nullptr, &centre) == kSPNoError &&
                        sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom) == kSPNoError && FitInWindow();
    for (const Point& p : USCMarkCentres(W, H, origin.h, origin.v, w, offset, stagger, corners))
      if (!CreateUSCMark(p.x, p.y, w)) {
        DrawingFails(boardName);
        break;
      }
    // Restored before the failure test below, so the user gets the old view back even when a mark
    // failed.
    if (fitted) {
      sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
      sAIDocumentView->SetDocumentViewZoom(nullptr, zoom);
    }
    if (drawingFailed_) break;
  }
  boards.SetActive(active);
  return !drawingFailed_;
}

// Draws one mark centred on x, y as a closed path of four curves. CreateUSCMarks must have set
// artboardGroup_ to the current artboard's group.
bool CutQRLayer::CreateUSCMark(double x, double y, double w) {
  if (!artboardGroup_ || !Unlock()) return false;
  AIArtHandle path = nullptr;
  const double r = kUSCDiameter * w / 2, k = kHandle * r;
  AIPathSegment segments[4] = {};
  // Anchors run anticlockwise from the right: right, top, left, bottom. The handles lie along the
  // tangent, and equal lengths on both sides keep the joins smooth. At full scale r is about 8.5
  // points and k about 4.7.
  segments[0] = {{x + r, y}, {x + r, y - k}, {x + r, y + k}, false};
  segments[1] = {{x, y + r}, {x + k, y + r}, {x - k, y + r}, false};
  segments[2] = {{x - r, y}, {x - r, y + k}, {x - r, y - k}, false};
  segments[3] = {{x, y - r}, {x - k, y - r}, {x + k, y - r}, false};
  ai::UnicodeString name("USC Mark");
  bool ok = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, artboardGroup_, &path) == kSPNoError &&
            sAIArt->SetArtName(path, name.ref()) == kSPNoError &&
            sAIPath->SetPathSegmentCount(path, 4) == kSPNoError &&
            sAIPath->SetPathSegments(path, 0, 4, segments) == kSPNoError &&
            sAIPath->SetPathClosed(path, true) == kSPNoError;
  // A path that failed skips the colour lookup, so no swatch is made for it; the null then leads
  // to the failure branch.
  AICustomColorHandle colour = ok ? RegmarkColour() : nullptr;
  if (colour) {
    AIPathStyle style{};
    style.fillPaint = true;
    style.fill.color.kind = kCustomColor;
    style.fill.color.c.c.color = colour;
    style.fill.color.c.c.tint = 0;
    style.fill.overprint = true;
    ok = sAIPathStyle->SetPathStyle(path, &style) == kSPNoError;
  } else {
    ok = false;
  }
  return Lock() && ok;
}
