// PaneCursorCache: the line cursors of the rows a pane asked for last, newest
// first, kept while the document's generation stays the one they were made
// at. It holds and recycles cursors; making one, and knowing the document's
// generation, is its caller's.
#ifndef KALTO_EDITOR_KALTO_PANE_CURSOR_CACHE_H
#define KALTO_EDITOR_KALTO_PANE_CURSOR_CACHE_H

#include "document/kalto_line_cursor.h"
#include "foundation/kalto_array.h"

class PaneCursorCache {
public:
    static constexpr int kSize = 20;  // line cursors kept per pane

    int Count() const { return cursors.Count(); }
    // Entry 0 is the most recently made.
    LineCursor* At(int index) const { return cursors[index]; }
    // The cursors were made at that generation of the document.
    bool IsCurrent(int documentGeneration) const { return generation == documentGeneration; }
    // Whatever the cache holds is out of date at that generation.
    void Expire(int documentGeneration) { generation = documentGeneration - 1; }
    // Empties the cache, which now holds cursors of that generation, first
    // (taken over) the only one.
    void Restart(int documentGeneration, LineCursor* first);
    // The cursor standing on the row; null when none does, *nearest then
    // being the index of the one closest to it (ties go to the less recently
    // made) and *distance its distance in rows, INT_MAX for an empty cache.
    LineCursor* Find(int row, int* nearest, int* distance) const;
    // A copy of the cursor as the newest entry; a full cache recycles its
    // oldest.
    LineCursor* Add(const LineCursor& cursor);
    // A copy of the entry at index as the newest entry; a full cache
    // recycles its oldest, which simply becomes the newest when it is the
    // entry asked for.
    LineCursor* AddCopyOf(int index);

private:
    PtrArray<LineCursor> cursors;
    int generation = 0;
};

#endif
