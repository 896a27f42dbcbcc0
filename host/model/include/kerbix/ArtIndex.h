// A spatial index of the paths of one document's layers, by the box in which a point can hit each
// (its control points widened by the stroke and the tolerance). Changes are noted as they happen
// and taken in before the next query, so a run of queries over an unchanged document walks nothing.
#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AIDocumentTypes.h"

struct _AIArt;
struct _AIDocument;

namespace kerbix_host {

class ArtIndex {
 public:
  explicit ArtIndex(_AIDocument* document);
  ~ArtIndex();
  // The art changed, moved, came into the layers or left them (or was disposed).
  void Dirty(_AIArt* art);
  // The paths of the layers whose box holds the point.
  std::vector<_AIArt*> PathsAt(const AIRealPoint& point);
  // The box a path is indexed by now (for the tests); false when it is not indexed.
  bool IndexedBox(const _AIArt* path, AIRealRect* box);

 private:
  struct Tree;
  void TakeChanges();
  void Build();
  void Put(_AIArt* path);
  void Remove(_AIArt* path);
  void Reindex(_AIArt* art);

  _AIDocument* document_;
  std::unique_ptr<Tree> tree_;
  bool built_ = false;
  std::vector<_AIArt*> dirty_;
  std::unordered_set<_AIArt*> dirtySet_;
};

// Whether the art lies in the document's layer tree (not attached, pattern or disposed art).
bool InLayerTree(const _AIArt* art);

}  // namespace kerbix_host
