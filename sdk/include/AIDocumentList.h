// "AI Document List Suite": the open documents. Documents are kept in the host's own format,
// JSON with the extension ".sdoc".
#pragma once
#include "AIDocumentTypes.h"
#include "AIFilePath.h"
#include "AIUnicodeString.h"

#define kAIDocumentListSuite "AI Document List Suite"

typedef int32_t AIColorModel;
#define kDocGrayColor 0
#define kDocRGBColor 1
#define kDocCMYKColor 2

typedef int32_t ActionDialogStatus;
#define kDialogNone 0  // no dialogs
#define kDialogOn 1

#define kAIBadDocumentFileError ((AIErr)0x21446F63) /* '!Doc' not a document file the host reads */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIDocumentListSuite {
  // Host: count required.
  AIErr (*Count)(int32_t* count);
  // Host: document required (nulled first); n outside 0..count-1 answers kSPBadParameterError (no violation).
  AIErr (*GetNthDocument)(AIDocumentHandle* document, int32_t n);
  // A new document of that page size with one artboard over the page and one layer; it becomes current.
  // Host: document required, title checked if given; unfinite sizes a violation, bad ones kSPBadParameterError.
  AIErr (*New)(AIUnicodeStringRef title, AIColorModel colorModel, AIReal width, AIReal height,
               ActionDialogStatus dialogStatus, AIDocumentHandle* document);
  // Opens the file (a document already open from it is made current instead) and adds it to the
  // host's recent files.
  // Host: document required, file checked; bad colour model kSPBadParameterError; kAIBadDocumentFileError.
  AIErr (*Open)(AIFilePathRef file, AIColorModel colorModel, ActionDialogStatus dialogStatus,
                AIDocumentHandle* document);
  // Opens the file as Open does, without adding it to the host's recent files.
  // Host: as Open.
  AIErr (*OpenNoHistory)(AIFilePathRef file, AIColorModel colorModel, ActionDialogStatus dialogStatus,
                         AIDocumentHandle* document);
  // Closes the document; when it has unsaved changes the user is asked whether to save them first.
  // Host: document checked; the user cancelling or a failed save answers kCanceledErr ('STOP').
  AIErr (*Close)(AIDocumentHandle document);
  // Makes the document current.
  // Host: document checked; bringToFront is ignored.
  AIErr (*Activate)(AIDocumentHandle document, AIBoolean bringToFront);
} AIDocumentListSuite;

#ifdef __cplusplus
}
#endif
