/*
 * Follows a list position through a move in two steps, first the removal and then the insertion.
 */
#include "config/highlight_moves.h"

namespace config {

int PositionAfterMove(int position, int from, int to) {
    if (position == from) {
        return to;
    }
    // Moving item 1 to 3 takes position 2 to 1, and it stays there because 3 lies beyond it.
    const int afterRemoval = from < position ? position - 1 : position;
    return to <= afterRemoval ? afterRemoval + 1 : afterRemoval;
}

}  // namespace config
