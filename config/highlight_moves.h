#pragma once

namespace config {

// Where the item at `position` of a list stands after the item at `from` has
// been taken out and put back in at `to`. The moved item itself goes to `to`.
int PositionAfterMove(int position, int from, int to);

}  // namespace config
