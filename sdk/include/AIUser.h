// "AI User Suite": the parts of the host's user interface services the plug-in calls: its cursor
// pictures, the progress text, the folder and file choosers, the colour picker and the alerts.
#pragma once
#include "AIDocumentTypes.h"
#include "AIFilePath.h"
#include "AIUnicodeString.h"

#define kAIUserSuite "AI User Suite"

// The user cancelled a chooser or the colour picker.
#define kCanceledErr ((AIErr)0x53544F50) /* 'STOP' */

// The answers of the question and yes / no alerts.
#define kAIAnswerNo 0
#define kAIAnswerYes 1
#define kAIAnswerCancel 2

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AICursor* AICursorResourceMgr;

typedef struct AIUserSuite {
  // A cursor object that shows the plug-in's own cursor pictures.
  // Host: manager required (nulled first), plugin checked; the caller disposes it.
  AIErr (*CreateCursorResourceMgr)(SPPluginRef plugin, AICursorResourceMgr* manager);
  // Shows the bundle's cursor picture of that resource id.
  // Host: manager checked; any resource id is taken (and logged when it changes).
  AIErr (*SetCursor)(int32_t resourceID, AICursorResourceMgr manager);
  // Host: manager checked; the cursor goes back to the host's.
  AIErr (*DisposeCursorResourceMgr)(AICursorResourceMgr manager);
  // The text the host's progress display shows.
  // Host: text checked when not null (null is empty); copied.
  AIErr (*SetProgressText)(AIUnicodeStringRef text);
  // The folder chooser, opened in defaultFolder (null or empty: the host's choice); the chosen
  // folder goes into folder; kCanceledErr when the user cancels.
  // Host: title and defaultFolder checked when not null, folder checked; the scripted user answers.
  AIErr (*GetDirectoryDialog)(AIUnicodeStringRef title, AIFilePathRef defaultFolder, AIFilePathRef folder);
  // The save chooser with the file types of filter ("Description (*.ext);;Other (*.x)", null or
  // empty: all files), opened in defaultFolder with defaultName proposed; the chosen file goes
  // into file; kCanceledErr when the user cancels.
  // Host: as GetDirectoryDialog, defaultName too; filter may be null; answered by the scripted user.
  AIErr (*PutFileDialog)(AIUnicodeStringRef title, const char* filter, AIFilePathRef defaultFolder,
                         AIUnicodeStringRef defaultName, AIFilePathRef file);
  // The open chooser, otherwise as PutFileDialog.
  // Host: as PutFileDialog.
  AIErr (*GetFileDialog)(AIUnicodeStringRef title, const char* filter, AIFilePathRef defaultFolder,
                         AIUnicodeStringRef defaultName, AIFilePathRef file);
  // The colour picker at where (-1, -1: wherever the host likes) starting from color; on OK the
  // chosen colour replaces it; kCanceledErr (color unchanged) when the user cancels.
  // Host: color required; answered by the scripted user ("ok" keeps the colour).
  AIErr (*EditInOriginalColorPicker)(AIPoint where, AIRGBColor* color);
  // The host's interface scale: host units per physical pixel over the screen's (1 normally).
  // Host: scale required.
  AIErr (*GetAIUIScaleFactor)(AIReal* scale);
  // The host's alert boxes, each showing a UTF-8 text and waiting for the user.
  // Host: text required (a null one is a violation, kSPBadParameterError); recorded as an alert.
  AIErr (*ErrorAlert)(const char* text);
  // Host: as ErrorAlert.
  AIErr (*MessageAlert)(const char* text);
  // Yes, No and Cancel: kAIAnswerYes, kAIAnswerNo or kAIAnswerCancel.
  // Host: a null text is a violation answering kAIAnswerCancel; recorded as an alert.
  int32_t (*QuestionAlert)(const char* text);
  // Yes and No: kAIAnswerYes or kAIAnswerNo.
  // Host: a null text is a violation answering kAIAnswerNo; recorded as an alert.
  int32_t (*YesNoAlert)(const char* text);
  // OK and Cancel, OK the default button when okIsDefault; true for OK. key is the caller's own
  // text, handed through unchanged.
  // Host: a null text is a violation answering false; key may be null; recorded as an alert.
  AIBoolean (*OKCancelAlert)(const char* text, AIBoolean okIsDefault, const char* key);
  // The host's progress bar at current of total (current from 0 to total).
  // Host: types only; logged.
  void (*UpdateProgress)(int32_t current, int32_t total);
  // Whether the user has asked to cancel the work the progress bar shows.
  // Host: types only; always false.
  AIBoolean (*Cancel)(void);
} AIUserSuite;

#ifdef __cplusplus
}
#endif
