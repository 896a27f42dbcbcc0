// The records the host hands out as handles: one table per kind of record, and one checked lookup
// that every suite uses. A lookup finds the block a handle lies in, the blocks of the kind's last
// two lookups first and else by a binary search of all blocks by address; it never walks the
// records.
// Listing a kind's live records does walk every record the kind has had.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kerbix_host {

// Everything the host hands out as a handle. Disposed records stay allocated until the host goes,
// so that a stale handle is recognised and never aliases a new record; but see Recycled.
struct HostObject {
  virtual ~HostObject() = default;
  bool alive = true;
};

// A kind whose records the plug-in makes and disposes by the million (strings: one or more per
// call of many suite functions) says so with `static constexpr bool kRecycled = true;`. Its
// disposed records wait in a queue and are made anew in place once kQuarantine later ones of the
// kind have been disposed: the table stays as large as the records in use, and a stale handle is
// still recognised for that long. The host itself must keep no pointer to such a record once it
// is disposed.
template <class T, class = void>
struct Recycled : std::false_type {};
template <class T>
struct Recycled<T, std::void_t<decltype(T::kRecycled)>> : std::bool_constant<T::kRecycled> {};
constexpr size_t kQuarantine = 1024;

// The kind of a record: a small number per record type, the same in every host.
size_t NextRecordKind();
template <class T>
size_t RecordKind() {
  static const size_t kind = NextRecordKind();
  return kind;
}

// Where the records of one block lie: a handle is one of them when it points at the start of a
// record made in the block.
struct RecordBlock {
  uintptr_t first = 0;  // the address of the block's first record
  size_t capacity = 0;  // records the block has room for
  const size_t* made = nullptr;  // records made in the table so far
  size_t before = 0;    // records of the table in the blocks before this one
  size_t kind = 0;
  // The record made in the block at address, or null: the kind's own, so that the size of a
  // record is a constant to it (a look-up runs on every call that takes a handle).
  HostObject* (*record)(const RecordBlock& block, uintptr_t address) = nullptr;
};

struct HandleTableBase {
  virtual ~HandleTableBase() = default;
};

// The records of one kind in the order they were made, disposed ones included (of a recycled kind,
// each place once, whatever record it holds now). They lie side by
// side in blocks that never move, so that records made one after the other are near in memory, and
// a handle is told from any other address by the block it falls in, without an entry per record.
// Blocks grow with the table up to a few dozen kilobytes, so that a kind with few records takes
// little room.
template <class T>
class HandleTable : public HandleTableBase {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  ~HandleTable() override {
    for (T* record : records_) record->~T();
  }

  // A new record made with args; added is told of each new block.
  template <class... Args>
  T* Add(const std::function<void(const RecordBlock&)>& added, Args&&... args) {
    if constexpr (Recycled<T>::value) {
      if (waiting_.size() > kQuarantine) return Reuse(std::forward<Args>(args)...);
    }
    if (room_ == 0) {
      const size_t capacity = records_.size() < kFirstBlock ? kFirstBlock
                              : records_.size() < kLargestBlock ? records_.size()
                                                                : kLargestBlock;
      blocks_.push_back(std::unique_ptr<Slot[]>(new Slot[capacity]));  // left unwritten until used
      next_ = blocks_.back().get();
      room_ = capacity;
      RecordBlock block;
      block.first = reinterpret_cast<uintptr_t>(next_);
      block.capacity = capacity;
      block.made = &made_;
      block.before = records_.size();
      block.kind = RecordKind<T>();
      block.record = [](const RecordBlock& in, uintptr_t address) -> HostObject* {
        if (address < in.first || (address - in.first) % sizeof(Slot) != 0) return nullptr;
        const size_t index = (address - in.first) / sizeof(Slot);
        if (index >= in.capacity || in.before + index >= *in.made) return nullptr;
        return reinterpret_cast<T*>(address);
      };
      added(block);
    }
    records_.push_back(nullptr);  // the room first, so that nothing made is left out of the list
    try {
      records_.back() = new (next_->bytes) T(std::forward<Args>(args)...);
    } catch (...) {
      records_.pop_back();
      throw;
    }
    ++next_;
    --room_;
    made_ = records_.size();
    return records_.back();
  }
  // A record just disposed: one to make anew later when the kind is recycled.
  void Disposed(T* record) {
    if constexpr (Recycled<T>::value) waiting_.push_back(record);
  }
  // The live records, in the order they were made (of a recycled kind, in the order of their
  // places).
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(records_.size());
    for (T* record : records_)
      if (record->alive) out.push_back(record);
    return out;
  }

 private:
  // Blocks stay well under the size the allocator maps apart from its heap: such blocks would go
  // back to the system when freed, and every host after would fault them in anew.
  static constexpr size_t kFirstBlock = 8, kBlockBytes = 48 * 1024;
  static constexpr size_t kLargestBlock = sizeof(T) < kBlockBytes / 16 ? kBlockBytes / sizeof(T) : 16;
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };

  // The record disposed longest ago, made anew with args in its place.
  template <class... Args>
  T* Reuse(Args&&... args) {
    static_assert(std::is_nothrow_default_constructible<T>::value, "a recycled record can be made without fail");
    T* record = waiting_.front();
    waiting_.pop_front();
    record->~T();
    try {
      new (record) T(std::forward<Args>(args)...);
    } catch (...) {
      new (record) T();  // still a disposed record, waiting again
      record->alive = false;
      waiting_.push_front(record);
      throw;
    }
    return record;
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Slot* next_ = nullptr;
  size_t room_ = 0;
  std::vector<T*> records_;
  size_t made_ = 0;
  std::deque<T*> waiting_;  // disposed records of a recycled kind, the oldest first
};

class HandleTables {
 public:
  // Records a misuse; the host's violation list.
  explicit HandleTables(std::function<void(const std::string&)> violation) : violation_(std::move(violation)) {}

  template <class T, class... Args>
  T* Make(Args&&... args) {
    return Table<T>().Add([this](const RecordBlock& block) { AddBlock(block); }, std::forward<Args>(args)...);
  }
  // The live record of kind T behind a handle; null after recording a violation that names the
  // suite function and the bad handle.
  template <class T>
  T* Lookup(const void* handle, const char* function) {
    return static_cast<T*>(Find(handle, RecordKind<T>(), function));
  }
  // Marks a record disposed; a record of a recycled kind is then made anew in time.
  template <class T>
  void Dispose(T* record) {
    if (!record || !record->alive) return;
    record->alive = false;
    if constexpr (Recycled<T>::value) Table<T>().Disposed(record);
  }
  template <class T>
  std::vector<T*> Live() const {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size() || !tables_[kind]) return {};
    return static_cast<const HandleTable<T>&>(*tables_[kind]).Live();
  }
  // The record behind a handle the host gave out (of any kind, live or disposed) and its kind;
  // null for any other address.
  HostObject* Issued(const void* handle, size_t* kind = nullptr) const;

 private:
  template <class T>
  HandleTable<T>& Table() {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size()) tables_.resize(kind + 1);
    if (!tables_[kind]) tables_[kind] = std::make_unique<HandleTable<T>>();
    return static_cast<HandleTable<T>&>(*tables_[kind]);
  }
  void AddBlock(const RecordBlock& block);
  HostObject* Find(const void* handle, size_t kind, const char* function);
  // The block a handle lies in, or null.
  const RecordBlock* BlockOf(uintptr_t address) const;

  std::function<void(const std::string&)> violation_;
  // The blocks of every kind by address; declared before the tables, which go first.
  std::vector<RecordBlock> blocks_;
  // By kind, the blocks of the last two records of it found, the last first: the plug-in mostly
  // works through records made one after the other, which lie in the same block, now and then
  // looking at one record beside them (the layer of the art it walks, say).
  struct Recent {
    RecordBlock last, before;
  };
  std::vector<Recent> recent_;
  std::vector<std::unique_ptr<HandleTableBase>> tables_;  // by kind
};

}  // namespace kerbix_host
