// A pane's text as search sees it, for the tests to compare: every section
// shown as "§", field as "¦" and paragraph as "¶".
#ifndef KALTO_TESTS_EDITOR_MARKED_TEXT_H
#define KALTO_TESTS_EDITOR_MARKED_TEXT_H

#include <string>

#include "document/kalto_klt_file.h"
#include "editor/kalto_editor_nodes.h"

inline std::string MarkedText(KltFile& doc, PaneKind kind)
{
    PaneStringGetter get = PaneStringWithMarksOf(kind);
    std::string out;
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
        const ByteString& s = get(n);
        std::string part(s.Data(), static_cast<size_t>(s.Length()));
        out += part == "\f" ? "§" : part == "\v" ? "¦" : part == "\n" ? "¶" : part;
    }
    return out;
}

#endif
