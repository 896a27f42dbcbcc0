// The job-script commands on documents: new, open, save, save-as, close, layer, rect, path,
// artboard, activate-artboard, select and select-none.
#include <cmath>
#include <cstdlib>

#include "AIDocument.h"
#include "kerbix/AppState.h"
#include "kerbix/ArtTree.h"
#include "kerbix/CommandRows.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/NotifierRegistry.h"

namespace kerbix_host {
namespace {

// Reads args[from] up to args[from + count - 1]; the caller must know that these exist, as the
// argument counts in the command's row ensure. It stops at the first word that is not a number and
// names it in error, leaving in out the numbers before it, so out is to be used after a true
// answer.
bool Numbers(const std::vector<std::string>& args, size_t from, size_t count, std::vector<double>& out,
             std::string& error) {
  out.clear();
  for (size_t i = from; i < from + count; ++i) {
    double v = 0;
    if (!ParseScriptReal(args[i], v)) {
      error = "'" + args[i] + "' is not a number";
      return false;
    }
    out.push_back(v);
  }
  return true;
}

// What the command caused reaches the plug-in before the next line runs.
bool Done(Host& host) {
  // The queue is left alone while the message depth is above 0, which can happen when a line runs
  // from inside another command, such as one that holds a modal dialog open.
  if (host.MessageDepth() == 0) host.Notifications().DeliverQueued();
  return true;
}

// Shared end of rect and path. Limits, layer and canvas are checked before NewArt, so a path
// refused by them leaves no half-made art in the document. It needs a current document, which the
// rows of both commands demand.
bool MakePath(Host& host, const std::string& name, const std::vector<AIRealPoint>& anchors, bool closed,
              std::string& error) {
  _AIDocument* doc = host.Docs().Current();
  if (anchors.size() > static_cast<size_t>(kMaxPathSegments)) {
    error = "a path has at most " + std::to_string(kMaxPathSegments) + " anchors";
    return false;
  }
  // NewArt below is given the group of this layer, so a null layer has to end here.
  if (!doc->currentLayer) {
    error = "the document has no current layer";
    return false;
  }
  // The segments are straight, so the path reaches no further than its anchors and testing those
  // is enough. The stroke's width is not counted.
  for (const AIRealPoint& p : anchors)
    if (!InCanvas(doc, p)) {
      error = "the path reaches beyond " + CanvasText(doc->scale);
      return false;
    }
  _AIArt* art = nullptr;
  AIErr err = NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &art);
  // A locked or hidden layer gets a message of its own because the script can cure it; other
  // refusals share the general text below.
  if (err == kAINotEditableError) {
    error = "the layer \"" + doc->currentLayer->title + "\" is locked or hidden";
    return false;
  }
  if (err != kSPNoError) {
    error = "the host refused the path";
    return false;
  }
  art->segments.reserve(anchors.size());
  // Both handles sit on the anchor itself, which makes the segments straight, and true marks the
  // anchor as a corner.
  for (const AIRealPoint& p : anchors) art->segments.push_back({p, p, p, true});
  art->closed = closed;
  art->name = name;
  art->style.strokePaint = true;
  art->style.stroke.color.kind = kGrayColor;
  // A gray of 1 is full ink, the black that the rect and path rows promise.
  art->style.stroke.color.c.g.gray = 1;
  art->style.stroke.width = 1;
  Touch(art);
  return Done(host);
}

using Args = std::vector<std::string>;

bool NewCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  std::vector<double> v;
  if (!Numbers(args, 0, 2, v, error)) return false;
  // Written as "not above 0" and not as "at most 0", so that a NaN is refused as well.
  if (!(v[0] > 0) || !(v[1] > 0)) {
    error = "the width and the height must be above 0";
    return false;
  }
  // A new document has scale 1, so both the test and the limit named in the error use 1.
  if (!PageFitsCanvas(v[0], v[1], 1)) {
    error = "the document is larger than " + CanvasText(1);
    return false;
  }
  host.Docs().New("", v[0], v[1], kDocCMYKColor);
  return Done(host);
}

bool OpenCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  _AIDocument* doc = host.Docs().Open(args[0], &error);
  if (!doc) return false;
  // The list gets the path the document holds, not the word typed in the script. A failed open has
  // returned before this and adds nothing.
  host.App().AddRecentFile(doc->path);
  return Done(host);
}

bool SaveCommand(Host& host, const Args&, std::ostream&, std::string& error) {
  _AIDocument* doc = host.Docs().Current();
  // Save fills in error when it fails, and the script then stops with that text; Done is reached
  // after a successful save.
  if (!host.Docs().Save(doc, &error)) return false;
  return Done(host);
}

bool SaveAsCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  _AIDocument* doc = host.Docs().Current();
  if (!host.Docs().SaveAs(doc, args[0], &error)) return false;
  return Done(host);
}

bool CloseCommand(Host& host, const Args&, std::ostream&, std::string&) {
  _AIDocument* doc = host.Docs().Current();
  // The pointer must not be used after this call; Done works on the host alone.
  host.Docs().Close(doc);
  return Done(host);
}

bool LayerCommand(Host& host, const Args& args, std::ostream&, std::string&) {
  _AIDocument* doc = host.Docs().Current();
  _AILayer* layer = nullptr;
  InsertLayer(doc, nullptr, kPlaceAboveAll, &layer);
  layer->title = args[0];
  // Later rect and path commands draw into this layer, because MakePath takes its group from
  // currentLayer.
  doc->currentLayer = layer;
  return Done(host);
}

// The name is args[0], so the numbers start at 1. For "rect a 10 90 60 40" the anchors are
// (10,90), (60,90), (60,40) and (10,40): clockwise from the top left, with the closing side left
// to the closed flag.
bool RectCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  std::vector<double> v;
  if (!Numbers(args, 1, 4, v, error)) return false;
  double left = v[0], top = v[1], right = v[2], bottom = v[3];
  // Equal sides are refused too, so a rectangle has some width and some height.
  if (!(left < right) || !(bottom < top)) {
    error = "a rectangle needs LEFT < RIGHT and BOTTOM < TOP (y points up)";
    return false;
  }
  return MakePath(host, args[0], {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true, error);
}

bool PathCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  std::vector<std::string> coords(args.begin() + 1, args.end());
  // A last word "closed" is a flag and is taken off before the count is tested: "path p 0 0 10 10
  // closed" leaves four coordinates, thus two anchors.
  bool closed = !coords.empty() && coords.back() == "closed";
  if (closed) coords.pop_back();
  // Fewer than two points or an unpaired coordinate returns false without an error text, unlike a
  // word that is not a number.
  if (coords.size() < 4 || coords.size() % 2 != 0) return false;
  std::vector<double> v;
  if (!Numbers(coords, 0, coords.size(), v, error)) return false;
  std::vector<AIRealPoint> anchors;
  // The even count tested above guarantees that v[i + 1] exists.
  for (size_t i = 0; i < v.size(); i += 2) anchors.push_back({v[i], v[i + 1]});
  return MakePath(host, args[0], anchors, closed, error);
}

bool ArtboardCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  std::vector<double> v;
  if (!Numbers(args, 0, 4, v, error)) return false;
  if (!(v[0] < v[2]) || !(v[3] < v[1])) {
    error = "an artboard needs LEFT < RIGHT and BOTTOM < TOP (y points up)";
    return false;
  }
  _AIDocument* doc = host.Docs().Current();
  if (!InCanvas(doc, AIRealRect{v[0], v[1], v[2], v[3]})) {
    error = "the artboard reaches beyond " + CanvasText(doc->scale);
    return false;
  }
  // An empty name stands for none given; the artboard is then called "Artboard N".
  AddArtboard(doc, {v[0], v[1], v[2], v[3]}, args.size() == 5 ? args[4] : "");
  return Done(host);
}

// The artboard of that name, else the Nth from 1: the user clicks it in the host's artboards panel.
bool ActivateArtboardCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  _AIDocument* doc = host.Docs().Current();
  const int32_t count = static_cast<int32_t>(doc->artboards.size());
  int32_t index = -1;
  // Names go before numbers, and the first match ends the loop. An artboard named "2" in first
  // place is therefore the one that "2" activates, and of two equal names the one with the lower
  // index wins.
  for (int32_t i = 0; i < count && index < 0; ++i)
    if (doc->artboards[static_cast<size_t>(i)].name == args[0]) index = i;
  if (index < 0) {
    long number = 0;
    // The range is tested on the long before the cast, and the script's 1 becomes index 0.
    if (ParseScriptInteger(args[0], number) && number >= 1 && number <= count)
      index = static_cast<int32_t>(number - 1);
  }
  if (index < 0) {
    error = "the document has no artboard named \"" + args[0] + "\" nor one of that number (1 to " +
            std::to_string(count) + ")";
    return false;
  }
  ActivateArtboard(doc, index);
  return Done(host);
}

// All names are looked up before the selection is touched, so one unknown name leaves the old
// selection whole. A name shared by several pieces of art selects them all, and a name given twice
// does no harm.
bool SelectCommand(Host& host, const Args& args, std::ostream&, std::string& error) {
  _AIDocument* doc = host.Docs().Current();
  std::vector<_AIArt*> chosen;
  for (const std::string& name : args) {
    std::vector<_AIArt*> found = FindArtByName(doc, name);
    if (found.empty()) {
      error = "no art is named \"" + name + "\"";
      return false;
    }
    chosen.insert(chosen.end(), found.begin(), found.end());
  }
  // The user's click replaces the selection.
  for (_AIArt* art : SelectedArt(doc)) SetSelected(art, false);
  for (_AIArt* art : chosen) SetSelected(art, true);
  // Told once after the whole change, not for each piece of art.
  PropertiesChanged(doc);
  return Done(host);
}

bool SelectNoneCommand(Host& host, const Args&, std::ostream&, std::string&) {
  _AIDocument* doc = host.Docs().Current();
  for (_AIArt* art : SelectedArt(doc)) SetSelected(art, false);
  // Sent even when nothing was selected before.
  PropertiesChanged(doc);
  return Done(host);
}

}  // namespace

// A row gives the name, the fewest and the most arguments, the usage text, whether a document must
// be open, the function, the form and the effect. The functions rely on this: they use args[0] and
// Docs().Current() without testing them. new and open carry false because they bring a document
// themselves.
std::vector<ScriptCommandRow> DocumentCommandRows() {
  return {
      {"new", 2, 2, "new takes a width and a height in points", false, NewCommand, "W H",
       "a new document of W x H points with one artboard covering it and one layer, made current"},
      {"open", 1, 1, "open takes the path of a document", false, OpenCommand, "PATH",
       "open a document saved in the host's format (`.sdoc`), made current"},
      {"save", 0, 0, "save takes no arguments (save-as PATH names the file)", true, SaveCommand, "",
       "the user's save of the current document (to its own file)"},
      {"save-as", 1, 1, "save-as takes the path to save to", true, SaveAsCommand, "PATH",
       "save the current document under PATH"},
      {"close", 0, 0, "close takes no arguments", true, CloseCommand, "", "close the current document without saving"},
      {"layer", 1, 1, "layer takes a title", true, LayerCommand, "TITLE", "a new layer on top, made current"},
      {"rect", 5, 5, "rect takes a name and LEFT TOP RIGHT BOTTOM", true, RectCommand, "NAME LEFT TOP RIGHT BOTTOM",
       "a closed rectangular path on the current layer, on top of its art, stroked black 1 pt, no fill"},
      {"path", 3, kAnyArgumentCount, "path takes a name, at least two points X Y, and optionally closed", true,
       PathCommand, "NAME X1 Y1 X2 Y2 ... [closed]",
       "a path through those anchors (corners) on the current layer, stroked black 1 pt"},
      {"artboard", 4, 5, "artboard takes LEFT TOP RIGHT BOTTOM and optionally a name", true, ArtboardCommand,
       "LEFT TOP RIGHT BOTTOM [NAME]", "another artboard (\"Artboard N\" when no name is given)"},
      {"activate-artboard", 1, 1, "activate-artboard takes the name or the number (from 1) of an artboard", true,
       ActivateArtboardCommand, "NAME|N",
       "the user clicks the artboard of that name (else the Nth, from 1) in the host's artboards panel: it becomes "
       "the active artboard, the rulers' zero at its bottom-left corner"},
      {"select", 1, kAnyArgumentCount, "select takes the names of the art to select", true, SelectCommand,
       "NAME ...",
       "select the art of those names in place of the selection; sends the art-properties notification"},
      {"select-none", 0, 0, "select-none takes no arguments", true, SelectNoneCommand, "",
       "select nothing; sends the art-properties notification"},
  };
}

}  // namespace kerbix_host
