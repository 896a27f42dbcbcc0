// "AI Action Manager Suite": the host's actions, played by name with a block of parameters.
#pragma once
#include "AIUnicodeString.h"

#define kAIActionManagerSuite "AI Action Manager Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIActionParamValue* AIActionParamValueRef;
// A parameter's key: four characters, as the action defines them (see AIActionKey).
typedef uint32_t ActionParamKeyID;
// Whether an action may show its own dialog while it is played.
typedef int32_t ActionDialogMode;

typedef struct AIActionManagerSuite {
  // A new, empty parameter block, and its disposal.
  // Host: value required; the caller deletes it.
  AIErr (*AINewActionParamValue)(AIActionParamValueRef* value);
  // Host: value checked; the handle is dead afterwards.
  AIErr (*AIDeleteActionParamValue)(AIActionParamValueRef value);
  // The text parameter of that key; kSPNotFoundError when the block has none, kSPBadParameterError
  // when the key holds another kind.
  // Host: value and text checked (text as a string handle).
  AIErr (*AIActionGetStringUS)(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text);
  // Sets the key to a text, replacing what it held.
  // Host: value checked, text when not null (null is empty); the host copies it.
  AIErr (*AIActionSetStringUS)(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text);
  // Integer and boolean parameters, with the same answers as the text ones.
  // Host: value checked, number required.
  AIErr (*AIActionGetInteger)(AIActionParamValueRef value, ActionParamKeyID key, int32_t* number);
  // Host: value checked.
  AIErr (*AIActionSetInteger)(AIActionParamValueRef value, ActionParamKeyID key, int32_t number);
  // Host: value checked, flag required.
  AIErr (*AIActionGetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean* flag);
  // Host: value checked.
  AIErr (*AIActionSetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean flag);
  // Plays the host's action of that name with the parameters (which stay the caller's). Returns
  // kSPNotFoundError for an action the host does not have, kSPBadParameterError for a missing or
  // malformed parameter or dialog mode, kAIActionFailedErr when the action could not be done
  // (nothing is then changed). The notifications the action causes are queued and delivered after the plug-in's
  // call into the host has returned, never inside the action.
  // Host: actionName required, parameters checked; every play goes to the report's "actions".
  AIErr (*PlayActionEvent)(const char* actionName, ActionDialogMode dialogMode, AIActionParamValueRef parameters);
  // Why the action played last, or the document suite's WriteDocumentWithOptions when that came
  // after it, failed, in the host's words ("cannot write /jobs/Box-PRINT.pdf: No space left on
  // device"); empty when it succeeded or nothing was played yet.
  // Host: problem checked (a string handle).
  AIErr (*GetLastActionProblem)(AIUnicodeStringRef problem);
} AIActionManagerSuite;

#ifdef __cplusplus
}
#endif

// A key from its four characters, first character highest.
#define AIActionKey(a, b, c, d)                                                                     \
  ((ActionParamKeyID)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) |            \
                      ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))

// Dialog modes. The stand-in host's actions have no dialogs of their own, so every mode plays
// them as kActionDialogNone.
#define kActionDialogOn 1           // the action shows its dialog
#define kActionDialogWhenMissing 2  // the dialog only when a parameter is missing
#define kActionDialogNone 3         // no dialog: the action runs with its parameters alone

// The action could not be done (a file could not be read or written, no document to act on).
#define kAIActionFailedErr ((AIErr)0x41466C64) /* 'AFld' */

// The host's document actions.
//
// "adobe_saveDocumentAs": saves the current document under 'name' (a full path; the host's own
//   extension ".sdoc" is added when the name does not end in it), which the document then belongs
//   to: its window shows that file, and the file it came from is left as it was. 'gprm' (boolean,
//   false when absent) asks the host for the format's options; the stand-in host's format has none.
// "adobe_saveDocument": saves the current document to its own file (fails for one never saved).
// "adobe_closeDocument": closes the current document; 'save' (boolean, false when absent) saves it
//   first; 'all.' (boolean, false when absent) closes every open document instead.
// "adobe_openDocument": opens the document file 'name', or makes it current when it is open;
//   'colr' (integer, kDocRGBColor or kDocCMYKColor) is the colour model the opened document takes.
// "adobe_exportDocument": writes the current document as a file of the format 'frmt' (the host
//   has "PDF File Format") to 'name', adding "." + 'extn' when the name does not end in it. The
//   document keeps its own file and modified flag. 'smab' (boolean): one page per artboard, else
//   one page over the artboards chosen; 'sall' (boolean): every artboard, else those of 'sran'
//   (text: artboard numbers from 1, "3", "1-3" or "1,4-5"). The PDF options last chosen by the user
//   (see WriteDocumentWithOptions in AIDocument.h) are used; until then the host's default ones.
#define kActionSaveDocumentAs "adobe_saveDocumentAs"
#define kActionSaveDocument "adobe_saveDocument"
#define kActionCloseDocument "adobe_closeDocument"
#define kActionOpenDocument "adobe_openDocument"
#define kActionExportDocument "adobe_exportDocument"

#define kActionKeyName AIActionKey('n', 'a', 'm', 'e')              // text
#define kActionKeyColorModel AIActionKey('c', 'o', 'l', 'r')        // integer
#define kActionKeyFormat AIActionKey('f', 'r', 'm', 't')            // text
#define kActionKeyExtension AIActionKey('e', 'x', 't', 'n')         // text
#define kActionKeyArtboardPages AIActionKey('s', 'm', 'a', 'b')     // boolean
#define kActionKeyAllArtboards AIActionKey('s', 'a', 'l', 'l')      // boolean
#define kActionKeyArtboardRange AIActionKey('s', 'r', 'a', 'n')     // text
#define kActionKeyAllDocuments AIActionKey('a', 'l', 'l', '.')      // boolean
#define kActionKeySaveChanges AIActionKey('s', 'a', 'v', 'e')       // boolean
#define kActionKeyFormatParameters AIActionKey('g', 'p', 'r', 'm')  // boolean
