/*
 * Fills a modal dialog with a text view and an OK button. BuildItems creates both; LoadSettings
 * and OnBoundsChanged use them, so it has to run first. A missing folder or an unreadable or empty
 * file leaves the view blank.
 */
#include "LegalNoticesDialog.h"

#include <cstddef>

#include <QString>

#include "LegalNoticesTextEdit.h"
#include "Qel_AIPlugin.h"
#include "RegularFile.h"
#include "VOADM_TextPushButton.h"

using namespace qVOADM;

namespace {

constexpr const char* kFileName = "/LegalNotices.html";
constexpr const char* kAnchor = "Copyright";
constexpr int32_t kMinWidth = 450;
constexpr int32_t kMinHeight = 400;
// Far more than the notices need; a FIFO or device in the file's place is not read.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

}  // namespace

LegalNoticesDialog::LegalNoticesDialog(Qel_AIPlugin* plugin) : VOADM_ModalDialog(true), fPlugin(plugin) {}

std::string LegalNoticesDialog::ReadJoinedLines(const std::string& path) {
  std::string text, joined;
  if (!RegularFile_Read(path.c_str(), kMaxFileBytes, text, nullptr)) return joined;
  joined.reserve(text.size());
  // Nothing takes a line feed's place: "a\nb" becomes "ab", while a carriage return stays.
  for (char c : text)
    if (c != '\n') joined += c;
  return joined;
}

void LegalNoticesDialog::BuildItems() {
  fText = new LegalNoticesTextEdit(this, "", false);
  fText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fOK = new VOADM_TextPushButton(this, "OK");
  SetDefaultItem(fOK);
  SetMinSize(kMinWidth, kMinHeight);
}

void LegalNoticesDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fOK) EndModal(1);
}

void LegalNoticesDialog::LoadSettings() {
  const char* folder = fPlugin ? fPlugin->GetLocAndHelpFolder() : nullptr;
  if (!folder) return;
  std::string html = ReadJoinedLines(std::string(folder) + kFileName);
  if (html.empty()) return;
  fText->document()->setHtml(QString::fromUtf8(html.data(), static_cast<int>(html.size())));
  // The anchor is looked up in the current document, so the HTML has to be set first.
  fText->scrollToAnchor(kAnchor);
}

void LegalNoticesDialog::OnBoundsChanged() {
  // The order matters: the button goes to its corner first, then the text is placed relative to
  // it, and the bottom edge that gives is read back below.
  fOK->AlignToParent(kADMMoveRight | kADMMoveBottom);
  fOK->PutAbove(fText, kADMAlignMarker, kADMStandardSpacing);
  IADMRect margin;
  GetLocalMarginRect(margin);
  IADMRect bounds;
  fText->GetBoundsRect(bounds);
  // The bottom stays above the button; the view takes all the room above it.
  fText->SetBoundsRect(IADMRect{margin.left, margin.top, margin.right, bounds.bottom});
}
