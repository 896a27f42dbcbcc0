// The art tree of a document: its layers and sublayers, the art they hold, and the change tracking
// every edit of them goes through.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AIDocumentTypes.h"

struct _AIArt;
struct _AIDocument;
struct _AILayer;

namespace kerbix_host {

// ---- change tracking: a change sets the modified flag and queues the document-changed
// notification; selection and style changes queue the art-properties notification.
void Changed(_AIDocument* document);
void PropertiesChanged(_AIDocument* document);

// ---- layers
_AILayer* ParentLayer(const _AILayer* layer);
std::vector<_AILayer*> Sublayers(const _AILayer* layer);
// The layers of the level the layer is on, top to bottom.
std::vector<_AILayer*> LevelOf(const _AILayer* layer);
// Top-level layers, each followed by its sublayers.
std::vector<_AILayer*> LayersInPreorder(const _AIDocument* document);
// The layer and all layers holding it are editable (visible).
bool LayerEditable(const _AILayer* layer);
bool LayerVisible(const _AILayer* layer);
// A new layer titled "Layer N" placed relative to base.
AIErr InsertLayer(_AIDocument* document, _AILayer* base, AIPaintOrder order, _AILayer** layer);
// A new sublayer placed relative to art inside a layer.
AIErr InsertLayerAtArt(_AIArt* art, AIPaintOrder order, _AILayer** layer);
// Deletes the layer with its art and sublayers; kSPBadParameterError for the last top-level layer.
AIErr DeleteLayer(_AILayer* layer);
_AILayer* FindLayer(const _AIDocument* document, const std::string& title);

// ---- art
bool IsContainerType(AIArtType type);
// The layer the art lies on; null for pattern and symbol art.
_AILayer* LayerOf(const _AIArt* art);
std::string DefaultArtName(const _AIArt* art);
// The art's name as the art suite gives it, and whether it is the default name.
std::string ArtName(const _AIArt* art, bool* isDefault = nullptr);
// The attributes of which, with the read-only bits.
int32_t ArtAttributes(const _AIArt* art, int32_t which = ~0);
// The art whose path style is the art's (the compound path of a path inside one).
_AIArt* StyleHolder(_AIArt* art);
bool HasOwnStyle(const _AIArt* art);
AIErr NewArt(_AIDocument* document, AIArtType type, AIPaintOrder order, _AIArt* prep, _AIArt** art);
AIErr ReorderArt(_AIArt* art, AIPaintOrder order, _AIArt* prep);
AIErr DuplicateArt(_AIArt* art, AIPaintOrder order, _AIArt* prep, _AIArt** copy);
AIErr DisposeArt(_AIArt* art);
// Makes a detached art record of the document (for attached, pattern and file-read art).
_AIArt* MakeArt(_AIDocument* document, AIArtType type);
void AttachArt(_AIArt* owner, const std::string& role, _AIArt* art);
// Every art of the document in document order: layers top to bottom, each container before its
// contents, front to back.
std::vector<_AIArt*> AllArt(const _AIDocument* document);
std::vector<_AIArt*> SelectedArt(const _AIDocument* document);
void SetSelected(_AIArt* art, bool selected);
// Writes the art's stored attributes, keeping the counts of selected art of the layers it is in.
void SetArtAttributes(_AIArt* art, int32_t attributes);
// Whether any art inside the layer (its sublayers' too) is selected, without a walk of the layer
// while the counts are kept.
bool LayerHoldsSelection(const _AILayer* layer);
std::vector<_AIArt*> FindArtByName(const _AIDocument* document, const std::string& name);
void Touch(_AIArt* art);  // the art changed: its stamp and the document's change
// What every change of art does besides: the cached bounds of the art and of what holds it are
// dropped, and the document's spatial index takes the art anew.
void ArtChanged(_AIArt* art);
// Only the cached bounds of the art and of what holds it (and its own outline) are dropped.
void ForgetBounds(_AIArt* art);
// How many art records have been disposed so far in this process; a holder of art that did not
// see it change has nothing gone to drop.
uint64_t ArtDisposals();

}  // namespace kerbix_host
