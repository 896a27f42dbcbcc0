// The art a container holds, front to back. Used as a vector of art. Each item knows the slot it
// stands in, so finding an item's place and stepping to its siblings cost no search. Art is
// placed and taken out at either end without moving the rest: the list keeps free room before
// its first item; in the middle, the shorter side moves. It also counts the layers' groups among
// its items (sublayers), so finding them costs nothing in a layer of much art and no sublayers.
// An item's layer is set before it is placed; items are changed by placing and taking them out only.
#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

struct _AIArt;

namespace kerbix_host {

class ArtList {
 public:
  using value_type = _AIArt*;
  using iterator = std::vector<_AIArt*>::iterator;
  using const_iterator = std::vector<_AIArt*>::const_iterator;
  static constexpr size_t npos = static_cast<size_t>(-1);

  // An item stands in one list only: a copy of a container's fields starts with no items.
  ArtList() = default;
  ArtList(const ArtList&) {}
  ArtList& operator=(const ArtList& other) {
    if (this != &other) clear();
    return *this;
  }

  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }
  std::reverse_iterator<const_iterator> rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
  std::reverse_iterator<const_iterator> rend() const { return std::reverse_iterator<const_iterator>(begin()); }
  size_t size() const { return items_.size() - head_; }
  bool empty() const { return size() == 0; }
  _AIArt* operator[](size_t i) const { return items_[head_ + i]; }
  _AIArt* front() const { return items_[head_]; }
  _AIArt* back() const { return items_.back(); }
  // How many items are layers' groups.
  size_t LayerGroups() const { return layerGroups_; }

  // Where art stands in the list, npos when it is not in it.
  size_t IndexOf(const _AIArt* art) const;
  // The item step places after art (before it for a negative step); null past the ends or when
  // art is not in the list.
  _AIArt* Step(const _AIArt* art, int step) const;

  void push_back(_AIArt* art);
  iterator insert(const_iterator at, _AIArt* art);
  iterator erase(const_iterator at);
  // Counts the layers' groups anew, after an item's layer was taken from it in place.
  void Recount();
  void clear() {
    items_.clear();
    head_ = 0;
    layerGroups_ = 0;
  }

  // The items as a vector, for code that wants one; the free room is given up for it.
  operator const std::vector<_AIArt*>&() const;  // NOLINT: reads as the vector it holds

 private:
  void Count(const _AIArt* art, int step);
  // Tells the items in slots [from, to) where they stand.
  void Renumber(size_t from, size_t to) const;

  mutable std::vector<_AIArt*> items_;
  mutable size_t head_ = 0;  // free slots before the first item
  size_t layerGroups_ = 0;
};

}  // namespace kerbix_host
