#pragma once

// The standard Edit items, served by the framework on whichever text field has the focus:
// the items are found in a menu bar by their names (EditUndo, EditCut, EditCopy,
// EditPaste, EditClear, EditSelectAll) and are enabled automatically from that field's
// state each time it can change.

class QMenuBar;

void ServeStandardEditItems(QMenuBar* bar);
