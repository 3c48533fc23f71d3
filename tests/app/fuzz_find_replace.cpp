// Fuzz target: the Find and Replace fields as a user types them, escapes
// ("<p>", "<<") and all, run as Find, Replace and Replace All in both
// directions through the find rules on a real pane (either pane) of a small
// document with sections of one and of two fields, the caret moved between
// runs and the wrap question answered either way. Every match a step selects
// or replaces must be exactly the target's characters and marks; every find
// must move on from the last one; a Replace All must report the count it
// made and undo as one step; after every run the whole node list must be
// sound, and undoing every step must give back the document as it started.
#include <wx/defs.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../editor/fuzz_input.h"
#include "../editor/fuzz_panes.h"
#include "../translation/fuzz_translator_setup.h"
#include "app/kalto_pane_search.h"
#include "dialogs/kalto_find_rules.h"
#include "editor/kalto_editor_nodes.h"

namespace {

const char kDocument[] = "S\nF\nP : ab{ab} | .cd{ cd}\nP : ab{ab}\nP : {}\n"
                         "S\nF width=10\nP : ab{ab}\nF\nP : cd{cd}\nP : ab{ab}\n"
                         "S before\nF\nP : h3k;a{\xE9\xA6\x99\xE6\xB8\xAF}\nP : ab{ab} | ab{ab}\n";

// The pane's searchable text from the start of its first phrase, as
// characters (cells in braille), each its UTF-8 bytes.
std::vector<std::string> Searchable(KaltoFile& doc, PaneKind kind)
{
    PaneStringGetter marks = PaneStringWithMarksOf(kind);
    std::vector<std::string> characters;
    DocNode* first = doc.Head()->FindNext(NODE_PHRASE, NODE_END);
    for (DocNode* n = first; n && n != doc.Tail(); n = n->Next()) {
        const ByteString& s = marks(n);
        for (int at = 0; at < s.Length();) {
            int bytes = kind == PaneKind::Braille
                            ? 1
                            : PaneBytes(ByteString(s.Data() + at, s.Length() - at), 1, PaneKind::Text);
            characters.emplace_back(s.Data() + at, static_cast<size_t>(bytes));
            at += bytes;
        }
    }
    return characters;
}

// A search that answers the wrap question from the input, checks that what
// it replaces is exactly the target and counts the replacements.
class CheckedSearch : public PaneSearch {
public:
    CheckedSearch(KaltoEditorModel& pane, KaltoFile& doc, FuzzInput& in)
        : PaneSearch(pane), pane_(pane), doc_(doc), in_(in), kind_(pane.Kind())
    {
    }
    bool AskContinue(const char*) override
    {
        asked = true;
        wrapped = in_.Byte() % 2 != 0;
        return wrapped;
    }
    void ReplaceSelection(const char* undoLabel, const ByteString& text) override
    {
        if (Selected() != target)
            std::abort();
        ++made;
        PaneSearch::ReplaceSelection(undoLabel, text);
    }
    // The characters the pane's selection covers, as an edit would take
    // them; its edges in searchable characters.
    std::string Selected(long long* from = nullptr, long long* to = nullptr)
    {
        PaneRange range = pane_.GetSelectedRange();
        if (!range.start || !range.end)
            std::abort();
        long long start = OffsetOf(range.start, range.startOffset);
        long long end = pane_.IsSelectionEmpty() ? start : OffsetOf(range.end, range.endOffset);
        std::vector<std::string> characters = Searchable(doc_, kind_);
        if (start > end || end > static_cast<long long>(characters.size()))
            std::abort();
        std::string selected;
        for (long long i = start; i < end; ++i)
            selected += characters[static_cast<size_t>(i)];
        if (from)
            *from = start;
        if (to)
            *to = end;
        return selected;
    }

    std::string target;  // as searched, escapes resolved
    bool asked = false;
    bool wrapped = false;
    int made = 0;

private:
    KaltoEditorModel& pane_;
    KaltoFile& doc_;
    FuzzInput& in_;
    PaneKind kind_;
};

// A field as typed: up to 16 bytes, ended by 0x1E; "<p>" and "<<" are
// likely, so that the escapes are run often.
ByteString Field(FuzzInput& in)
{
    ByteString typed;
    while (in.More() && typed.Length() < 16) {
        int c = in.Byte();
        if (c == 0x1E)
            break;
        if (c == 0x1D)
            typed.InsertCString(typed.Length(), "<p>");
        else
            typed.AppendChar(static_cast<char>(c));
    }
    return typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    FuzzInput in{data, size, 0};
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, kDocument);
    for (DocNode* n : PhraseNodes(doc.Head()))
        n->AsPhrase()->mode =
            n->AsPhrase()->braille.Data()[0] == 'h' ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
    doc.SetNewTextMode(FuzzMode(static_cast<uint8_t>(in.Byte())));
    PaneKind kind = PaneOfCode(in.Byte() & 1);
    doc.SetActivePane(kind);
    FuzzPanes panes(doc);
    KaltoEditorModel& pane = panes.Pane(kind);
    const std::string start = SerializedDocument(doc);
    StoredSearch stored;
    if (StoreSearch(stored, Field(in), Field(in), wxID_FIND, false))
        return 0;
    CheckedSearch search(pane, doc, in);
    search.target = std::string(UnescapeSearchText(stored.target).Data());
    // Where the last find left its selection, while nothing changed since.
    long long lastStart = -1;
    long long lastEnd = -1;
    for (int runs = 0; in.More() && runs < 16; ++runs) {
        // A replacement that holds the target doubles the matches with every
        // Replace All, and grows one phrase with them: past a few hundred
        // characters the runs only take longer.
        if (search.TextLength() > 300)
            break;
        int op = in.Byte();
        if (op & 8) {
            static const PaneKeyCode moves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_DOWN,
                                                PANE_KEY_UP,   PANE_KEY_END,   PANE_KEY_HOME};
            int m = in.Byte();
            pane.OnKeyDown(PaneKey{moves[m % 6], (m & 8) != 0, (m & 16) != 0, false});
            lastStart = lastEnd = -1;
            continue;
        }
        static const int commands[] = {wxID_FIND, wxID_REPLACE, wxID_REPLACE_ALL};
        stored.command = commands[op % 3];
        stored.backwards = (op & 4) != 0;
        bool replaceAll = stored.command == wxID_REPLACE_ALL;
        search.asked = false;
        search.wrapped = false;
        search.made = 0;
        const std::string before = SerializedDocument(doc);
        SearchOutcome outcome = RunSearch(search, stored);
        panes.Sync();
        CheckWholeList(doc);
        if (replaceAll) {
            // The count reported is the count made, and the run undoes as
            // one step.
            if (outcome.count != search.made)
                std::abort();
            if (search.made > 0) {
                const std::string after = SerializedDocument(doc);
                doc.Undo();
                if (SerializedDocument(doc) != before)
                    std::abort();
                doc.Redo();
                if (SerializedDocument(doc) != after)
                    std::abort();
                panes.Sync();
            }
            lastStart = lastEnd = -1;
            continue;
        }
        bool declined = search.asked && !search.wrapped;
        if (stored.command == wxID_FIND && outcome.count > 0 && !declined) {
            // Exactly the target, and further on than the last find unless
            // the search went round.
            long long from = 0;
            long long to = 0;
            if (search.Selected(&from, &to) != search.target)
                std::abort();
            if (lastEnd >= 0 && !search.wrapped && (stored.backwards ? to > lastStart : from < lastEnd))
                std::abort();
            lastStart = from;
            lastEnd = to;
        } else {
            lastStart = lastEnd = -1;
        }
    }
    CheckUndoneToStart(doc, start);
    return 0;
}
