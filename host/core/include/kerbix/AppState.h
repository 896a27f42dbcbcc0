// What the application shows and keeps apart from documents and dialogs, as the plug-in sets it:
// the progress text, the Edit menu's undo and redo texts, the recent files, the level of
// interaction allowed, the application contexts pushed and whether every change is allowed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kerbix_host {

class AppState {
 public:
  // The progress display's text, last set by the plug-in.
  const std::string& ProgressText() const { return progressText_; }
  void SetProgressText(const std::string& text) { progressText_ = text; }
  // The Edit menu's texts for undoing and redoing the plug-in's last change.
  const std::string& UndoText() const { return undoText_; }
  const std::string& RedoText() const { return redoText_; }
  void SetUndoTexts(const std::string& undo, const std::string& redo) {
    undoText_ = undo;
    redoText_ = redo;
  }
  // Files opened with a place in the host's recent files, most recent last.
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  void AddRecentFile(const std::string& path) { recentFiles_.push_back(path); }
  // The level of interaction allowed ("AS User Interaction Suite"): -1 none to 2 all.
  int32_t InteractionLevel() const { return interactionLevel_; }
  void SetInteractionLevel(int32_t level) { interactionLevel_ = level; }
  // Application contexts the plug-in pushed and has not popped yet.
  int ContextDepth() const { return static_cast<int>(contexts_.size()); }
  void PushContext(const void* context) { contexts_.push_back(context); }
  // Pops the innermost context; false when it is not that one.
  bool PopContext(const void* context) {
    if (contexts_.empty() || contexts_.back() != context) return false;
    contexts_.pop_back();
    return true;
  }
  // "AI Context Suite" AllowAllChanges: the plug-in asked that every change to documents be allowed.
  bool AllowsAllChanges() const { return allowAllChanges_; }
  void SetAllowsAllChanges(bool allow) { allowAllChanges_ = allow; }

 private:
  std::string progressText_, undoText_, redoText_;
  std::vector<std::string> recentFiles_;
  int32_t interactionLevel_ = 2;
  std::vector<const void*> contexts_;
  bool allowAllChanges_ = false;
};

}  // namespace kerbix_host
