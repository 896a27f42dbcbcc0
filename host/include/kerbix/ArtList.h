// The art a container holds, front to back. Used as a vector of art; new art mostly goes to the
// front (on top), so the list keeps free room before its first item and placing art in front
// costs no move of the rest. It also counts the layers' groups among its items (sublayers), so
// finding them costs nothing in a layer of much art and no sublayers. An item's layer is set
// before it is placed; items are changed by placing and taking them out only.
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

  void push_back(_AIArt* art) {
    Count(art, 1);
    items_.push_back(art);
  }
  iterator insert(const_iterator at, _AIArt* art) {
    Count(art, 1);
    if (at != begin()) return items_.insert(at, art);
    if (head_ == 0) {
      const size_t room = size() < 16 ? 16 : size();
      items_.insert(items_.begin(), room, nullptr);
      head_ = room;
    }
    items_[--head_] = art;
    return begin();
  }
  iterator erase(const_iterator at) {
    Count(*at, -1);
    return items_.erase(at);
  }
  // A range may hold what std::remove left behind, not the items taken out: counted anew.
  iterator erase(const_iterator first, const_iterator last) {
    const std::ptrdiff_t at = first - items_.cbegin();
    items_.erase(first, last);
    Recount();
    return items_.begin() + at;
  }
  // Counts the layers' groups anew, after an item's layer was taken from it in place.
  void Recount();
  void clear() {
    items_.clear();
    head_ = 0;
    layerGroups_ = 0;
  }

  // The items as a vector, for code that wants one; the free room is given up for it.
  operator const std::vector<_AIArt*>&() const {  // NOLINT: reads as the vector it holds
    if (head_ > 0) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    return items_;
  }

 private:
  mutable std::vector<_AIArt*> items_;
  void Count(const _AIArt* art, int step);

  mutable size_t head_ = 0;  // free slots before the first item
  size_t layerGroups_ = 0;
};

}  // namespace kerbix_host
