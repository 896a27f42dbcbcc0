#include "kerbix/ArtIndex.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <functional>
#include <utility>

#include "kerbix/DocumentRecords.h"
#include "kerbix/HitTest.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace kerbix_host {

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, _AIArt*>;

// Far enough for any stroke, near enough that the tree's arithmetic stays finite.
constexpr double kFarthest = 1e150;

// The box a point can hit the path in; false when the path has no finite one.
bool HitBox(const _AIArt* path, Box* box) {
  if (path->segments.empty()) return false;
  double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (const AIPathSegment& s : path->segments)
    for (const AIRealPoint& p : {s.p, s.in, s.out}) {
      left = std::min<double>(left, p.h);
      right = std::max<double>(right, p.h);
      bottom = std::min<double>(bottom, p.v);
      top = std::max<double>(top, p.v);
    }
  const double reach = std::min(HitReach(path), kFarthest);
  if (!std::isfinite(left + right + bottom + top)) return false;
  *box = Box(Point(left - reach, bottom - reach), Point(right + reach, top + reach));
  return true;
}

void EachPath(_AIArt* art, const std::function<void(_AIArt*)>& visit) {
  if (art->type == kPathArt) visit(art);
  for (_AIArt* child : art->children) EachPath(child, visit);
}

}  // namespace

struct ArtIndex::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> boxes;
  std::unordered_map<const _AIArt*, Box> indexed;  // what each path is in the tree by
  std::unordered_set<_AIArt*> unboxed;             // paths without a finite box: always candidates
};

bool InLayerTree(const _AIArt* art) {
  if (!art->alive || !art->document) return false;
  const _AIArt* root = art;
  while (root->parent) root = root->parent;
  if (!root->layer) return false;
  const auto& layers = art->document->layers;
  return std::find(layers.begin(), layers.end(), root->layer) != layers.end();
}

ArtIndex::ArtIndex(_AIDocument* document) : document_(document), tree_(std::make_unique<Tree>()) {}

ArtIndex::~ArtIndex() = default;

void ArtIndex::Dirty(_AIArt* art) {
  if (!built_) return;  // the first query takes the whole document
  if (dirtySet_.insert(art).second) dirty_.push_back(art);
}

std::vector<_AIArt*> ArtIndex::PathsAt(const AIRealPoint& point) {
  TakeChanges();
  std::vector<_AIArt*> out(tree_->unboxed.begin(), tree_->unboxed.end());
  const Point p(point.h, point.v);
  tree_->boxes.query(bgi::intersects(p), boost::make_function_output_iterator([&](const Entry& e) {
                       out.push_back(e.second);
                     }));
  return out;
}

bool ArtIndex::IndexedBox(const _AIArt* path, AIRealRect* box) {
  TakeChanges();
  auto it = tree_->indexed.find(path);
  if (it == tree_->indexed.end()) return false;
  const Box& b = it->second;
  *box = {static_cast<AIReal>(b.min_corner().get<0>()), static_cast<AIReal>(b.max_corner().get<1>()),
          static_cast<AIReal>(b.max_corner().get<0>()), static_cast<AIReal>(b.min_corner().get<1>())};
  return true;
}

void ArtIndex::TakeChanges() {
  if (!built_) {
    Build();
    return;
  }
  std::vector<_AIArt*> dirty;
  dirty.swap(dirty_);
  dirtySet_.clear();
  for (_AIArt* art : dirty) Reindex(art);
}

void ArtIndex::Build() {
  std::vector<Entry> entries;
  for (_AILayer* layer : document_->layers)
    EachPath(layer->group, [&](_AIArt* path) {
      Box box;
      if (!HitBox(path, &box)) {
        tree_->unboxed.insert(path);
        return;
      }
      entries.emplace_back(box, path);
      tree_->indexed.emplace(path, box);
    });
  tree_->boxes = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());  // packed
  built_ = true;
}

void ArtIndex::Remove(_AIArt* path) {
  auto it = tree_->indexed.find(path);
  if (it != tree_->indexed.end()) {
    tree_->boxes.remove(Entry(it->second, path));
    tree_->indexed.erase(it);
  }
  tree_->unboxed.erase(path);
}

void ArtIndex::Put(_AIArt* path) {
  Remove(path);
  Box box;
  if (!HitBox(path, &box)) {
    tree_->unboxed.insert(path);
    return;
  }
  tree_->boxes.insert(Entry(box, path));
  tree_->indexed.emplace(path, box);
}

// The art and everything inside it as they are now: in the tree when in the layers, out otherwise.
void ArtIndex::Reindex(_AIArt* art) {
  if (!art->alive) {
    Remove(art);  // what it held was disposed with it, each noted on its own
    return;
  }
  const bool in = InLayerTree(art);
  EachPath(art, [&](_AIArt* path) {
    if (in) Put(path);
    else Remove(path);
  });
}

}  // namespace kerbix_host
