// Whether a document's whole node list holds together, walked over its raw
// links past any end marker (a walk that stops at the first end marker, or
// at the first link that does not point back, misses what an edit left
// behind there).
#ifndef KALTO_TESTS_EDITOR_WHOLE_LIST_H
#define KALTO_TESTS_EDITOR_WHOLE_LIST_H

#include <string>

#include "document/kalto_klt_file.h"

// The first fault of the list, empty when there is none. Sound: the start
// marker (the document's head) first and then a section; every node after
// the start has a payload and its successor points back; a section is
// followed by a field, a field by a paragraph, a paragraph by a phrase; no
// phrase holds a line, page or section break or a carriage return; one end
// marker, the document's tail, after a phrase and with nothing after it.
std::string WholeListFault(const KltFile& doc);

#endif
