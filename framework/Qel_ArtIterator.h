// Collects the art of the document, of one layer or below one art into a list on first use and
// hands it out one art at a time. Layer filter masks (Qel_LayerFlag), art attribute masks, two
// filter functions and the iteration options below decide what is collected and which
// containers are entered.
#pragma once
#include <list>
#include <utility>
#include <vector>

#include "AIArt.h"
#include "Qel_AILayer.h"

class Qel_AIArt;

// Iteration options.
enum Qel_ArtIterationOption : uint32_t {
  kQelEnterCompoundPaths = 0x2,
  kQelGroupsAsItems = 0x4,  // groups below the start art are collected whole, not entered
  kQelEnterPluginArt = 0x10,
  kQelSkipGuides = 0x20,
  kQelFollowAppearance = 0x40,
  kQelEnterPlacedArt = 0x80,
  kQelEnterSymbols = 0x100,
  kQelEnterPatterns = 0x200,
  kQelCollectContainers = 0x400,
  kQelSkipHiddenContents = 0x800,
  kQelSkipLockedContents = 0x1000,
  kQelPluginEditArt = 0x2000,
  kQelEnterUnknownContainers = 0x4000,
  kQelFollowTextAppearance = 0x8000,
  kQelEnterEnvelopes = 0x10000,
  kQelCollectGroups = 0x20000,
  kQelEnterOpacityMasks = 0x40000,
  kQelRecordLayerRuns = 0x80000,
  kQelRepeatsAsGroups = 0x200000,
};
// SetIterationOptions takes this value as the set kQelStandardOptionSet.
constexpr uint32_t kQelStandardOptions = 1024;
constexpr uint32_t kQelStandardOptionSet = 0x47DB;

typedef AIBoolean (*Qel_ArtFilterProc)(AIArtHandle art, void* userData);

class Qel_ArtIterator {
 public:
  Qel_ArtIterator() = default;
  explicit Qel_ArtIterator(AIArtHandle start) : fStart(start) {}
  // The art of one layer: its group.
  explicit Qel_ArtIterator(AILayerHandle layer);
  virtual ~Qel_ArtIterator();
  // The position points into the iterator's own list.
  Qel_ArtIterator(const Qel_ArtIterator&) = delete;
  Qel_ArtIterator& operator=(const Qel_ArtIterator&) = delete;

  // These return 1 and change nothing once the list is built, else 0. SetIterationOptions adds
  // options to those set, ResetIterationOptions takes them away.
  int SetLayerFilter(uint32_t mustBeSet, uint32_t mustBeClear);
  int SetArtFilter(uint32_t mustBeSet, uint32_t mustBeClear);
  int SetIterationOptions(uint32_t options);
  int ResetIterationOptions(uint32_t options);
  void SetCustomLayerFilter(Qel_LayerFilterProc filter, void* userData);
  void SetCustomFilter(Qel_ArtFilterProc filter, void* userData);

  bool Next(AIArtHandle& art);
  bool Next(Qel_AIArt& art);
  bool PreviewNext(AIArtHandle& art);
  // The number of Next calls since the start or the last Restart.
  uint32_t GetCurrent();
  // The number of art collected.
  uint32_t GetTotal();
  void Restart();
  // Frees the list: the next use builds a new one.
  void Reset();
  // The first recorded layer run (its layer and the total at its end), removed.
  bool NextLayerRun(AILayerHandle& layer, uint32_t& position);

  // The steps of building.
  int BuildArtList();
  void EnumerateArt(AIArtHandle art);
  void AddThisArtToList(AIArtHandle art);
  bool ArtMatchesFilter(AIArtHandle art);

 private:
  bool Built();
  bool Entered(bool hidden, bool locked) const;
  AIArtHandle StyledArt(AIArtHandle art, bool& artIsStyled);
  // Collects the art, or (following its appearance) enters its styled art, collecting the art
  // too with kQelCollectContainers; true when the art was collected.
  bool CollectOrEnterStyled(AIArtHandle art, bool follow, bool enter);
  void EnterChildren(AIArtHandle art, bool test, bool hidden, bool locked);
  void StartLayerRun(AIArtHandle group);
  void EndLayerRun();

  std::list<AIArtHandle> fList;
  std::list<AIArtHandle>::iterator fPosition;
  AIArtHandle fStart = nullptr;
  bool fBuilt = false;
  uint32_t fLayerMustBeSet = 0, fLayerMustBeClear = 0;
  uint32_t fArtMustBeSet = 0, fArtMustBeClear = 0;
  uint32_t fOptions = 0;
  uint32_t fCalls = 0;
  uint32_t fTotal = 0;
  Qel_ArtFilterProc fArtFilter = nullptr;
  void* fArtFilterData = nullptr;
  Qel_LayerFilterProc fLayerFilter = nullptr;
  void* fLayerFilterData = nullptr;
  std::vector<AIArtHandle> fLayerGroups;
  std::vector<std::pair<AIArtHandle, uint32_t>> fLayerRuns;
};
