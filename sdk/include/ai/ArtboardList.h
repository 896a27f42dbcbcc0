// The current document's artboards through the "AI Artboard Suite". Failed host calls throw ai::Error.
#pragma once
#include "../AIArtboard.h"
#include "Error.h"
#include "UnicodeString.h"

namespace ai {

// A detached copy of one artboard's properties.
class ArtboardProperties {
 public:
  // Host: every member calls the suite entry of its name (see its Host: line there); an error
  // throws ai::Error with the code, and a suite the host lacks throws kSPSuiteNotFoundError.
  ArtboardProperties();
  ~ArtboardProperties();
  ArtboardProperties(const ArtboardProperties&) = delete;
  ArtboardProperties& operator=(const ArtboardProperties&) = delete;

  AIRealRect GetPosition() const;
  void SetPosition(const AIRealRect& position);
  UnicodeString GetName() const;
  void SetName(const UnicodeString& name);
  AIRealPoint GetRulerOrigin() const;

  AIArtboardPropertiesRef ref() const { return ref_; }

 private:
  AIArtboardPropertiesRef ref_ = nullptr;
};

class ArtboardList {
 public:
  // Host: every member calls the suite entry of its name (see its Host: line there); an error
  // throws ai::Error with the code, and a suite the host lacks throws kSPSuiteNotFoundError.
  ArtboardList();
  ~ArtboardList();
  ArtboardList(const ArtboardList&) = delete;
  ArtboardList& operator=(const ArtboardList&) = delete;

  int32_t GetCount() const;
  int32_t GetActive() const;
  void SetActive(int32_t index);
  // Fills properties with the index-th artboard's.
  void GetArtboardProperties(int32_t index, ArtboardProperties& properties) const;
  // Adds an artboard; returns its index.
  int32_t AddNew(const ArtboardProperties& properties);

 private:
  AIArtboardListRef ref_ = nullptr;
};

}  // namespace ai
