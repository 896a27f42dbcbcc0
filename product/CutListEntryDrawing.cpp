/*
 * Holds the drawing steps shared by the list rows. An entry draws the frame first, because the
 * standard look would otherwise paint over the entry's own picture and name.
 */
#include "CutListEntryDrawing.h"

#include <QString>

void NameEntry(qVOADM::VOADM_TabListEntry& entry, const std::string& name) {
  entry.setData(Qt::AccessibleTextRole, QString::fromStdString(name));
}

void DrawEntryFrame(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& row) {
  drawer.DrawDefault();
  drawer.SetADMColor(qVOADM::kADMControlFrameColor);
  drawer.DrawLine(qVOADM::IADMPoint{row.left, row.bottom - 1}, qVOADM::IADMPoint{row.right, row.bottom - 1});
}

void DrawEntryName(qVOADM::IADMDrawer& drawer, const qVOADM::VOADM_TabListBox& list, const qVOADM::IADMRect& row,
                   const std::string& name) {
  qVOADM::IADMRect text = row;
  // The mask removes the flag bit stored in the tab stop, leaving the distance: a stop of 20 in a
  // row starting at 5 puts the text at 25.
  text.left = row.left + (list.fTabStops[0] & ~qVOADM::VOADM_TabListBox::kFixedColumnBit);
  if (list.fColumnCount >= 3) text.right = row.left + (list.fTabStops[1] & ~qVOADM::VOADM_TabListBox::kFixedColumnBit);
  drawer.SetADMColor(qVOADM::kADMWindowTextColor);
  drawer.DrawTextLeftUTF8(name.c_str(), text);
}
