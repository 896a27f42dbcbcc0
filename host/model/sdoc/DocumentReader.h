// The reader of the native document format ".sdoc" (DocumentWriter.cpp writes it): it fills a
// document the caller made from the document's JSON values (DocumentJson.h), whole or piece by
// piece as the streaming front (DocumentStream.cpp) hands them over, and refuses what no writer
// would write, saying why.
#pragma once
#include <memory>

#include "DocumentJson.h"

struct _AIDocument;
struct _AILayer;

namespace kerbix_host {

class DocumentReader {
 public:
  using json = sdoc::Value;

  explicit DocumentReader(_AIDocument* document);
  ~DocumentReader();

  // The whole document.
  void Document(const json& j);
  // All the document holds but its layers and which of them is current.
  void Prelude(const json& j);
  void Layers(const json& layers);
  [[noreturn]] static void NoLayers();
  // A top layer read, next below those before it.
  void TopLayer(_AILayer* layer);
  void CurrentLayer(const json& j);

  // A layer is read whole, or its art member by member after the rest.
  _AILayer* Layer(const json& j, int depth);
  // A layer's record and all it holds but its art.
  _AILayer* LayerWithoutArt(const json& j, int depth);
  void LayerArt(_AILayer* layer, const json& art, int depth);
  void LayerChild(_AILayer* layer, const json& child, int depth);

 private:
  class Reader;
  std::unique_ptr<Reader> reader_;
};

}  // namespace kerbix_host
