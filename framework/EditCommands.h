#pragma once

// The standard Edit items, served on whichever text field has the focus: the items are
// found in a menu bar by their names (EditUndo, EditCut, EditCopy, EditPaste, EditClear,
// EditSelectAll) and are enabled from that field's state each time their menu opens.

class QMenuBar;

void ServeStandardEditItems(QMenuBar* bar);
