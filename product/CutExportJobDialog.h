// The job export palette: the job's name and copies, the print and cut folders, and the export
// runs that turn a copy of the open document into "-PRINT" and "-CUT" PDF files. The user's
// document is never changed by a run: the run saves a copy into a numbered temporary folder beside
// it, gives the user's document back, and works on the copy one step per tick of the export timer.
#pragma once
#include <string>

#include "AIDocumentTypes.h"
#include "ExportTempFolder.h"
#include "VOADM_NonModalDialog.h"
#include "ai/FilePath.h"

class Qel_AIPlugin;
class ExportActionParameters;
namespace qVOADM {
class VOADM_Label;
class VOADM_TextEdit;
class VOADM_NumericEdit;
class VOADM_Group;
class VOADM_PicturePushButton;
class VOADM_TextPushButton;
class VOADM_Toggle;
}  // namespace qVOADM

class CutExportJobDialog : public qVOADM::VOADM_NonModalDialog {
 public:
  // The run's stages: idle, then the print or the cut run waiting to write the preset file and
  // then to export.
  enum Stage : int32_t { kIdle = 0, kPrintPreset = 1, kPrintExport = 2, kCutPreset = 3, kCutExport = 4 };

  // Creates the palette's host panel "Export Production Files".
  explicit CutExportJobDialog(Qel_AIPlugin* plugin);
  ~CutExportJobDialog() override;

  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  void Notify(qVOADM::IADMNotifier& notifier) override;

  // The copy of the current document, saved under the job name in a new temporary folder beside
  // it, with its QR codes and "Copies"; the user's document is open again afterwards. False when
  // anything failed (the user was told, and is back in their own document).
  bool CreateCurDocCopy(const std::string& jobName, ai::FilePath& copyPath);
  // One step of a run; the export timer calls it on each tick.
  void OutputJobFiles();

  // "JobName" and "Copies" of the current document.
  void WriteDocumentJobName(const std::string& name);
  void WriteDocumentNumCopies(int copies);
  std::string ReadDocumentJobName();
  // Also shows the number in the copies edit.
  int ReadDocumentNumCopies();
  // The job name edit follows the current document: its stored "JobName", else its file name.
  void UpdateJobNameToDocument();

  int32_t GetStage() const { return fStage; }

 private:
  // The Export buttons' run: the checks, the copy, then the timer.
  void StartRun(bool print);
  // Ends a run that failed: the alert, the copy closed and the user's document current again
  // (unless backToUserDocument is false: then the document in front stays in front, and only a
  // copy still open behind it is closed), the run's temporary files removed, the timer off, the
  // stage reset.
  void AbortRun(const std::string& what, bool backToUserDocument = true);
  // The copy, still open behind the document in front, closed without saving; the document in
  // front is in front again afterwards. False while the copy's file is still open in the host.
  bool CloseCopyBehindFront();
  // Removes what this run made in its temporary folder, then the folder when it is empty.
  void RemoveRunFiles();
  // The run is over (stage 0): timer off, buttons enabled, the QR / USC palette listens again.
  void EndRun();
  // What the copy's QR codes were drawn with, read before they are taken out for the cut files.
  struct QRParameters {
    double offsetX = -1, offsetY = -1, size = -1;
    int corners = 0;
    std::string documentName;
  };
  bool StripForPrint();
  bool StripForCut(QRParameters& qr);
  bool ExportPrint(ExportActionParameters& parameters, int artboards);
  bool ExportCut(ExportActionParameters& parameters, const QRParameters& qr, int artboards);
  // The current document is the copy, by its path.
  bool CopyIsCurrent() const;
  // The alert's reason when the run's temporary folder is no longer the one it made.
  std::string TempFolderMoved() const;
  void SetTimer(bool on);
  void SetIgnoreQRUSCChanges(bool ignore);
  void SetRunning(bool running);
  std::string JobNameText();
  int CopiesValue();

  ai::FilePath fCopyPath;
  // The copy as the host opened it at the run's first tick; null before and after.
  AIDocumentHandle fCopyDocument = nullptr;
  ai::FilePath fPrintFolder;
  ai::FilePath fCutFolder;
  int32_t fStage = kIdle;
  bool fCancelled = false;

  qVOADM::VOADM_Label* fJobNameLabel = nullptr;
  qVOADM::VOADM_TextEdit* fJobNameEdit = nullptr;
  qVOADM::VOADM_Label* fCopiesLabel = nullptr;
  qVOADM::VOADM_NumericEdit* fCopiesEdit = nullptr;
  qVOADM::VOADM_Group* fPrintGroup = nullptr;
  qVOADM::VOADM_Label* fPrintFilesLabel = nullptr;
  qVOADM::VOADM_Label* fPrintExportToLabel = nullptr;
  qVOADM::VOADM_TextEdit* fPrintFolderEdit = nullptr;
  qVOADM::VOADM_PicturePushButton* fPrintFolderButton = nullptr;
  qVOADM::VOADM_TextPushButton* fPrintExportButton = nullptr;
  qVOADM::VOADM_Toggle* fIndividuallyToggle = nullptr;
  qVOADM::VOADM_Label* fNoteLabel = nullptr;
  qVOADM::VOADM_Group* fCutGroup = nullptr;
  qVOADM::VOADM_Label* fCutFilesLabel = nullptr;
  qVOADM::VOADM_Label* fCutExportToLabel = nullptr;
  qVOADM::VOADM_TextEdit* fCutFolderEdit = nullptr;
  qVOADM::VOADM_PicturePushButton* fCutFolderButton = nullptr;
  qVOADM::VOADM_TextPushButton* fCutExportButton = nullptr;
  qVOADM::VOADM_TextPushButton* fCloseButton = nullptr;

  Qel_AIPlugin* fPlugin;

  // Kept apart from the copy's path so that the clean-up removes nothing but what this run made.
  ExportTempFolder fTempFolder;
  std::string fUserDocumentPath;
  // The copies value when the palette was shown or last written, so Close writes only a change.
  int fWrittenCopies = 1;
};
