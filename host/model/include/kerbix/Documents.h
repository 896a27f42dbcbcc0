// The open documents of the stand-in host and the current one, a part of the Host.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "AIDocumentList.h"
#include "AIDocumentTypes.h"
#include "kerbix/HitResults.h"

struct _AIArt;
struct _AIDocument;

namespace kerbix_host {

class Host;

// The open documents and the current one.
class Documents {
 public:
  explicit Documents(Host& host) : host_(host), hits_(host) {}

  // A new document of that page size, with one artboard over the page, one layer, the standard
  // swatches and the registration colour; it becomes current. An empty title gives "Untitled-N".
  _AIDocument* New(const std::string& title, double width, double height, AIColorModel model);
  // Opens an ".sdoc" file, or makes the document already open from it current.
  _AIDocument* Open(const std::string& path, std::string* error);
  // Saves to the document's own file; fails for a document never saved.
  bool Save(_AIDocument* document, std::string* error);
  // Saves under a new file, which the document then belongs to.
  bool SaveAs(_AIDocument* document, const std::string& path, std::string* error);
  // Closes without saving; the document above it in the list becomes current.
  void Close(_AIDocument* document);
  // Makes the document current; null leaves no document current (no window in front).
  void Activate(_AIDocument* document);

  _AIDocument* Current() const { return current_; }
  const std::vector<_AIDocument*>& All() const { return documents_; }
  // Art by its unique id, without a walk of the art; null when none lives with that id.
  void IndexArt(_AIArt* art);
  _AIArt* ArtWithUUID(const AIUUID& uuid) const;
  // Drops disposed art from the index (before their records are collected).
  void ForgetDisposedArt();
  // The report's "documents".
  nlohmann::ordered_json Report() const;
  // The answers of hit tests the plug-in holds.
  HitResults& Hits() { return hits_; }

 private:
  Host& host_;
  std::vector<_AIDocument*> documents_;
  std::vector<_AIArt*> artByUUID_;  // in order of their ids
  _AIDocument* current_ = nullptr;
  int untitled_ = 0;
  HitResults hits_;
  // The piece of a document's text a save is making, its room kept for the next save: the text
  // goes to the file a megabyte at a time, and a large document's text (a hundred megabytes) never
  // stands whole in memory.
  std::string saveText_;
};

}  // namespace kerbix_host
