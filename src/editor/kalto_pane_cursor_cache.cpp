// The pane's line-cursor cache: lookup by row and the recycling that keeps it
// at most kSize cursors.
#include "editor/kalto_pane_cursor_cache.h"

#include <climits>
#include <cstdlib>

void PaneCursorCache::Restart(int documentGeneration, LineCursor* first)
{
    generation = documentGeneration;
    cursors.Clear();
    cursors.Insert(first, 0);
}

LineCursor* PaneCursorCache::Find(int row, int* nearest, int* distance) const
{
    *nearest = 0;
    *distance = INT_MAX;
    for (int i = 0; i < cursors.Count(); ++i) {
        int d = std::abs(cursors[i]->line - row);
        if (d == 0)
            return cursors[i];
        if (d <= *distance) {
            *distance = d;
            *nearest = i;
        }
    }
    return nullptr;
}

LineCursor* PaneCursorCache::Add(const LineCursor& cursor)
{
    LineCursor* slot = nullptr;
    if (cursors.Count() >= kSize) {
        // New cursors go in at the front, so the last is the one added longest ago; its object is
        // reused.
        slot = cursors.Remove(cursors.Count() - 1);
        *slot = cursor;
    } else {
        slot = new LineCursor(cursor);
    }
    cursors.Insert(slot, 0);
    return slot;
}

LineCursor* PaneCursorCache::AddCopyOf(int index)
{
    LineCursor* slot = nullptr;
    if (cursors.Count() < kSize) {
        slot = new LineCursor(*cursors[index]);
    } else {
        int last = cursors.Count() - 1;
        slot = cursors.Remove(last);
        // If the source is itself the last cursor, the removed slot already holds the wanted
        // contents, and cursors[index] is no longer in the array.
        if (index != last)
            *slot = *cursors[index];
    }
    cursors.Insert(slot, 0);
    return slot;
}
