// Fuzz target: changes the history does not record, between the edits it
// does and their undo and redo. Page Setup (any page the dialog might hand
// on, refused ones and a new indent step alone included) and Save come
// between typing, deleting, moves and selections, Section and Paragraph
// Properties, field layouts, Insert and Merge Field, Insert and Delete
// Section, Tab and Enter, indents, copy and paste, in both panes of a small
// document that opens with a table of two fields, the first of any width.
// Now and then a page setup is followed at once by every undo and every
// redo the history holds. After every step:
// - the whole node list holds together, and both panes' carets stand on it;
// - every undo and redo gives back the document file as it stood before
//   (after) the steps it takes across, made as a fresh document given every
//   page set up since would hold it;
// - the document is laid out as a fresh copy of its file is;
// - every field fits the page while nothing that may leave it there (a page
//   with side margins, a pasted field) was done;
// - no phrase shows text without braille, which the file does not keep;
// and a saved document opens again to the same file and lines.
// Each step is traced on stderr when KALTO_TRACE_EDITS is set.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../document/io_fixture.h"
#include "../translation/fuzz_translator_setup.h"
#include "document/kalto_header.h"
#include "document/kalto_page_geometry.h"
#include "edit_checks.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "fixed_width_view.h"
#include "framework_document/cbe_file.h"
#include "framework_document/kalto_file.h"
#include "fuzz_input.h"
#include "whole_list.h"

namespace {

std::unique_ptr<KaltoFile> NewOfKind(bool wide)
{
    if (wide)
        return std::make_unique<CbeFile>(ByteString("/tmp/"));
    return std::make_unique<KaltoFile>(ByteString("/tmp/"));
}

// A page as a user fills Page Setup: mostly another width, sometimes the
// same one with another height, margins or indent step, sometimes values
// the checks refuse.
PageGeometry PageFrom(FuzzInput& in, const KaltoFile& doc)
{
    PageGeometry page = GeometryOf(doc);
    int how = in.Byte();
    if (how & 1)
        page.width = in.Byte() % 90;
    if (how & 2)
        page.height = 1 + in.Byte() % 40;
    if (how & 4) {
        for (int& margin : page.margins)
            margin = in.Byte() % 4;
    }
    if (how & 8)
        page.indent = in.Byte() % 8;
    return page;
}

// What the same page setup makes of a document file, in a fresh document.
std::string SetUpFresh(const std::string& file, const PageGeometry& page, bool wide)
{
    std::unique_ptr<KaltoFile> fresh = NewOfKind(wide);
    ReadFromString(*fresh, file);
    fresh->ApplyPageSetup(page);
    return WriteToString(*fresh);
}

// The rows of a document, one a line, for a failure's trace.
std::string RowsShown(KltFile& doc)
{
    std::string rows;
    for (const std::string& row : AllRows(doc))
        rows += "\n  " + row;
    return rows;
}

// Empty when the document is laid out as a fresh copy of its file is.
std::string FreshLayoutFault(KaltoFile& doc, const std::string& file, bool wide)
{
    std::unique_ptr<KaltoFile> fresh = NewOfKind(wide);
    if (!ReadFromString(*fresh, file))
        return "the document's file does not read";
    if (WriteToString(*fresh) != file)
        return "the document's file reads as another document:\n" + file + "\nread as:\n" + WriteToString(*fresh);
    if (AllRows(*fresh) != AllRows(doc) || fresh->Pages().Count() != doc.Pages().Count())
        return "the document is not laid out as a fresh copy of it is:\n" + DescribeChain(doc.Head()) +
               "\nrows:" + RowsShown(doc) + "\nfresh:" + RowsShown(*fresh);
    return std::string();
}

// Empty when every phrase that shows text has cells: the file drops a
// phrase without braille, whatever its text.
std::string TextWithoutBraille(const KltFile& doc)
{
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const Phrase& phrase = *n->AsPhrase();
        if (phrase.braille.Length() == 0 && phrase.text.Length() > 0)
            return "a phrase shows text without braille, which the file does not keep: \"" +
                   std::string(phrase.text.Data()) + "\"";
    }
    return std::string();
}

// Fields in a row across the line, each after the last, within the page.
void FieldLayoutFrom(FuzzInput& in, const KaltoFile& doc, PtrArray<ColumnInfo>& layout)
{
    const int right = doc.PageWidth() - doc.PageMargin(KltFile::MARGIN_RIGHT);
    int x = doc.PageMargin(KltFile::MARGIN_LEFT);
    for (int n = 1 + in.Byte() % 3; n > 0; --n) {
        ColumnInfo* field = new ColumnInfo;
        field->x = x + in.Byte() % 3;
        field->actualWidth = n == 1 && in.Byte() % 2 ? 0 : 1 + in.Byte() % 24;
        if (field->x >= right || field->x + field->actualWidth > right) {
            delete field;
            return;
        }
        x = field->x + field->actualWidth;
        layout.Add(field);
    }
}

// A table of two fields and a section of one, on a page of 10 to 60
// cells, with Cantonese and English phrases, a locked one and a bookmark.
std::unique_ptr<KaltoFile> StartingTable(FuzzInput& in, bool* wide)
{
    const int setup = in.Byte();
    *wide = (setup & 1) != 0;
    std::unique_ptr<KaltoFile> doc = NewOfKind(*wide);
    const int width = 10 + in.Byte() % 51;
    const int first = 1 + in.Byte() % (width - 1);
    PageGeometry page = GeometryOf(*doc);
    page.width = width;
    doc->ApplyPageSetup(page);
    BuildDocument(*doc, "S\nF width=" + std::to_string(first) +
                            "\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | h3k;a{\xE9\xA6\x99\xE6\xB8\xAF}\n"
                            "F\nP : .!.qk{ the quick} | fox{fox}\n"
                            "S\nF\nP indent=2,0,0 : c8{\xE4\xB8\xAD} | jump..{jump  } | ov{over}\n");
    std::vector<DocNode*> phrases = PhraseNodes(doc->Head());
    for (size_t i = 0; i < phrases.size(); ++i) {
        Phrase& p = *phrases[i]->AsPhrase();
        p.mode = static_cast<unsigned char>(p.text.Data()[0]) >= 0x80 ? TranslationMode::Cantonese
                                                                      : TranslationMode::UsGrade2;
        p.locked = i == 3 ? 1 : 0;
        if (i == 1)
            p.bookmark = ByteString("mark");
    }
    // Cantonese phrases break between syllables, others at blanks.
    doc->Relayout();
    doc->SetNewTextMode(setup & 2 ? TranslationMode::UsGrade2 : TranslationMode::Cantonese);
    return doc;
}

const char* const kBrailleKeys[] = {"h3", "k;a", "c8", "fox", " ", "x"};
const char* const kTextKeys[] = {"\xE9\xA6\x99", "\xE6\xB8\xAF", "\xE4\xB8\xAD", "ab", " ", "("};

// One script on the document and both its panes, with what the checks keep.
class HistoryRun {
public:
    HistoryRun(FuzzInput& in, const std::string& saved)
        : in_(in), saved_(saved), doc_(StartingTable(in, &wide_)), braille_(doc_.get(), PaneKind::Braille, &views_[0]),
          text_(doc_.get(), PaneKind::Text, &views_[1])
    {
        for (KaltoEditorModel* pane : panes_) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
        fieldsMayLeave_ = !FieldOffThePage(*doc_).empty();
        file_ = WriteToString(*doc_);
    }
    ~HistoryRun() { doc_->ClearHistory(); }
    HistoryRun(const HistoryRun&) = delete;
    HistoryRun& operator=(const HistoryRun&) = delete;

    // The next step of the script, checked; false once a check failed or
    // the script ended.
    bool Step(int step, bool trace);
    const std::string& Failure() const { return failure_; }

private:
    enum StepKind { EDIT, UNDO, REDO, OUTSIDE };

    // Runs the command choice names in the pane; what says which it was.
    StepKind Command(KaltoEditorModel& pane, int choice, std::string& what);
    void Edit(KaltoEditorModel& pane, int choice, std::string& what);
    void PageSetup(KaltoEditorModel& pane, std::string& what);
    void Save();
    // An undo (redo) of one group, checked as a step.
    void Across(bool undoing);
    // Every undo down to the oldest step, then as many redos.
    void WalkHistory();
    // The checks after a step that took the document from file_.
    void Check(StepKind kind);

    FuzzInput& in_;
    const std::string& saved_;
    bool wide_ = false;
    std::unique_ptr<KaltoFile> doc_;
    FixedWidthView views_[2];
    CbeEditorModel braille_;
    CbeEditorModel text_;
    KaltoEditorModel* panes_[2] = {&text_, &braille_};
    HistoryCheck history_;
    ByteString clipboard_;
    bool fieldsMayLeave_ = false;
    std::string file_;  // the document's file as the last step left it
    std::string failure_;
};

bool HistoryRun::Step(int step, bool trace)
{
    const int op = in_.Byte();
    const PaneKind kind = PaneOfCode(op & 1);
    doc_->SetActivePane(kind);
    std::string what;
    const StepKind stepKind = Command(*panes_[PaneCode(kind)], (op >> 1) % 16, what);
    if (failure_.empty())
        Check(stepKind);
    if (trace)
        std::fprintf(stderr, "step %d pane %d %s: %s\n", step, int(PaneCode(kind)), what.c_str(),
                     DescribeChain(doc_->Head()).c_str());
    if (!failure_.empty())
        failure_ = "step " + std::to_string(step) + " (" + what + ", pane " + std::to_string(PaneCode(kind)) +
                   "): " + failure_;
    return failure_.empty();
}

HistoryRun::StepKind HistoryRun::Command(KaltoEditorModel& pane, int choice, std::string& what)
{
    switch (choice) {
    case 0:
        what = "undo";
        doc_->Undo();
        return UNDO;
    case 1:
        what = "redo";
        doc_->Redo();
        return REDO;
    case 2:
    case 3: PageSetup(pane, what); return OUTSIDE;
    case 4:
        what = "save";
        Save();
        return OUTSIDE;
    default: Edit(pane, choice, what); return EDIT;
    }
}

void HistoryRun::Edit(KaltoEditorModel& pane, int choice, std::string& what)
{
    switch (choice) {
    case 5: {
        const char* key = pane.IsBraillePane() ? kBrailleKeys[in_.Byte() % 6] : kTextKeys[in_.Byte() % 6];
        what = std::string("type ") + key;
        pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], key);
        break;
    }
    case 6: {
        static const PaneKeyCode keys[] = {PANE_KEY_BACKSPACE, PANE_KEY_DELETE, PANE_KEY_ENTER, PANE_KEY_TAB};
        const int k = in_.Byte();
        what = "key " + std::to_string(k);
        pane.OnKeyDown(PaneKey{keys[k % 4], (k & 4) != 0, false, false});
        break;
    }
    case 7: {
        static const PaneKeyCode moves[] = {PANE_KEY_LEFT, PANE_KEY_RIGHT, PANE_KEY_UP,      PANE_KEY_DOWN,
                                            PANE_KEY_HOME, PANE_KEY_END,   PANE_KEY_PAGE_UP, PANE_KEY_PAGE_DOWN};
        const int m = in_.Byte();
        what = "move " + std::to_string(m);
        pane.OnKeyDown(PaneKey{moves[m % 8], (m & 8) != 0, (m & 16) != 0, false});
        break;
    }
    case 8: {
        SectionInfo values;
        SectionInfo keep;
        const int b = in_.Byte();
        values.pageBreak = b % 4;
        values.pageNumber = b & 4 ? 1 + in_.Byte() % 9 : 0;
        keep.pageBreak = b & 8 ? 1 : 0;
        keep.pageNumber = b & 16 ? 1 : 0;
        if (b & 32)
            keep.header = MakeHeaderList("", "", "");
        else if (b & 64)
            values.header = MakeHeaderList("a", "", "$page");
        keep.footer = MakeHeaderList("", "", "");
        what = "section properties " + std::to_string(b);
        pane.ApplySectionProperties(values, keep);
        break;
    }
    case 9: {
        ParagraphInfo values;
        ParagraphInfo keep;
        const int b = in_.Byte();
        values.align = b % 3;
        values.indents[0] = in_.Byte() % 6;
        values.indents[1] = in_.Byte() % 6;
        values.spacings[0] = b & 4 ? 1 : 0;
        keep.indents[2] = keep.spacings[1] = keep.spacings[2] = 1;
        keep.align = b & 8 ? 1 : 0;
        what = "paragraph properties " + std::to_string(b);
        pane.ApplyParagraphProperties(values, keep);
        break;
    }
    case 10: {
        PtrArray<ColumnInfo> layout;
        FieldLayoutFrom(in_, *doc_, layout);
        what = "field layout of " + std::to_string(layout.Count());
        pane.ApplyFieldLayout(layout);
        break;
    }
    case 11: {
        static const char* const names[] = {"Insert Field",   "Merge Field", "Insert Section",
                                            "Delete Section", "Next Field",  "Indent"};
        const int c = in_.Byte() % 6;
        what = names[c];
        if (c == 0)
            pane.InsertField();
        else if (c == 1)
            pane.MergeField();
        else if (c == 2)
            pane.InsertSection(in_.Byte() % 2 != 0);
        else if (c == 3)
            pane.DeleteSectionAtCaret();
        else if (c == 4)
            pane.MoveToNextField();
        else if (in_.Byte() % 2)
            pane.IndentParagraphMore();
        else
            pane.IndentParagraphLess();
        break;
    }
    case 12: {
        what = "copy";
        ByteString text;
        pane.FillDataObject(clipboard_, text);
        break;
    }
    case 13: {
        what = "paste";
        PaneData pasted;
        pasted.payload = clipboard_;
        fieldsMayLeave_ = fieldsMayLeave_ || std::string(clipboard_.Data()).find("<column") != std::string::npos;
        pane.InsertDataObject(&UndoNames[UNDO_PASTE], pasted);
        break;
    }
    default: {
        const bool all = in_.Byte() % 2 != 0;
        what = all ? "select all" : "start a selection";
        if (all)
            pane.SelectAll();
        else
            pane.StartSelection();
        break;
    }
    }
}

void HistoryRun::PageSetup(KaltoEditorModel& pane, std::string& what)
{
    const int then = in_.Byte();
    const PageGeometry page = PageFrom(in_, *doc_);
    what = "page setup " + std::to_string(page.width) + "x" + std::to_string(page.height) + " indent " +
           std::to_string(page.indent);
    // The caret goes back where it stood, as the page setup command puts it.
    DocNode* caret = nullptr;
    int caretOffset = 0;
    pane.GetCaretPosition(&caret, &caretOffset);
    if (doc_->ApplyPageSetup(page)) {
        pane.SetCaretPosition(caret, caretOffset);
        fieldsMayLeave_ =
            fieldsMayLeave_ || page.margins[KltFile::MARGIN_LEFT] != 0 || page.margins[KltFile::MARGIN_RIGHT] != 0;
    }
    history_.AfterChangeOutsideHistory([&](const std::string& file) { return SetUpFresh(file, page, wide_); });
    if (WriteToString(*doc_) != SetUpFresh(file_, page, wide_)) {
        failure_ = "the page setup did not make of the document what it makes of a fresh copy";
        return;
    }
    // The steps kept from before the new page are taken across at once, now
    // and then, rather than only when the script happens to undo them.
    if (then & 1) {
        Check(OUTSIDE);
        if (failure_.empty())
            WalkHistory();
    }
}

void HistoryRun::Save()
{
    if (!doc_->SaveFile(saved_.c_str())) {
        failure_ = "the document did not save";
        return;
    }
    failure_ = history_.AfterSave(*doc_);
    if (!failure_.empty())
        return;
    std::unique_ptr<KaltoFile> reopened = NewOfKind(wide_);
    if (!reopened->Open(saved_.c_str()) || WriteToString(*reopened) != file_ || AllRows(*reopened) != AllRows(*doc_))
        failure_ = "the saved document does not open to the same document and lines";
}

void HistoryRun::Across(bool undoing)
{
    if (undoing)
        doc_->Undo();
    else
        doc_->Redo();
    Check(undoing ? UNDO : REDO);
}

void HistoryRun::WalkHistory()
{
    int undone = 0;
    for (; failure_.empty() && doc_->CanUndo(); ++undone)
        Across(true);
    for (; failure_.empty() && undone > 0; --undone)
        Across(false);
}

void HistoryRun::Check(StepKind kind)
{
    for (KaltoEditorModel* pane : panes_)
        pane->SyncWithDocument();
    const std::string before = file_;
    file_ = WriteToString(*doc_);
    if (failure_.empty())
        failure_ = WholeListFault(*doc_);
    if (failure_.empty() && kind != OUTSIDE) {
        failure_ = kind == UNDO   ? history_.AfterUndo(*doc_, before, file_)
                   : kind == REDO ? history_.AfterRedo(*doc_, before, file_)
                                  : history_.AfterEdit(*doc_, before, file_);
    }
    if (failure_.empty())
        failure_ = CaretsOnTheList(*doc_, panes_, 2);
    if (failure_.empty() && !fieldsMayLeave_)
        failure_ = FieldOffThePage(*doc_);
    if (failure_.empty())
        failure_ = TextWithoutBraille(*doc_);
    if (failure_.empty())
        failure_ = FreshLayoutFault(*doc_, file_, wide_);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ProgramTranslator translator;
    static const std::string saved = "/tmp/kalto-fuzz-history-" + std::to_string(getpid()) + ".klt";
    const bool trace = std::getenv("KALTO_TRACE_EDITS") != nullptr;
    FuzzInput in{data, size, 0};
    std::string failure;
    {
        HistoryRun run(in, saved);
        for (int step = 0; in.More() && step < 40 && run.Step(step, trace); ++step) {
        }
        failure = run.Failure();
    }
    unlink(saved.c_str());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
