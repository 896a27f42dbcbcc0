// What the rows of the line-type and material lists share in drawing: their list paints each
// row through the entry's own Draw, over the row's standard look, and every row ends in a frame
// line with its name from the first tab stop.
#pragma once
#include <string>

#include "IADMDrawer.h"
#include "VOADM_TabListBox.h"

// A row that paints itself through a drawer.
class CutDrawnEntry {
 public:
  virtual ~CutDrawnEntry() = default;
  virtual void Draw(qVOADM::IADMDrawer& drawer) = 0;
};

// The list's rows from now on paint through their entries' Draw.
void InstallEntryDrawing(qVOADM::VOADM_TabListBox* list);
// The row's standard look (selection fill and frame), then a line along its bottom.
void DrawEntryFrame(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& row);
// The name left-aligned from the first tab stop to the second (three or more columns) or to the
// row's right.
void DrawEntryName(qVOADM::IADMDrawer& drawer, const qVOADM::VOADM_TabListBox& list, const qVOADM::IADMRect& row,
                   const std::string& name);
