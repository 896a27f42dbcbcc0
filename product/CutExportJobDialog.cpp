#include "CutExportJobDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "AIArt.h"
#include "AIArtboard.h"
#include "AIDocumentUtils.h"
#include "AILayer.h"
#include "AIPreference.h"
#include "AITimer.h"
#include "CutPlugin.h"
#include "CutPreferences.h"
#include "CutQRLayer.h"
#include "CutQRUSCDialog.h"
#include "CutXMP.h"
#include "ExportActionParameters.h"
#include "ExportJobNames.h"
#include "ExportSeparations.h"
#include "KerbixTimers.h"
#include "Qel_AIUtilities.h"
#include "Qel_ArtIterator.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "VOADM_Group.h"
#include "VOADM_Label.h"
#include "VOADM_NumericEdit.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Toggle.h"

using namespace qVOADM;

namespace {

constexpr const char* kPrintFolderKey = "ExportJobPrintFolder";
constexpr const char* kCutFolderKey = "ExportJobCutFolder";
constexpr const char* kPreviewLayerTitle = "Pelvo Preview Image";
constexpr const char* kRegmarkLayerTitle = "Regmark";
constexpr const char* kPDFFormat = "PDF File Format";
constexpr size_t kMaxPathBytes = 2047;
constexpr int kFolderPicture = 16247;
constexpr int kWidth = 520, kHeight = 330;

constexpr const char* kNote =
    "\xE2\x93\x98  When exporting Print Files the Adobe PDF Presets selection dialog will open, select the preset to "
    "be used for print files (ex: [High Quality Print]) and then select Save PDF.  Similarly, when exporting Cut "
    "Files, select the preset to be used for cut files (ex: Orbane Pelvo PDF Cut File).";
constexpr const char* kTempFolderError =
    "Error creating temporary directory.  This can happen on a new unsaved document or the source document is in a "
    "read only directory.  Operation aborted!";
constexpr const char* kBadJobName =
    "The job name cannot be used for file names: it must not be empty, start with \".\", hold \"/\", \"\\\" or "
    "control characters, or make file names longer than 255 bytes.";

// The alert in the user's language: a text made of parts was translated part by part already, and
// is found in no translation as a whole.
void Alert(const std::string& text) {
  if (sAIUser) sAIUser->MessageAlert(Utilities::Translated(text.c_str()).c_str());
}

// A write the document's metadata refused is told with its cause.
void AlertMetadataRefusal() {
  if (const char* cause = CutXMP::RefusalText(CutXMP::DocumentRefusal())) Alert(cause);
}

// The document's file as the host holds it, byte for byte: the run saves, reopens and removes
// files by this path, and a name in another Unicode normalisation than the one it was saved
// under names no file.
std::string CurrentDocumentPath() {
  ai::FilePath file;
  if (Qel_AIUtilities::GetDocumentFileSpecification(file) != kSPNoError) return "";
  try {
    std::string path = file.GetFullPathUTF8();
    return path.size() > kMaxPathBytes ? "" : path;
  } catch (const ai::Error&) {
    return "";
  }
}

int ArtboardCount() {
  AIArtboardListRef list = nullptr;
  if (!sAIArtboard || sAIArtboard->GetArtboardList(&list) != kSPNoError || !list) return 0;
  int32_t count = 0;
  if (sAIArtboard->GetCount(list, &count) != kSPNoError) count = 0;
  sAIArtboard->ReleaseArtboardList(list);
  return count;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FileName(const ai::FilePath& path) { return path.IsEmpty() ? "" : path.GetFullPathUTF8(); }

std::string LayerTitle(AILayerHandle layer) {
  ai::UnicodeString title("");
  if (sAILayer->GetLayerTitle(layer, title.ref()) != kSPNoError) return "";
  return title.as_UTF8();
}

void DeleteLayerTitled(const std::string& title) {
  AILayerHandle layer = nullptr;
  ai::UnicodeString text(title);
  if (sAILayer->GetLayerByTitle(&layer, text.ref()) == kSPNoError && layer) sAILayer->DeleteLayer(layer);
}

std::vector<std::string> AvailableLineTypeNames() {
  std::vector<AIColorWrapper> records;
  CutPreferences::LoadAvailableCurveLayers(records);
  std::vector<std::string> names;
  for (const AIColorWrapper& record : records) names.push_back(record.name.as_UTF8());
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

CutQRUSCDialog* QRUSCPalette() {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  return plugin ? plugin->GetCutQRUSCDialog() : nullptr;
}

// Closes the document in front, dropping its changes.
AIErr CloseWithoutSaving(ExportActionParameters& parameters) {
  parameters.SetBoolean(kActionKeyAllDocuments, false);
  parameters.SetBoolean(kActionKeySaveChanges, false);
  return parameters.Play(kActionCloseDocument);
}

}  // namespace

CutExportJobDialog::CutExportJobDialog(Qel_AIPlugin* plugin) : fPlugin(plugin) {
  Create("Export Production Files", kADMTabbedResizingFloatingDialogStyle, 0, 16248);
}

CutExportJobDialog::~CutExportJobDialog() = default;

void CutExportJobDialog::BuildItems() {
  fJobNameLabel = new VOADM_Label(this, "Job Name:", true);
  fJobNameEdit = new VOADM_TextEdit(this, "Untitled-1", false, false);
  fCopiesLabel = new VOADM_Label(this, "Copies:", true);
  fCopiesEdit = new VOADM_NumericEdit(this, 1, 100000, 1, false, -1);
  fCopiesEdit->SetUnits(0);
  fCopiesEdit->SetIntValue(1);
  fCopiesEdit->SetStepIntAmount(1);
  fCopiesEdit->ShowButtons(true);

  fPrintGroup = new VOADM_Group(this, "", true);
  fPrintFilesLabel = new VOADM_Label(this, "Print Files:", true);
  fPrintExportToLabel = new VOADM_Label(this, "Export to:", true);
  fPrintFolderEdit = new VOADM_TextEdit(this, "<Select print files folder>", false, false);
  fPrintFolderButton = new VOADM_PicturePushButton(this, kFolderPicture);
  fPrintExportButton = new VOADM_TextPushButton(this, "Export");
  fIndividuallyToggle = new VOADM_Toggle(this, "Export Artboards Individually", true);
  fIndividuallyToggle->SetValue(false);
  fNoteLabel = new VOADM_Label(this, kNote, true);

  fCutGroup = new VOADM_Group(this, "", true);
  fCutFilesLabel = new VOADM_Label(this, "Cut Files:", true);
  fCutExportToLabel = new VOADM_Label(this, "Export to:", true);
  fCutFolderEdit = new VOADM_TextEdit(this, "<Select cut files folder>", false, false);
  fCutFolderButton = new VOADM_PicturePushButton(this, kFolderPicture);
  fCutExportButton = new VOADM_TextPushButton(this, "Export");

  fCloseButton = new VOADM_TextPushButton(this, "Close");

  // Every item starts at the size its content wants; the layout then sets the widths it fixes.
  for (VOADM_Item* item : std::vector<VOADM_Item*>{
           fJobNameLabel, fJobNameEdit, fCopiesLabel, fCopiesEdit, fPrintFilesLabel, fPrintExportToLabel,
           fPrintFolderEdit, fPrintFolderButton, fPrintExportButton, fIndividuallyToggle, fCutFilesLabel,
           fCutExportToLabel, fCutFolderEdit, fCutFolderButton, fCutExportButton, fCloseButton})
    item->ResizeToBestSize();

  Size(kWidth, kHeight);
  SetMinSize(kWidth, kHeight);
  SetMaxSize(kWidth, kHeight);
}

void CutExportJobDialog::OnBoundsChanged() {
  if (!fCloseButton) return;
  constexpr int kGap = 4, kFolderWidth = 400, kGroupWidth = 512, kGroupBottom = 16, kInset = 8;
  // Places item under (or right of) the reference at the given left (or top) edge.
  auto under = [](VOADM_Item* reference, VOADM_Item* item, int left, int gap) {
    reference->PutUnder(item, kADMAlignMarker, gap);
    item->Move(left, item->Top());
  };
  auto right = [](VOADM_Item* reference, VOADM_Item* item, int gap) {
    reference->PutRight(item, kADMAlignMarker, gap);
    item->Move(item->Left(), reference->Top() + (reference->Height() - item->Height()) / 2);
  };
  fJobNameLabel->Move(0, 0);
  fJobNameLabel->Move(2, 14, true);
  fJobNameEdit->SetWidth(kFolderWidth);
  under(fJobNameLabel, fJobNameEdit, fJobNameLabel->Left(), kGap);
  right(fJobNameEdit, fCopiesEdit, 8);
  fCopiesEdit->SetWidth(kWidth - 6 - fCopiesEdit->Left());
  fCopiesEdit->PutAbove(fCopiesLabel, kADMAlignMarker, kGap);
  fCopiesLabel->Move(fCopiesEdit->Left(), fCopiesLabel->Top());

  // One group: its title label above it, "Export to:", the folder edit and its button in a row,
  // then what the group holds below the row; the group ends 16 below its Export button.
  auto layGroup = [&](VOADM_Item* above, VOADM_Group* group, VOADM_Label* title, VOADM_Label* exportTo,
                      VOADM_TextEdit* folder, VOADM_Item* button, VOADM_Toggle* toggle, VOADM_Label* note,
                      VOADM_Item* exportButton) {
    under(above, title, fJobNameLabel->Left(), 6);
    group->Move(0, title->Bottom() + kGap);
    group->SetWidth(kGroupWidth);
    folder->SetWidth(kFolderWidth);
    exportTo->Move(group->Left() + kInset, group->Top() + 10);
    folder->Move(exportTo->Right() + 6, exportTo->Top() - (folder->Height() - exportTo->Height()) / 2);
    right(folder, button, 4);
    VOADM_Item* last = folder;
    if (toggle) {
      under(folder, toggle, folder->Left(), 4);
      note->SetWidth(button->Right() - exportTo->Left(), true);
      under(toggle, note, exportTo->Left(), 4);
      last = note;
    }
    under(last, exportButton, button->Right() - exportButton->Width(), 4);
    group->SetHeight(exportButton->Bottom() + kGroupBottom - group->Top());
  };
  layGroup(fJobNameEdit, fPrintGroup, fPrintFilesLabel, fPrintExportToLabel, fPrintFolderEdit, fPrintFolderButton,
           fIndividuallyToggle, fNoteLabel, fPrintExportButton);
  layGroup(fPrintGroup, fCutGroup, fCutFilesLabel, fCutExportToLabel, fCutFolderEdit, fCutFolderButton, nullptr,
           nullptr, fCutExportButton);
  IADMRect bounds;
  GetLocalRect(bounds);
  fCloseButton->Move(bounds.right - fCloseButton->Width() - 6, bounds.bottom - fCloseButton->Height() - 6);
}

void CutExportJobDialog::Notify(IADMNotifier& notifier) {
  VOADM_NonModalDialog::Notify(notifier);
  if (notifier.GetNotifierType() != kADMPanelShownNotifier || !fJobNameEdit) return;
  // The job name shown follows the same rule as on a document change, so that both exports of a
  // reopened job are named alike.
  UpdateJobNameToDocument();
  fWrittenCopies = ReadDocumentNumCopies();
  char folder[kMaxPathBytes + 1];
  const char* section = CutPreferences::kExportSection;
  if (sAIPreference && sAIPreference->GetStringPreference(section, kPrintFolderKey, folder, sizeof folder) == kSPNoError)
    fPrintFolderEdit->SetText(folder, true);
  if (sAIPreference && sAIPreference->GetStringPreference(section, kCutFolderKey, folder, sizeof folder) == kSPNoError)
    fCutFolderEdit->SetText(folder, true);
}

void CutExportJobDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fPrintFolderButton || item == fCutFolderButton) {
    const bool print = item == fPrintFolderButton;
    char folder[kMaxPathBytes + 1];
    if (Qel_AIUtilities::StandardGetDirectoryDialog(
            print ? "Select output print files directory" : "Select output cut files directory", nullptr, folder,
            sizeof folder))
      (print ? fPrintFolderEdit : fCutFolderEdit)->SetText(folder, true);
  } else if (item == fJobNameEdit) {
    WriteDocumentJobName(JobNameText());
  } else if (item == fPrintExportButton || item == fCutExportButton) {
    StartRun(item == fPrintExportButton);
  } else if (item == fCopiesEdit) {
    WriteDocumentNumCopies(CopiesValue());
  } else if (item == fCloseButton) {
    // Only a changed number is written: Close leaves a clean document clean.
    const int copies = CopiesValue();
    if (AIDocumentUtils::HasDocumentOpened() && copies != CutXMP::ReadCopies()) WriteDocumentNumCopies(copies);
    char folder[kMaxPathBytes + 1];
    if (sAIPreference) {
      fPrintFolderEdit->GetText(folder, sizeof folder);
      sAIPreference->PutStringPreference(CutPreferences::kExportSection, kPrintFolderKey, folder);
      fCutFolderEdit->GetText(folder, sizeof folder);
      sAIPreference->PutStringPreference(CutPreferences::kExportSection, kCutFolderKey, folder);
    }
    Show(false);
  }
}

// ---------------------------------------------------------------- document properties

void CutExportJobDialog::WriteDocumentJobName(const std::string& name) {
  if (!CutXMP::WriteJobName(name)) return AlertMetadataRefusal();
  if (sAIDocument) sAIDocument->SetDocumentModified(true);
}

void CutExportJobDialog::WriteDocumentNumCopies(int copies) {
  if (!CutXMP::WriteCopies(copies)) return AlertMetadataRefusal();
  fWrittenCopies = copies;
  if (sAIDocument) sAIDocument->SetDocumentModified(true);
}

std::string CutExportJobDialog::ReadDocumentJobName() { return CutXMP::ReadJobName(); }

int CutExportJobDialog::ReadDocumentNumCopies() {
  const int copies = CutXMP::ReadCopies();
  if (fCopiesEdit) fCopiesEdit->SetIntValue(copies);
  return copies;
}

void CutExportJobDialog::UpdateJobNameToDocument() {
  ai::UnicodeString name;
  if (!fJobNameEdit || AIDocumentUtils::GetDocumentFileNameNoExt(name) != kSPNoError) return;
  const std::string stored = ReadDocumentJobName();
  fJobNameEdit->SetText(stored.empty() ? name.as_UTF8().c_str() : stored.c_str(), true);
}

std::string CutExportJobDialog::JobNameText() {
  // Far more than a job name may have, so that a longer one is seen whole and refused.
  char text[kMaxPathBytes + 1];
  fJobNameEdit->GetText(text, sizeof text);
  return text;
}

int CutExportJobDialog::CopiesValue() { return fCopiesEdit ? fCopiesEdit->GetIntValue() : 1; }

// ---------------------------------------------------------------- the run

void CutExportJobDialog::StartRun(bool print) {
  if (!AIDocumentUtils::HasDocumentOpened()) return;
  const bool modified = AIDocumentUtils::IsDocumentDirty();
  const std::string jobName = JobNameText();
  char folderText[kMaxPathBytes + 1];
  (print ? fPrintFolderEdit : fCutFolderEdit)->GetText(folderText, sizeof folderText);
  const std::string folder = folderText;

  if (modified) return Alert("Please save document before export!");
  if (!IsFolder(folder)) return Alert(print ? "Job PRINT folder does not exist!" : "Job CUT folder does not exist!");
  if (!ExportJobNames::IsUsableJobName(jobName)) return Alert(kBadJobName);
  // The copy must take the job's copies, material-size rule and identification fields: a packet
  // that cannot is found before anything is made.
  if (const char* cause = CutXMP::RefusalText(CutXMP::DocumentRefusal())) return Alert(cause);

  const int artboards = ArtboardCount();
  const bool numbered = artboards > 1 && (!print || fIndividuallyToggle->GetValue());
  const auto names = ExportJobNames::ExpectedNames(jobName, print ? ExportJobNames::kPrintSuffix : ExportJobNames::kCutSuffix,
                                                   artboards, numbered);
  // Every name the run writes must fit before anything is made: the print or cut files, and the
  // copy, which is saved in the document's own format and so takes its extension.
  if (!ExportJobNames::NamesFit(names, ".pdf") ||
      !ExportJobNames::NamesFit({jobName}, ExportJobNames::ExtensionOf(CurrentDocumentPath())))
    return Alert(kBadJobName);
  // Every spot colour reaches the files as the separation it names; one that cannot is refused
  // before anything is made, not found halfway by the PDF writer.
  if (auto unwritable = ExportSeparations::FindUnwritable()) return Alert(ExportSeparations::RefusalText(*unwritable));
  if (ExportJobNames::FolderHasMatchingFile(folder, names)) {
    const char* question = print ? "Job PRINT folder has matching job filename(s), OK to overwrite?"
                                 : "Job CUT folder has matching job filename(s), OK to overwrite?";
    if (!sAIUser || sAIUser->YesNoAlert(Utilities::Translated(question).c_str()) != kAIAnswerYes) return;
  }

  ai::FilePath copy;
  if (!CreateCurDocCopy(jobName, copy)) return;
  fCopyPath = copy;
  // The run writes into the folder as it stands now, by its full path.
  char* resolved = realpath(folder.c_str(), nullptr);
  (print ? fPrintFolder : fCutFolder) = ai::FilePath(ai::UnicodeString(resolved ? std::string(resolved) : folder));
  std::free(resolved);
  fStage = print ? kPrintPreset : kCutPreset;
  fCancelled = false;
  SetRunning(true);
  SetTimer(true);
}

bool CutExportJobDialog::CreateCurDocCopy(const std::string& jobName, ai::FilePath& copyPath) {
  fTempFolder.clear();
  fCopyPath = ai::FilePath();
  fUserDocumentPath = CurrentDocumentPath();
  const std::string documentFolder = ExportJobNames::ParentFolder(fUserDocumentPath);
  const std::string temp = documentFolder.empty() ? "" : ExportJobNames::FreeTempFolder(documentFolder);
  if (temp.empty() || temp.size() > kMaxPathBytes || mkdir(temp.c_str(), 0777) != 0) {
    Alert(kTempFolderError);
    return false;
  }
  fTempFolder = temp;

  ExportActionParameters parameters;
  if (!parameters.Valid()) {
    AbortRun("no action parameters could be made");
    return false;
  }
  parameters.SetText(kActionKeyName, ExportJobNames::InFolder(temp, jobName));
  parameters.SetBoolean(kActionKeyFormatParameters, false);
  if (parameters.Play(kActionSaveDocumentAs) != kSPNoError) {
    AbortRun("the document copy could not be saved");
    return false;
  }
  // Known from here on, so that a failure further on still removes the copy's file.
  fCopyPath = ai::FilePath(ai::UnicodeString(CurrentDocumentPath()));
  if (CutQRUSCDialog* qr = QRUSCPalette()) qr->DrawQRCodes();
  if (!CutXMP::WriteCopies(CopiesValue())) {
    AbortRun("the number of copies could not be written into the document copy's metadata");
    return false;
  }
  if (parameters.Play(kActionSaveDocument) != kSPNoError) {
    AbortRun("the document copy could not be saved");
    return false;
  }
  copyPath = ai::FilePath(ai::UnicodeString(CurrentDocumentPath()));
  fCopyPath = copyPath;
  if (CloseWithoutSaving(parameters) != kSPNoError) {
    AbortRun("the document copy could not be closed");
    return false;
  }
  parameters.SetText(kActionKeyName, fUserDocumentPath);
  if (parameters.Play(kActionOpenDocument) != kSPNoError) {
    AbortRun("your document could not be opened again");
    return false;
  }
  return true;
}

void CutExportJobDialog::OutputJobFiles() {
  SetTimer(false);
  ExportActionParameters parameters;
  if (!parameters.Valid()) return;
  if (fStage == kPrintPreset || fStage == kCutPreset) {
    SetIgnoreQRUSCChanges(true);
    parameters.SetText(kActionKeyName, FileName(fCopyPath));
    parameters.SetInteger(kActionKeyColorModel, 2);
    // The copy's file may be gone: the host then opened nothing, and whatever is in front is the
    // user's, to be left as it is.
    if (parameters.Play(kActionOpenDocument) != kSPNoError)
      return AbortRun("the document copy could not be opened", false);
    if (!sAIDocument || sAIDocument->GetDocument(&fCopyDocument) != kSPNoError) fCopyDocument = nullptr;
    parameters.Fresh();
    const std::string folder = FileName(fStage == kPrintPreset ? fPrintFolder : fCutFolder);
    // A free name: a file of the user's with the preset file's name stays as it is.
    const std::string presetFile = ExportJobNames::FreePresetFile(folder);
    if (presetFile.empty())
      return AbortRun(Utilities::Filled(Utilities::Translated("no free name for the preset file in %s"), {folder}));
    AIDocumentWriteOptions options = {0, true, true, ""};
    ai::FilePath file{ai::UnicodeString(presetFile)};
    AIErr written = sAIDocument ? sAIDocument->WriteDocumentWithOptions(
                                      file.GetRef(), kAIPDFFileFormatName,
                                      kWriteFormatWrite | kWriteFormatAsCopy | kWriteFormatShowOptions, false, true,
                                      &options)
                                : kSPSuiteNotFoundError;
    unlink(presetFile.c_str());
    // The host tells no cause: the folder is blamed only when it is not writable.
    if (written != kSPNoError && written != kCanceledErr)
      return AbortRun(access(folder.c_str(), W_OK) == 0
                          ? "the host could not write the document as a PDF file"
                          : Utilities::Filled(Utilities::Translated("the PDF preset file could not be written in %s"),
                                              {folder}));
    fCancelled = written != kSPNoError;
    fStage = fStage == kPrintPreset ? kPrintExport : kCutExport;
    SetTimer(true);
    return;
  }
  if (fStage != kPrintExport && fStage != kCutExport) return;
  // Between the ticks the user may have closed the copy or brought another document to the
  // front: the current document is then one of theirs, which the run must leave alone.
  if (!CopyIsCurrent())
    return AbortRun("the document copy was closed or is no longer the document in front", false);
  if (!fCancelled) {
    const int artboards = ArtboardCount();
    QRParameters qr;
    bool ok = fStage == kPrintExport ? StripForPrint() && ExportPrint(parameters, artboards)
                                     : StripForCut(qr) && ExportCut(parameters, qr, artboards);
    if (!ok) return AbortRun(fStage == kPrintExport ? "the print files could not be written"
                                                   : "the cut files could not be written");
  }
  if (CloseWithoutSaving(parameters) != kSPNoError) return AbortRun("the document copy could not be closed");
  RemoveRunFiles();
  EndRun();
}

bool CutExportJobDialog::StripForPrint() {
  const std::vector<std::string> lineTypes = AvailableLineTypeNames();
  for (const std::string& name : lineTypes) DeleteLayerTitled(name);
  DeleteLayerTitled(kPreviewLayerTitle);
  Qel_ArtIterator iterator;
  std::vector<AIArtHandle> lineTyped;
  AIArtHandle art = nullptr;
  std::string lineType;
  while (iterator.Next(art))
    if (Utilities::CheckPathStyle(art, lineType) && Contains(lineTypes, lineType)) lineTyped.push_back(art);
  for (AIArtHandle path : lineTyped) sAIArt->DisposeArt(path);
  return true;
}

bool CutExportJobDialog::StripForCut(QRParameters& qrParameters) {
  Utilities::MoveAllCutArtworktoLayers();
  {
    CutQRLayer qr;
    qr.FindQRUSCLayer();
    qr.GetDocQRParameters(qrParameters.offsetX, qrParameters.offsetY, qrParameters.size, qrParameters.corners,
                          qrParameters.documentName);
    qr.DeleteQRUSCLayer(CutQRLayer::kQRPart, true);
  }
  const std::vector<std::string> lineTypes = AvailableLineTypeNames();
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kSPNoError) return false;
  std::vector<AILayerHandle> others;
  while (layer) {
    const std::string title = LayerTitle(layer);
    if (title != CutQRLayer::kLayerTitle && title != kPreviewLayerTitle && title != kRegmarkLayerTitle &&
        !Contains(lineTypes, title))
      others.push_back(layer);
    if (sAILayer->GetNextLayer(layer, &layer) != kSPNoError) layer = nullptr;
  }
  for (AILayerHandle other : others) sAILayer->DeleteLayer(other);
  return true;
}

bool CutExportJobDialog::ExportPrint(ExportActionParameters& parameters, int artboards) {
  const std::string folder = FileName(fPrintFolder);
  const std::string copyName = ExportJobNames::StemOf(FileName(fCopyPath));
  const bool individually = artboards > 1 && fIndividuallyToggle->GetValue();
  const int files = individually ? artboards : 1;
  for (int i = 1; i <= files; ++i) {
    const std::string number = individually ? ExportJobNames::ArtboardNumber(i) : "";
    parameters.SetText(kActionKeyName, ExportJobNames::InFolder(folder, number + copyName + ExportJobNames::kPrintSuffix));
    parameters.SetText(kActionKeyFormat, kPDFFormat);
    parameters.SetText(kActionKeyExtension, "pdf");
    parameters.SetBoolean(kActionKeyArtboardPages, true);
    parameters.SetBoolean(kActionKeyAllArtboards, !individually);
    parameters.SetText(kActionKeyArtboardRange, individually ? std::to_string(i) : "");
    if (parameters.Play(kActionExportDocument) != kSPNoError) return false;
    if (!parameters.Fresh()) return false;
  }
  return true;
}

bool CutExportJobDialog::ExportCut(ExportActionParameters& parameters, const QRParameters& q, int artboards) {
  const std::string folder = FileName(fCutFolder);
  const std::string copyName = ExportJobNames::StemOf(FileName(fCopyPath));
  for (int k = 0; k < artboards; ++k) {
    CutQRLayer qr;
    // No cut file goes without its identification fields.
    if (!qr.WriteQRXMPInfo(q.offsetX, q.offsetY, q.size, q.corners, q.documentName, k, artboards)) return false;
    const std::string number = artboards > 1 ? ExportJobNames::ArtboardNumber(k + 1) : "";
    parameters.SetText(kActionKeyName, ExportJobNames::InFolder(folder, number + copyName + ExportJobNames::kCutSuffix));
    parameters.SetText(kActionKeyFormat, kPDFFormat);
    parameters.SetText(kActionKeyExtension, "pdf");
    parameters.SetBoolean(kActionKeyArtboardPages, true);
    parameters.SetBoolean(kActionKeyAllArtboards, false);
    parameters.SetText(kActionKeyArtboardRange, std::to_string(k + 1));
    if (parameters.Play(kActionExportDocument) != kSPNoError) return false;
    if (!parameters.Fresh()) return false;
  }
  return true;
}

bool CutExportJobDialog::CopyIsCurrent() const {
  const std::string copy = FileName(fCopyPath);
  return !copy.empty() && CurrentDocumentPath() == copy;
}

void CutExportJobDialog::AbortRun(const std::string& what, bool backToUserDocument) {
  Alert(Utilities::Filled(Utilities::Translated("The export failed: %s. Operation aborted!"),
                          {Utilities::Translated(what.c_str())}));
  if (!backToUserDocument) {
    // Nothing of the run is open in front; a copy still open behind it goes before its file does.
    if (CloseCopyBehindFront()) RemoveRunFiles();
    return EndRun();
  }
  ExportActionParameters parameters;
  if (parameters.Valid() && CopyIsCurrent()) {
    CloseWithoutSaving(parameters);
    parameters.Fresh();
  }
  if (parameters.Valid() && !fUserDocumentPath.empty() && CurrentDocumentPath() != fUserDocumentPath) {
    parameters.SetText(kActionKeyName, fUserDocumentPath);
    parameters.Play(kActionOpenDocument);
  }
  // The copy's file is removed only once the host no longer holds it open.
  if (!CopyIsCurrent()) RemoveRunFiles();
  EndRun();
}

bool CutExportJobDialog::CloseCopyBehindFront() {
  // The run never opened the copy.
  if (!fCopyDocument || !sAIDocument) return true;
  AIDocumentHandle front = nullptr;
  if (sAIDocument->GetDocument(&front) != kSPNoError) front = nullptr;
  // The caller knows that what is in front is not the copy by its path, whatever its handle.
  if (front == fCopyDocument) return true;
  // Not among the open documents any more when the user closed it.
  if (Qel_AIUtilities::ActivateDocument(fCopyDocument) != kSPNoError) return true;
  // Only what is the copy by its path is closed: the host may have given its handle to another.
  bool closed = !CopyIsCurrent();
  if (!closed) {
    ExportActionParameters parameters;
    if (parameters.Valid()) closed = CloseWithoutSaving(parameters) == kSPNoError;
  }
  if (front) Qel_AIUtilities::ActivateDocument(front);
  return closed;
}

void CutExportJobDialog::RemoveRunFiles() {
  if (fTempFolder.empty()) return;
  const std::string copy = FileName(fCopyPath);
  if (!copy.empty() && ExportJobNames::ParentFolder(copy) == fTempFolder) unlink(copy.c_str());
  // Not recursive: anything that is not this run's stays, and so does the folder then.
  if (rmdir(fTempFolder.c_str()) == 0 || errno == ENOENT) fTempFolder.clear();
  fCopyPath = ai::FilePath();
}

void CutExportJobDialog::EndRun() {
  fStage = kIdle;
  fCopyDocument = nullptr;
  SetTimer(false);
  SetIgnoreQRUSCChanges(false);
  SetRunning(false);
}

void CutExportJobDialog::SetTimer(bool on) {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  KerbixExportJobTimer* timer = plugin ? plugin->GetCutExportJobTimer() : nullptr;
  if (timer && timer->GetAITimerHandle() && sAITimer) sAITimer->SetTimerActive(timer->GetAITimerHandle(), on);
}

void CutExportJobDialog::SetIgnoreQRUSCChanges(bool ignore) {
  if (CutQRUSCDialog* qr = QRUSCPalette()) qr->SetIgnoreDocChange(ignore);
}

void CutExportJobDialog::SetRunning(bool running) {
  if (fPrintExportButton) fPrintExportButton->Enable(!running);
  if (fCutExportButton) fCutExportButton->Enable(!running);
}
