// Process-wide names the panes share: the notification codes a pane posts to
// the main window, the translated names of the undoable commands, and the
// names of the two private clipboard formats.
#ifndef KALTO_EDITOR_KALTO_EDITOR_NAMES_H
#define KALTO_EDITOR_KALTO_EDITOR_NAMES_H

#include "document/kalto_pane_kind.h"
#include "foundation/kalto_string.h"

// The integer a pane posts to the main window. The main window acts on the
// focus, caret moves, drops and a paste that left characters out (it tells
// the user); select-all posts FieldSelected to DocumentSelected, which it
// ignores. A change of the document reaches the panes and the main window
// from the document itself (kalto_document_watch.h), so LayoutChanged keeps
// its number but is no longer posted.
enum EditorNotification {
    PaneFocused = 0,
    CaretMoved = 1,
    LayoutChanged = 2,
    DropReceived = 3,
    FieldSelected = 4,
    SectionSelected = 5,
    SectionRunSelected = 6,
    DocumentSelected = 7,
    PasteShortened = 8,
};

// Indexes into UndoNames.
enum UndoNameIndex {
    UNDO_TYPING = 0,
    UNDO_OVERWRITE,
    UNDO_REPLACE,
    UNDO_REPLACE_ALL,
    UNDO_CUT,
    UNDO_PASTE,
    UNDO_CLEAR,
    UNDO_DRAG_AND_DROP,
    UNDO_INSERT_FIELD,
    UNDO_MERGE_FIELD,
    UNDO_CHANGE_LAYOUT,
    UNDO_INSERT_SECTION,
    UNDO_DELETE_SECTION,
    UNDO_CHANGE_SECTION,
    UNDO_CHANGE_PARAGRAPH,
    UNDO_CUSTOM_TRANSLATION,
    UNDO_AUTO_TRANSLATION,
    UNDO_MANUAL_TRANSLATION,
    UNDO_LOCK_TRANSLATION,
    UNDO_MERGE_PHRASES,
    UNDO_IMPORT_FILE,
    UNDO_NAME_COUNT
};

// The label of the undo record of each undoable command, in UTF-8, built
// once by InitUndoNames.
extern ByteString UndoNames[UNDO_NAME_COUNT];
extern bool UndoNamesBuilt;

// Looks up the translation of an English message. Start-up points it at the
// message catalogue before the first pane is made; until then names stay
// English.
typedef ByteString (*MessageTranslator)(const char* english);
extern MessageTranslator TranslateUndoName;

// Fills UndoNames through TranslateUndoName on its first call; later calls
// do nothing.
void InitUndoNames();

// The private clipboard formats of the braille pane and of the text pane:
// "KALTO_BRAILLE" and "KALTO_TEXT" until start-up sets the edition's names.
extern ByteString BrailleFormatName;
extern ByteString TextFormatName;
// The private clipboard format of a pane of the kind.
const ByteString& PaneFormatName(PaneKind pane);

#endif
