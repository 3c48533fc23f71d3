/*
 * Holds the undo labels, the clipboard format names and the translator hook as changeable globals.
 * InitUndoNames passes the English table through the hook once and keeps the results, so a hook
 * set after that call changes no label. PaneFormatName returns a reference to one of the format
 * globals, not a copy.
 */
#include "editor/kalto_editor_names.h"

#include <wx/intl.h>

namespace {

// wxTRANSLATE marks the names for the catalogue; TranslateUndoName looks
// them up.
const char* const kEnglishUndoNames[UNDO_NAME_COUNT] = {
    wxTRANSLATE("typing"),
    wxTRANSLATE("overwrite"),
    wxTRANSLATE("replace"),
    wxTRANSLATE("replace all"),
    wxTRANSLATE("cut"),
    wxTRANSLATE("paste"),
    wxTRANSLATE("clear"),
    wxTRANSLATE("drag and drop"),
    wxTRANSLATE("insert field"),
    wxTRANSLATE("merge field"),
    wxTRANSLATE("change layout"),
    wxTRANSLATE("insert section"),
    wxTRANSLATE("delete section"),
    wxTRANSLATE("change section"),
    wxTRANSLATE("change paragraph"),
    wxTRANSLATE("custom translation"),
    wxTRANSLATE("auto translation"),
    wxTRANSLATE("manual translation"),
    wxTRANSLATE("lock translation"),
    wxTRANSLATE("merge phrases"),
    wxTRANSLATE("import file"),
};

ByteString Untranslated(const char* english)
{
    return ByteString(english);
}

}  // namespace

ByteString UndoNames[UNDO_NAME_COUNT];
bool UndoNamesBuilt = false;
MessageTranslator TranslateUndoName = Untranslated;

ByteString BrailleFormatName("KALTO_BRAILLE");
ByteString TextFormatName("KALTO_TEXT");

const ByteString& PaneFormatName(PaneKind pane)
{
    return pane == PaneKind::Braille ? BrailleFormatName : TextFormatName;
}

void InitUndoNames()
{
    if (UndoNamesBuilt)
        return;
    UndoNamesBuilt = true;
    // A hook set to null still gives the English names.
    MessageTranslator translate = TranslateUndoName ? TranslateUndoName : Untranslated;
    // The table must keep the order of UndoNameIndex: entry 3, "replace all", becomes
    // UndoNames[UNDO_REPLACE_ALL].
    for (int i = 0; i < UNDO_NAME_COUNT; ++i)
        UndoNames[i] = translate(kEnglishUndoNames[i]);
}
