// The records the host hands out as handles: one table per kind of record, and one checked lookup
// that every suite uses. A lookup is two hash look-ups, never a walk of the records.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

namespace kerbix_host {

// Everything the host hands out as a handle. Disposed records stay allocated until the host goes,
// so that a stale handle is recognised and never aliases a new record.
struct HostObject {
  virtual ~HostObject() = default;
  bool alive = true;
};

// The kind of a record: a small number per record type, the same in every host.
size_t NextRecordKind();
template <class T>
size_t RecordKind() {
  static const size_t kind = NextRecordKind();
  return kind;
}

// Every handle given out, with its kind and record. Handles are only ever added (disposed records
// stay), so the table is open-addressed: a look-up probes one array, where a table of nodes walks to
// nodes spread over the heap, a cache miss each once a document holds many records.
class HandleIndex {
 public:
  struct Issue {
    const void* handle = nullptr;  // null: a free slot
    size_t kind = 0;
    HostObject* record = nullptr;
  };
  // Keeps the first issue of a handle already there.
  void Add(const void* handle, size_t kind, HostObject* record);
  const Issue* Find(const void* handle) const;

 private:
  size_t Home(const void* handle) const;
  void Grow();

  std::vector<Issue> slots_;  // a power of two of them, at most half taken
  size_t taken_ = 0;
  unsigned shift_ = 64;
};

struct HandleTableBase {
  virtual ~HandleTableBase() = default;
};

// The records of one kind in the order they were made, disposed ones included.
template <class T>
class HandleTable : public HandleTableBase {
 public:
  T* Add(std::unique_ptr<T> record) {
    records_.push_back(std::move(record));
    return records_.back().get();
  }
  // The live records, in the order they were made.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(records_.size());
    for (const auto& record : records_)
      if (record->alive) out.push_back(record.get());
    return out;
  }

 private:
  std::vector<std::unique_ptr<T>> records_;
};

class HandleTables {
 public:
  // Records a misuse; the host's violation list.
  explicit HandleTables(std::function<void(const std::string&)> violation) : violation_(std::move(violation)) {}

  template <class T, class... Args>
  T* Make(Args&&... args) {
    T* record = Table<T>().Add(std::make_unique<T>(std::forward<Args>(args)...));
    issued_.Add(static_cast<const void*>(record), RecordKind<T>(), record);
    return record;
  }
  // The live record of kind T behind a handle; null after recording a violation that names the
  // suite function and the bad handle.
  template <class T>
  T* Lookup(const void* handle, const char* function) {
    return static_cast<T*>(Find(handle, RecordKind<T>(), function));
  }
  template <class T>
  std::vector<T*> Live() const {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size() || !tables_[kind]) return {};
    return static_cast<const HandleTable<T>&>(*tables_[kind]).Live();
  }
  // Whether the host gave out this handle (of any kind), live or disposed.
  bool Issued(const void* handle) const { return issued_.Find(handle) != nullptr; }

 private:
  template <class T>
  HandleTable<T>& Table() {
    size_t kind = RecordKind<T>();
    if (kind >= tables_.size()) tables_.resize(kind + 1);
    if (!tables_[kind]) tables_[kind] = std::make_unique<HandleTable<T>>();
    return static_cast<HandleTable<T>&>(*tables_[kind]);
  }
  HostObject* Find(const void* handle, size_t kind, const char* function);

  std::function<void(const std::string&)> violation_;
  std::vector<std::unique_ptr<HandleTableBase>> tables_;  // by kind
  HandleIndex issued_;  // every handle given out: its kind and record
};

}  // namespace kerbix_host
