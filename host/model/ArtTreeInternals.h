// What the files of the document model share about the art tree.
#pragma once
#include <functional>

struct _AIArt;
struct _AIDocument;

namespace kerbix_host {

// Disposes art with everything it holds: children, attached art, its dictionary and its layer.
void DisposeTree(_AIArt* art);

// Makes the document's current layer a live one (the topmost) when it has gone.
void FixCurrentLayer(_AIDocument* doc);

// Every art record of the document, in the tree, attached, or pattern art.
void EachArt(const _AIDocument* doc, const std::function<void(_AIArt*)>& visit);

}  // namespace kerbix_host
