// The front of the ".sdoc" reader. A text simdjson takes is parsed whole and read from its values
// (WholeJson). Any other text (one simdjson refuses, or too large to hold whole) is read while it
// is parsed, each piece of art of a top layer made as soon as its text is complete and its JSON
// dropped, so that it never stands whole as a JSON tree beside the document it becomes. It does so
// only where the first pass over the text shows the order the writer gives: every other member of
// the document before "layers", every other member of a layer before its "art", and no key twice.
// The reader then reads what it would read from the whole tree, in the same order, and refuses
// with the same reason. Any other text is read whole.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentFileFormat.h"
#include "DocumentJson.h"
#include "DocumentReader.h"
#include "kerbix/BoundedJson.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace {

using json = sdoc::Value;
using namespace sdoc;

// The depths of the parser's events (ValueBuilder) at which the document's parts open.
constexpr size_t kInDocument = 1;   // the document's own members
constexpr size_t kInLayerList = 2;  // the items of its "layers"
constexpr size_t kInLayer = 3;      // a top layer's members
constexpr size_t kInArtList = 4;    // the items of a top layer's "art"

// Where the parse is, each place inside the one before it.
enum class Place {
  kDocument,  // among the document's members
  kAtLayers,  // at "layers", the document's last member, its value not yet open
  kInLayers,  // in its list, between layers or in one before its "art"
  kAtArt,     // at a layer's "art", its last member: the layer's record is made
  kInArt,     // in that list, each item art of the layer
};

class DocumentStream : public ValueBuilder {
 public:
  DocumentStream(DocumentReader& reader, const JsonOutline& outline) : reader_(reader), outline_(outline) {}

  // After a parse without fault: the reader's refusal, if any.
  void Finish() {
    if (!problem_.empty()) throw std::runtime_error(problem_);
    const json& j = Root();
    if (!preludeRead_) return reader_.Document(j);
    if (!layersTaken_) reader_.Layers(j.at(key::kLayers));
    else if (layers_ == 0) DocumentReader::NoLayers();
    reader_.CurrentLayer(j);
  }

 protected:
  void Keyed(size_t depth, std::string_view name) override {
    if (depth == kInDocument) {
      place_ = name == key::kLayers && InWritersOrder(outline_.rootKeys, key::kLayers) ? Place::kAtLayers
                                                                                       : Place::kDocument;
      if (place_ == Place::kAtLayers) {
        Try([&] { reader_.Prelude(MembersSoFar(kInDocument)); });
        preludeRead_ = true;
      }
    } else if (depth == kInLayer && place_ == Place::kInLayers && name == key::kArt &&
               layerNumber_ < outline_.itemKeys.size() && InWritersOrder(outline_.itemKeys[layerNumber_], key::kArt)) {
      place_ = Place::kAtArt;
      Try([&] { layer_ = reader_.LayerWithoutArt(MembersSoFar(kInLayer), 0); });
    }
  }

  void Started(size_t depth, bool object) override {
    if (depth == kInLayerList && place_ == Place::kAtLayers && !object) {
      place_ = Place::kInLayers;
    } else if (depth == kInLayer && place_ >= Place::kInLayers) {  // the next layer
      place_ = Place::kInLayers;
      layer_ = nullptr;
      if (object) layerNumber_ = objects_++;
      layerStart_ = Marked();
    } else if (depth == kInArtList && place_ == Place::kAtArt && !object) {
      place_ = Place::kInArt;
      artStart_ = Marked();
    }
  }

  // The values of a piece of art, and of a top layer, are let go as soon as the reader has taken
  // them: their room serves the next.
  bool Complete(size_t depth, const json& value) override {
    if (depth == kInArtList && place_ == Place::kInArt) {  // a piece of the layer's art
      Try([&] { reader_.LayerChild(layer_, value, 0); });
      Release(artStart_);
      return true;
    }
    if (depth == kInLayer && place_ == Place::kInArt) {  // the art list, its items all taken
      place_ = Place::kAtArt;
      return true;
    }
    if (depth == kInLayerList && place_ >= Place::kInLayers) {  // a layer
      const bool whole = place_ == Place::kInLayers;
      Try([&] {
        if (whole) return reader_.TopLayer(reader_.Layer(value, 0));
        if (value.contains(key::kArt)) reader_.LayerArt(layer_, value.at(key::kArt), 0);  // art that is no list
        reader_.TopLayer(layer_);
      });
      ++layers_;
      place_ = Place::kInLayers;
      if (value.is_object() || value.is_array()) Release(layerStart_);  // it had opened
      return true;
    }
    if (depth == kInDocument) {  // a member of the document: the layers taken, or any other
      const bool layers = place_ >= Place::kInLayers;
      place_ = Place::kDocument;
      if (layers) layersTaken_ = true;
      return layers;
    }
    return false;
  }

 private:
  // Whether key is the last of keys and no key comes twice, none of them spelled with escapes.
  bool InWritersOrder(const std::vector<std::string>& keys, const char* key) const {
    if (!outline_.plain || keys.empty() || keys.back() != key) return false;
    std::vector<std::string> sorted(keys);
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  }

  // The first refusal is kept and the rest of the text parsed, for a fault in the text to be told
  // before it, as when the text is read whole.
  template <class Step>
  void Try(Step step) {
    if (!problem_.empty()) return;
    try {
      step();
    } catch (const std::exception& e) {
      problem_ = e.what();
      if (problem_.empty()) problem_ = "the document cannot be read";
    }
  }

  DocumentReader& reader_;
  const JsonOutline& outline_;
  std::string problem_;
  bool preludeRead_ = false, layersTaken_ = false;
  Place place_ = Place::kDocument;
  size_t objects_ = 0, layerNumber_ = 0, layers_ = 0;
  _AILayer* layer_ = nullptr;
  Mark layerStart_{}, artStart_{};
};

// A document parsed whole, handed to the reader a piece of art at a time (WholeJson::ReadInPieces),
// in the order the reader reads a whole document in.
class WholePieces : public WholeJson::Pieces {
 public:
  explicit WholePieces(DocumentReader& reader) : reader_(reader) {}

  void Prelude(const json& document) override { reader_.Prelude(document); }
  void Layer(const json& layer) override { reader_.TopLayer(reader_.Layer(layer, 0)); }
  void LayerWithoutArt(const json& layer) override { layer_ = reader_.LayerWithoutArt(layer, 0); }
  void LayerChild(const json& art) override { reader_.LayerChild(layer_, art, 0); }
  void LayerArt(const json& art) override { reader_.LayerArt(layer_, art, 0); }
  void EndLayer() override { reader_.TopLayer(layer_); }
  void Finish(const json& document, size_t layers) override {
    if (layers == 0) DocumentReader::NoLayers();
    reader_.CurrentLayer(document);
  }

 private:
  DocumentReader& reader_;
  _AILayer* layer_ = nullptr;
};

// The document from its file, or from a text in memory.
bool ReadDocument(RegularFileStream* file, const std::string* text, _AIDocument* document, std::string* error) {
  std::string problem;
  DocumentReader reader(document);
  {
    // Read whole where simdjson takes the text (DocumentJson.h); what it refuses is read below,
    // which says why or reads it.
    WholeJson whole;
    if (file ? whole.Parse(*file, kMaxDocumentJsonDepth) : whole.Parse(*text, kMaxDocumentJsonDepth)) {
      try {
        WholePieces pieces(reader);
        if (!whole.ReadInPieces(pieces)) reader.Document(whole.Root());
        return true;
      } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
      }
    }
    if (file) file->Rewind();
  }
  JsonOutline outline;
  outline.listKey = key::kLayers;
  DocumentStream stream(reader, outline);
  constexpr const char* kTooDeep = "it is nested too deep";
  if (!(file ? ParseDocumentJson(*file, kMaxDocumentJsonDepth, kTooDeep, stream, &outline, problem)
             : ParseDocumentJson(*text, kMaxDocumentJsonDepth, kTooDeep, stream, &outline, problem))) {
    if (error) *error = problem;
    return false;
  }
  try {
    stream.Finish();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace

bool DocumentFromFile(RegularFileStream& file, _AIDocument* document, std::string* error) {
  return ReadDocument(&file, nullptr, document, error);
}

bool DocumentFromJson(const nlohmann::ordered_json& j, _AIDocument* document, std::string* error) {
  std::string text;
  try {
    text = j.dump();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return ReadDocument(nullptr, &text, document, error);
}

}  // namespace kerbix_host
