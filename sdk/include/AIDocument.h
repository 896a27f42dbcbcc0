// "AI Document Suite": the current document's properties. Every call answers kNoDocumentErr when
// no document is open.
#pragma once
#include "AIDocumentTypes.h"
#include "AIFilePath.h"
#include "AIUnicodeString.h"

#define kAIDocumentSuite "AI Document Suite"

// Notifications about documents, queued by the host and delivered after the call that caused them.
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"
#define kAIDocumentSavedNotifier "AI Document Saved Notifier"
#define kAIArtPropertiesChangedNotifier "AI Art Properties Changed Notifier"

// Ruler units (codes 8 to 11 are further units the plug-in only passes on).
#define kInchesUnits 1
#define kCentimetersUnits 2
#define kPointsUnits 3
#define kPicasUnits 4
#define kMillimetersUnits 5
#define kPixelsUnits 6
#define kQUnits 7

// The file formats WriteDocumentWithOptions writes.
#define kAIPDFFileFormatName "PDF File Format"

// Format options of WriteDocumentWithOptions.
#define kWriteFormatWrite 0x00000200      // write the document in the format (always given)
#define kWriteFormatAsCopy 0x00400000     // a copy: the document keeps its own file and modified flag
#define kWriteFormatShowOptions 0x01000000  // the format's options dialog is shown to the user first

#ifdef __cplusplus
extern "C" {
#endif

// What WriteDocumentWithOptions puts on the pages.
typedef struct AIDocumentWriteOptions {
  int32_t reserved;            // 0
  AIBoolean artboardPages;     // one page per artboard, else one page over the artboards chosen
  AIBoolean allArtboards;      // every artboard, else those of range
  const char* range;           // artboard numbers from 1: "3", "1-3", "1,4-5"; empty with allArtboards
} AIDocumentWriteOptions;

typedef struct AIDocumentSetup {
  AIReal width, height;  // the page, in points
} AIDocumentSetup;

typedef struct AIDocumentSuite {
  // Host: document required; no document; the handle is the host's while the document is open.
  AIErr (*GetDocument)(AIDocumentHandle* document);
  // The file the document was opened from or last saved to; empty for a document never saved.
  // Host: file required and checked; no document.
  AIErr (*GetDocumentFilePath)(AIFilePathRef file);
  // The document's name as the window shows it ("job.sdoc", "Untitled-1"), and without extension.
  // Host: name required and checked; no document.
  AIErr (*GetDocumentFileName)(AIUnicodeStringRef name);
  // Host: name required and checked; no document.
  AIErr (*GetDocumentFileNameNoExt)(AIUnicodeStringRef name);
  // Whether it has unsaved changes.
  // Host: modified required; no document.
  AIErr (*GetDocumentModified)(AIBoolean* modified);
  // Host: no document.
  AIErr (*SetDocumentModified)(AIBoolean modified);
  // 1 for an ordinary document; above 1 for a large canvas, whose points are that many real points.
  // Host: scale required; no document.
  AIErr (*GetDocumentScale)(AIReal* scale);
  // Host: units required; no document.
  AIErr (*GetDocumentRulerUnits)(int16_t* units);
  // Host: setup required; no document.
  AIErr (*GetDocumentSetup)(AIDocumentSetup* setup);
  // The ruler origin (ox, oy) in document points: a point's ruler coordinates are its document
  // coordinates plus (ox, oy), so the rulers' zero lies at the document point (-ox, -oy). The
  // rulers belong to the active artboard: making an artboard active moves their zero to its
  // bottom-left corner, (ox, oy) = (-left, -bottom) of its rectangle. A new document's first
  // artboard starts at (0, 0), so its origin is (0, 0).
  // Host: origin required; no document.
  AIErr (*GetDocumentRulerOrigin)(AIRealPoint* origin);
  // The XMP packet exactly as last stored, UTF-8 and zero-terminated; the text stays valid until
  // the packet is set again or the document closes.
  // Host: xap required; no document; the text is the host's.
  AIErr (*GetDocumentXAP)(const char** xap);
  // Stores a copy of the text as the packet, byte for byte.
  // Host: xap required; no document; text that is not UTF-8 answers kSPBadParameterError (no violation).
  AIErr (*SetDocumentXAP)(const char* xap);
  // The document's dictionaries (the non-recorded one is kept out of the undo history); the
  // caller releases them.
  // Host: dictionary required; no document; the caller releases it.
  AIErr (*GetDictionary)(AIDictionaryRef* dictionary);
  // Host: dictionary required; no document; the caller releases it.
  AIErr (*GetNonRecordedDictionary)(AIDictionaryRef* dictionary);
  // Whether the document is kept in the host's cloud storage; the stand-in host keeps none there.
  // Host: isCloud required; no document; always false.
  AIErr (*IsCloudAIDocument)(AIBoolean* isCloud);
  // Writes the current document to file in the format named (kAIPDFFileFormatName) by the format
  // options (kWriteFormat..., kWriteFormatWrite | kWriteFormatAsCopy at least) and the page options.
  // With kWriteFormatShowOptions the host first shows the format's options dialog: for PDF the
  // user picks one of the host's presets ("[High Quality Print]", "Orbane Pelvo PDF Cut File", ...)
  // and the file is written with it; with rememberOptions the preset chosen is the one later
  // writes and exports ("adobe_exportDocument") use. kCanceledErr (AIUser.h) when the user cancels
  // the dialog: nothing is written and nothing remembered. An existing file is replaced only with
  // replaceExisting, else the write answers kAIActionFailedErr (AIActionManager.h), as it does when
  // the file cannot be written; kSPBadParameterError for a format or options the host does not have.
  // Host: file checked, formatName and options required; no document; every write goes to "actions".
  AIErr (*WriteDocumentWithOptions)(AIFilePathRef file, const char* formatName, int32_t formatOptions,
                                    AIBoolean replaceExisting, AIBoolean rememberOptions,
                                    const AIDocumentWriteOptions* options);
} AIDocumentSuite;

#ifdef __cplusplus
}
#endif
