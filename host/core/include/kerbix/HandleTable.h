// The records the host hands out as handles: one table per kind of record, and one checked lookup
// that every suite uses. A handle is its record's address, and no address is handed out twice:
// each kind makes its records side by side, at ever higher addresses of ranges of address space
// kept for it, so a handle of a disposed record is refused however many records came after it.
// A kind's first range is small and each further one twice the one before (up to a limit), so the
// address space kept grows with the records made: a host under an address-space limit starts.
// The memory goes back to the system a block at a time, once every record of the block is gone.
// A lookup is arithmetic on the kind's range; it never walks the records.
// Listing a kind's live records walks the records of its blocks still in memory.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kerbix_host {

// Everything the host hands out as a handle. A disposed record stays as it was until its block
// goes (see HandleTables::Collect), so that the host may still look at what it held.
struct HostObject {
  virtual ~HostObject() = default;
  bool alive = true;
};

// A kind whose records the plug-in makes and disposes by the million (strings: one or more per
// call of many suite functions) says so with `static constexpr bool kRecycled = true;`. Its
// records are destroyed as soon as they are disposed and their blocks go as soon as they are
// empty, so the kind takes as much memory as the records in use. The host itself must keep no
// pointer to such a record once it is disposed.
template <class T, class = void>
struct Recycled : std::false_type {};
template <class T>
struct Recycled<T, std::void_t<decltype(T::kRecycled)>> : std::bool_constant<T::kRecycled> {};

// The kind of a record: a small number per record type, the same in every host.
size_t NextRecordKind();
template <class T>
size_t RecordKind() {
  static const size_t kind = NextRecordKind();
  return kind;
}

// A range of address space kept for one kind: made readable and writable a block at a time as
// records are made, never given to anything else while the table lives.
class AddressRange {
 public:
  explicit AddressRange(size_t bytes);
  AddressRange(const AddressRange&) = delete;
  AddressRange& operator=(const AddressRange&) = delete;
  ~AddressRange();
  uintptr_t Base() const { return base_; }
  size_t Bytes() const { return bytes_; }
  // Makes [offset, offset + bytes) usable; false when the system refuses.
  bool Commit(size_t offset, size_t bytes);
  // Gives the memory of [offset, offset + bytes) back to the system; it reads as zeros after.
  void Release(size_t offset, size_t bytes);

 private:
  uintptr_t base_ = 0;
  size_t bytes_ = 0;
};

// What the look-up of one address in a kind's table found.
enum class HandleState { kNever, kDisposed, kLive };

struct HandleTableBase {
  virtual ~HandleTableBase() = default;
  // Whether the address lies in one of the table's ranges.
  virtual bool Holds(uintptr_t address) const = 0;
  // The record at address: the live one, a disposed one (still readable or not), or none.
  virtual HostObject* Find(uintptr_t address, HandleState* state) const = 0;
  // Destroys the records of blocks whose records are all disposed and gives their memory back.
  virtual void Collect() = 0;
  // Blocks whose records are all disposed, not yet given back.
  virtual size_t Collectable() const = 0;
  // Blocks whose memory the table holds.
  virtual size_t BlocksInMemory() const = 0;
};

template <class T>
class HandleTable : public HandleTableBase {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  ~HandleTable() override {
    for (size_t b = 0; b < blocks_.size(); ++b)
      if (!blocks_[b].released)
        for (size_t i = 0; i < blocks_[b].made; ++i)
          if (!blocks_[b].destroyed[i]) Record(b, i)->~T();
  }

  // A new record made with args; ranged is told of each new range of addresses.
  template <class... Args>
  T* Add(const std::function<void(uintptr_t base, size_t bytes)>& ranged, Args&&... args) {
    if (blocks_.empty() || blocks_.back().made == kPerBlock) NewBlock(ranged);
    Block& block = blocks_.back();
    const size_t b = blocks_.size() - 1, i = block.made;
    T* record = new (Record(b, i)) T(std::forward<Args>(args)...);
    ++block.made;
    ++block.live;
    block.destroyed.push_back(false);
    return record;
  }
  // A record just marked disposed.
  void Disposed(T* record) {
    size_t b = 0, i = 0;
    if (!Place(reinterpret_cast<uintptr_t>(record), &b, &i)) return;
    Block& block = blocks_[b];
    --block.live;
    if constexpr (Recycled<T>::value) {
      record->~T();
      block.destroyed[i] = true;
      if (block.live == 0 && block.made == kPerBlock) ReleaseBlock(b);
    } else {
      if (block.live == 0 && block.made == kPerBlock) collectable_.push_back(b);
    }
  }
  // The live records, in the order they were made.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (size_t b = 0; b < blocks_.size(); ++b) {
      if (blocks_[b].released || blocks_[b].live == 0) continue;
      for (size_t i = 0; i < blocks_[b].made; ++i)
        if (!blocks_[b].destroyed[i] && Record(b, i)->alive) out.push_back(Record(b, i));
    }
    return out;
  }

  bool Holds(uintptr_t address) const override {
    // The newest range first: it is the largest and holds the records most in use.
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range)
      if (address - range->space->Base() < range->space->Bytes()) return true;
    return false;
  }
  HostObject* Find(uintptr_t address, HandleState* state) const override {
    size_t b = 0, i = 0;
    if (!Place(address, &b, &i)) {
      *state = HandleState::kNever;
      return nullptr;
    }
    const Block& block = blocks_[b];
    if (block.released || block.destroyed[i]) {
      *state = HandleState::kDisposed;
      return nullptr;
    }
    T* record = Record(b, i);
    *state = record->alive ? HandleState::kLive : HandleState::kDisposed;
    return record;
  }
  void Collect() override {
    for (size_t b : collectable_) ReleaseBlock(b);
    collectable_.clear();
  }
  size_t Collectable() const override { return collectable_.size(); }
  size_t BlocksInMemory() const override {
    size_t n = 0;
    for (const Block& block : blocks_) n += block.released ? 0 : 1;
    return n;
  }

 private:
  static constexpr size_t kPage = 4096;
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  // Blocks of whole pages, so that one can go back to the system alone; a few dozen kilobytes,
  // so that a kind with few records takes little room.
  static constexpr size_t kBlockBytes = sizeof(Slot) <= 16 * kPage ? 16 * kPage : (sizeof(Slot) + kPage - 1) / kPage * kPage;
  static constexpr size_t kPerBlock = kBlockBytes / sizeof(Slot);
  // A kind's first range holds this many blocks, each further range twice as many as the one
  // before, up to kMostRangeBytes of address space.
  static constexpr size_t kFirstRangeBlocks = 16;
  static constexpr size_t kMostRangeBytes = size_t{8} << 30;

  struct Block {
    uintptr_t at = 0;  // its first record's address
    size_t made = 0;   // records made in the block
    size_t live = 0;   // of them not disposed
    bool released = false;
    std::vector<bool> destroyed;  // by record
  };
  // A range and the blocks it holds: blocks firstBlock to firstBlock + blocks - 1 of the table.
  struct Range {
    std::unique_ptr<AddressRange> space;
    size_t firstBlock = 0, blocks = 0;
  };

  T* Record(size_t b, size_t i) const { return reinterpret_cast<T*>(blocks_[b].at + i * sizeof(Slot)); }
  // The block and index of the record made at address, if one was.
  bool Place(uintptr_t address, size_t* b, size_t* i) const {
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range) {
      const uintptr_t offset = address - range->space->Base();
      if (offset >= range->space->Bytes()) continue;
      const size_t block = range->firstBlock + offset / kBlockBytes, within = offset % kBlockBytes;
      if (within % sizeof(Slot) != 0 || block >= blocks_.size()) return false;
      const size_t index = within / sizeof(Slot);
      if (index >= blocks_[block].made) return false;
      *b = block;
      *i = index;
      return true;
    }
    return false;
  }
  void NewBlock(const std::function<void(uintptr_t, size_t)>& ranged) {
    if (ranges_.empty() || blocks_.size() == ranges_.back().firstBlock + ranges_.back().blocks) {
      const size_t most = std::max<size_t>(1, kMostRangeBytes / kBlockBytes);
      const size_t blocks = ranges_.empty() ? std::min(kFirstRangeBlocks, most) : std::min(2 * ranges_.back().blocks, most);
      Range range;
      range.space = std::make_unique<AddressRange>(blocks * kBlockBytes);
      range.firstBlock = blocks_.size();
      range.blocks = blocks;
      ranges_.push_back(std::move(range));
      ranged(ranges_.back().space->Base(), ranges_.back().space->Bytes());
    }
    const Range& range = ranges_.back();
    const size_t offset = (blocks_.size() - range.firstBlock) * kBlockBytes;
    if (!range.space->Commit(offset, kBlockBytes)) throw std::bad_alloc();
    blocks_.emplace_back();
    blocks_.back().at = range.space->Base() + offset;
    blocks_.back().destroyed.reserve(kPerBlock);
  }
  void ReleaseBlock(size_t b) {
    Block& block = blocks_[b];
    if (block.released) return;
    for (size_t i = 0; i < block.made; ++i)
      if (!block.destroyed[i]) Record(b, i)->~T();
    for (const Range& range : ranges_)
      if (b - range.firstBlock < range.blocks) range.space->Release((b - range.firstBlock) * kBlockBytes, kBlockBytes);
    block.released = true;
    std::vector<bool>().swap(block.destroyed);
  }

  std::vector<Range> ranges_;
  std::vector<Block> blocks_;
  std::vector<size_t> collectable_;
};

class HandleTables {
 public:
  // Records a misuse; the host's violation list.
  explicit HandleTables(std::function<void(const std::string&)> violation) : violation_(std::move(violation)) {}

  template <class T, class... Args>
  T* Make(Args&&... args) {
    const size_t kind = RecordKind<T>();
    return Table<T>().Add([this, kind](uintptr_t base, size_t bytes) { AddRange(base, bytes, kind); },
                          std::forward<Args>(args)...);
  }
  // The live record of kind T behind a handle; null after recording a violation that names the
  // suite function and the bad handle.
  template <class T>
  T* Lookup(const void* handle, const char* function) {
    return static_cast<T*>(Find(handle, RecordKind<T>(), function));
  }
  // Marks a record disposed; a record of a recycled kind is destroyed at once.
  template <class T>
  void Dispose(T* record) {
    if (!record || !record->alive) return;
    record->alive = false;
    Table<T>().Disposed(record);
  }
  template <class T>
  std::vector<T*> Live() const {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size() || !tables_[kind]) return {};
    return static_cast<const HandleTable<T>&>(*tables_[kind]).Live();
  }
  // Whether a Collect would give memory back.
  bool Collectable() const;
  // Destroys the records of blocks whose records are all disposed and gives their memory back;
  // pointers the host kept to them then read as records that are not alive. Called where no
  // call of the host is under way.
  void Collect();
  // Blocks in memory of kind T's table.
  template <class T>
  size_t BlocksInMemory() const {
    size_t kind = RecordKind<T>();
    return kind < tables_.size() && tables_[kind] ? tables_[kind]->BlocksInMemory() : 0;
  }

 private:
  template <class T>
  HandleTable<T>& Table() {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size()) tables_.resize(kind + 1);
    if (!tables_[kind]) tables_[kind] = std::make_unique<HandleTable<T>>();
    return static_cast<HandleTable<T>&>(*tables_[kind]);
  }
  void AddRange(uintptr_t base, size_t bytes, size_t kind);
  HostObject* Find(const void* handle, size_t kind, const char* function);

  std::function<void(const std::string&)> violation_;
  // The ranges of every kind by address, to tell a handle of another kind from one never given.
  struct Range {
    uintptr_t base;
    size_t bytes, kind;
  };
  std::vector<Range> ranges_;
  std::vector<std::unique_ptr<HandleTableBase>> tables_;  // by kind
};

}  // namespace kerbix_host
