// Edit scripts read from bytes, run on both panes of a small document of
// Cantonese and English phrases (some locked, some bookmarked, a multi-field
// section): typing (any bytes, and cells or characters typed key by key
// between phrases), deleting, pasting (any bytes, a copy of the selection,
// and pieces that start or end with section and field breaks), selecting
// (also by Shift+Down and Shift+Home across wrapped rows), moving, undoing,
// redoing, locking, re-translating, and the section and field commands
// (Insert Section, Insert Field, Tab, Ctrl+Enter). A script that opens
// with kWiderInput (fuzz_input.h) runs on panes that follow each other as
// their windows do (pane_windows.h): a step in the other pane gives it the
// focus first, and F6 switches. After every step (every key of the
// key-by-key typing):
// - the whole node list is walked, to its own end marker and past it: one
//   start and one end marker, every link valid both ways, every section
//   followed by a field, every field by a paragraph, every paragraph by a
//   phrase, no pane string holding a line, field or page break;
// - the step changed only what edit_checks.h allows it, in both panes: no
//   phrase, section, field or paragraph outside what it touched changed;
// - an undo or a redo gave back the document as it stood before (after) the
//   steps it took across, and every other step left one undo step at most;
// - both panes' carets and selections stand on nodes of the list;
// - the modified flag says whether a step stands between the document and
//   the file as saved;
// and undoing every step gives back the document exactly as it started.
// The fuzz target and the random-edit property both run it.
#ifndef KALTO_TESTS_EDITOR_EDIT_SCRIPT_H
#define KALTO_TESTS_EDITOR_EDIT_SCRIPT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct FuzzInput;
class KaltoFile;

// The document a script starts from, read from its first bytes: the first
// chooses the document's mode (bit 0) and the wider edition document with
// hand-chosen readings on a page of 10 to 33 cells (bit 1; the next byte
// gives the width) over the smaller one. Both hold Cantonese and English
// phrases, a locked one or two, bookmarks, an indented paragraph and a
// section of two fields. wide (when given) says which.
std::unique_ptr<KaltoFile> StartingDocument(FuzzInput& in, bool* wide);

struct EditScriptOptions {
    // Each step on stderr.
    bool trace = false;
};

// Empty when every step kept the properties; otherwise what broke first,
// with the step. The translator must be running.
std::string RunEditScript(const uint8_t* data, size_t size, const EditScriptOptions& options);

#endif
