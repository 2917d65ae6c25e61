#pragma once
// Where a list that its user reorders by dragging puts the dragged entry.

namespace shell {

// topIndex: first visible row; y: drop point in the list's viewport;
// rowHeight: the pixel height of the list's font; selected: -1 for none.
// The index the selected entry moves to, or -1 when nothing moves.
int dropTarget(int topIndex, int y, int rowHeight, int selected, int count);

}  // namespace shell
