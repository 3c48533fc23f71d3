// Fuzz target: the Format commands on both panes of a small document, as the
// main window carries them out, with Page Setup, Undo and Redo between them
// and selections read from the input: the pane command table's section,
// field, alignment, indent and Remove Format commands, and the answers of
// Paragraph Properties, Section Properties and Field Layout, filled in as a
// user fills the dialogs (values they accept and values they refuse), held
// to each dialog's rules and its OK check, and applied only when they change
// something. After every step:
// - the node list is whole (whole_list.h);
// - a property answer changed what it was asked to in the selected
//   paragraphs or sections and no other node; Field Layout no node outside
//   the selected sections; a refused answer or change nothing at all;
// - a step the history recorded is one step, which undoes to the document
//   as it stood before and redoes to the one after; fuzzed Undo and Redo
//   give back what they must;
// - every page lies within its page;
// - the size of the document's file as it keeps it is the size measured
//   whole, within the limits a file is read with, and the written file
//   opens again to the same file, size and rows.
// Each step is traced on stderr when KALTO_TRACE_EDITS is set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../document/page_bounds.h"
#include "../editor/fixed_width_view.h"
#include "../editor/fuzz_input.h"
#include "../editor/whole_list.h"
#include "../fuzz/fuzz_support.h"
#include "../translation/fuzz_translator_setup.h"
#include "app/kalto_frame_format_rules.h"
#include "dialogs/kalto_field_layout_rules.h"
#include "dialogs/kalto_page_setup_rules.h"
#include "dialogs/kalto_paragraph_rules.h"
#include "dialogs/kalto_section_rules.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_header.h"
#include "document/kalto_page_geometry.h"
#include "editor/cbe_editor_model.h"
#include "editor/kalto_editor_nodes.h"
#include "editor/kalto_pane_commands.h"
#include "framework_document/kalto_file.h"

namespace {

// Sections of one and two fields, indents and spacings, a header.
const char kDocument[] =
    "S header=..|x|#page\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | .!.qk{ the quick}\n"
    "P indent=2,0,0 space=1,0,1 : jump..{jump  } | ov{over}\nP align=1 : c8{\xE4\xB8\xAD}\n"
    "S before\nF width=12\nP : fox{fox} | dog{dog}\nF pad=1\nP space=0,1,0 : the.lazy.dog{the lazy dog}\n"
    "S number=3\nF\nP : end{end}\n";

// The Format commands of the pane command table.
const PaneCommand kCommands[] = {
    PaneCommand::InsertSection,       PaneCommand::DeleteSection,       PaneCommand::InsertField,
    PaneCommand::MergeField,          PaneCommand::AlignLeft,           PaneCommand::AlignCentre,
    PaneCommand::AlignRight,          PaneCommand::IndentMore,          PaneCommand::IndentLess,
    PaneCommand::FirstLineIndentMore, PaneCommand::FirstLineIndentLess, PaneCommand::RemoveFormat,
};

bool trace = false;

void Trace(const std::string& step)
{
    if (trace)
        std::fprintf(stderr, "%s\n", step.c_str());
}

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// A number as a user types one: mostly small, now and then up to a little
// past the largest a dialog takes, or below 0.
int Number(FuzzInput& in)
{
    const int b = in.Byte();
    if (b < 224)
        return b % 12;
    if (b < 248)
        return (b - 224) * 440;
    return -(b - 247);
}

// A dialog field: left as shown, emptied (unspecified), or typed over.
void Field(FuzzInput& in, ByteString& text)
{
    switch (in.Byte() % 4) {
    case 0: text.Clear(); break;
    case 1: text = ByteString(std::to_string(Number(in)).c_str()); break;
    default: break;
    }
}

// One node's content, as the file keeps it: a section with its header and
// footer, a field, a paragraph, a phrase.
std::string Describe(const DocNode* node)
{
    DocNode* copy = node->Clone();
    ByteString out;
    SerializeNodes(out, copy);
    FreeNodeList(copy);
    std::string described = std::to_string(node->type) + Str(out);
    if (const SectionInfo* section = node->AsSection()) {
        for (const DocNode* list : {section->header, section->footer}) {
            ByteString lists;
            if (list)
                SerializeNodes(lists, const_cast<DocNode*>(list));
            described += "|" + Str(lists);
        }
    }
    return described;
}

std::vector<std::string> Described(KltFile& doc)
{
    std::vector<std::string> nodes;
    for (const DocNode* n = doc.Head(); n; n = n->Next())
        nodes.push_back(Describe(n));
    return nodes;
}

// Where a node stands in the list, counted from its start.
int IndexOf(KltFile& doc, const DocNode* node)
{
    int index = 0;
    for (const DocNode* n = doc.Head(); n; n = n->Next(), ++index)
        if (n == node)
            return index;
    return -1;
}

DocNode* NodeAtIndex(KltFile& doc, int index)
{
    DocNode* n = doc.Head();
    for (; n && index > 0; --index)
        n = n->Next();
    return n;
}

// The whole document: its file, with the page.
std::string FileOf(KltFile& doc)
{
    ByteString out;
    StringOutput sink(out);
    Require(doc.WriteXml(sink));
    return Str(out);
}

class FormatScript {
public:
    FormatScript(const uint8_t* data, size_t size)
        : in_{data, size, 0}, doc_(NewDocument(ByteString("/tmp/"))), panes_{}
    {
        BuildDocument(*doc_, kDocument);
        doc_->SetNewTextMode(in_.Byte() & 1 ? TranslationMode::UsGrade2 : TranslationMode::Cantonese);
        for (DocNode* n : PhraseNodes(doc_->Head()))
            n->AsPhrase()->mode = static_cast<unsigned char>(n->AsPhrase()->text.Data()[0]) >= 0x80
                                      ? TranslationMode::Cantonese
                                      : TranslationMode::UsGrade2;
        doc_->Relayout();
        panes_[0].reset(new CbeEditorModel(doc_.get(), PaneKind::Braille, &views_[0]));
        panes_[1].reset(new CbeEditorModel(doc_.get(), PaneKind::Text, &views_[1]));
        for (auto& pane : panes_) {
            pane->Initialise();
            pane->SetContextPhraseCount(2);
        }
    }

    void Run()
    {
        CheckDocument();
        for (int steps = 0; in_.More() && steps < 24; ++steps) {
            const int refusals = doc_->RefusalCount();
            before_ = FileOf(*doc_);
            nodesBefore_ = Described(*doc_);
            stepsBefore_ = doc_->UndoStepCount();
            modifiedBefore_ = doc_->IsModified();
            const bool history = Step();
            // The panes catch up as the window has them catch up.
            for (auto& pane : panes_)
                pane->SyncWithDocument();
            // A refused change changes nothing at all.
            if (doc_->RefusalCount() != refusals)
                ExpectUnchanged();
            if (!history)
                CheckRecorded();
            CheckDocument();
        }
    }

private:
    KaltoEditorModel& Pane() { return *panes_[PaneCode(doc_->ActivePane())]; }

    // One step; true for Undo and Redo, which check themselves.
    bool Step()
    {
        switch (in_.Byte() % 9) {
        case 0: Select(); return false;
        case 1: Command(); return false;
        case 2: ParagraphProperties(); return false;
        case 3: SectionProperties(); return false;
        case 4: FieldLayout(); return false;
        case 5: PageSetup(); return false;
        case 6: Across(true); return true;
        case 7: Across(false); return true;
        default: Select(); return false;
        }
    }

    void Select()
    {
        const PaneKind kind = in_.Byte() & 1 ? PaneKind::Text : PaneKind::Braille;
        doc_->SetActivePane(kind);
        doc_->EndTypingRun();
        std::vector<DocNode*> phrases = PhraseNodes(doc_->Head());
        auto at = [&](int& offset) {
            DocNode* node = phrases[static_cast<size_t>(in_.Byte()) % phrases.size()];
            const int length = PaneLength(node->AsPhrase()->GetString(kind), kind);
            offset = in_.Byte() % (length + 1);
            return node;
        };
        int caretOffset = 0;
        int anchorOffset = 0;
        DocNode* caret = at(caretOffset);
        DocNode* anchor = in_.Byte() & 1 ? at(anchorOffset) : nullptr;
        KaltoEditorModel& pane = Pane();
        pane.ClearSelection();
        pane.DoSetCaretPosition(caret, caretOffset);
        if (anchor)
            pane.SetAnchorPosition(anchor, anchorOffset);
        Trace("select " + std::to_string(IndexOf(*doc_, anchor)) + " .. " + std::to_string(IndexOf(*doc_, caret)) +
              (kind == PaneKind::Text ? " in the text pane" : " in the braille pane"));
    }

    void Command()
    {
        const PaneCommand command = kCommands[static_cast<size_t>(in_.Byte()) % (sizeof kCommands / sizeof *kCommands)];
        Trace("command " + std::to_string(static_cast<int>(command)));
        // The window runs only what the command's update rule enables.
        if (IsPaneCommandEnabled(Pane(), command))
            RunPaneCommand(Pane(), command);
    }

    // The selected run the property commands work on: from the node of type
    // at or before the selection's start to the selection's end.
    std::vector<int> SelectedRun(int type)
    {
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        Pane().GetSelectionRange(&start, nullptr, &end, nullptr);
        std::vector<int> run;
        DocNode* first = start ? AtOrBefore(start, type) : nullptr;
        if (!first)
            return run;
        for (DocNode* n = first; n; n = n == end ? nullptr : n->Next())
            if (n->type == type)
                run.push_back(IndexOf(*doc_, n));
        return run;
    }

    void ParagraphProperties()
    {
        KaltoEditorModel& pane = Pane();
        ParagraphInfo gathered;
        ParagraphInfo differs;
        pane.GetParagraphProperties(gathered, differs);
        ParagraphFields fields = ParagraphFieldTexts(gathered, differs);
        const int button = in_.Byte() % 6;
        if (button < 4)
            fields.alignButton = button;
        for (int i = 0; i < 3; ++i) {
            Field(in_, fields.indents[i]);
            Field(in_, fields.spacings[i]);
        }
        ParagraphInfo answer;
        ParagraphInfo unspecified;
        ReadParagraphFields(fields, answer, unspecified);
        Trace("paragraph properties " + Str(fields.indents[0]) + "," + Str(fields.indents[1]) + "," +
              Str(fields.indents[2]) + " / " + Str(fields.spacings[0]) + "," + Str(fields.spacings[1]) + "," +
              Str(fields.spacings[2]));
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        pane.GetSelectionRange(&start, nullptr, &end, nullptr);
        if (ValidateParagraph(answer, unspecified, ParagraphRooms(AtOrBefore(start, NODE_PARAGRAPH), end)))
            return;
        if (!ParagraphAnswerChanges(gathered, differs, answer, unspecified))
            return;
        const RunCopies run(*doc_, SelectedRun(NODE_PARAGRAPH));
        if (!Tried([&](DocumentLimit* trial) { pane.ApplyParagraphProperties(answer, unspecified, trial); }))
            return;
        // Each selected paragraph takes the items given, every other node
        // stays.
        ExpectRunChanged(run, [&](DocNode* copy, size_t) {
            ParagraphInfo& p = *copy->AsParagraph();
            for (int item = 0; item < kParagraphItemCount; ++item)
                if (!ParagraphItem(unspecified, item))
                    ParagraphItem(p, item) = ParagraphItem(answer, item);
        });
    }

    void SectionProperties()
    {
        KaltoEditorModel& pane = Pane();
        SectionInfo gathered;
        SectionInfo mask;
        pane.GetSectionProperties(gathered, mask);
        SectionDialogModel model;
        SectionControls controls = model.Load(gathered, mask);
        controls.checkState = in_.Byte() % 3;
        Field(in_, controls.pageNumberText);
        controls.pageBreakButton = in_.Byte() % 5;
        for (bool footer : {false, true}) {
            int& button = footer ? controls.footerButton : controls.headerButton;
            button = in_.Byte() % 3;
            if (button == LIST_BUTTON_CUSTOM && (in_.Byte() & 1)) {
                const std::string left = in_.Text(12);
                const std::string centre = in_.Text(8);
                model.SetTexts(footer, left.c_str(), centre.c_str(), "#page");
            }
        }
        Trace("section properties, page number " + Str(controls.pageNumberText));
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        pane.GetSelectionRange(&start, nullptr, &end, nullptr);
        const SectionListLines kept = MeasureSectionLists(doc_->Head(), AtOrBefore(start, NODE_SECTION), end);
        if (ValidateSectionControls(controls) || model.ValidateLists(*doc_, controls, kept))
            return;
        SectionInfo answer;
        SectionInfo answerMask;
        model.Store(controls, answer, answerMask);
        if (!SectionAnswerChanges(gathered, mask, answer, answerMask))
            return;
        const RunCopies run(*doc_, SelectedRun(NODE_SECTION));
        if (!Tried([&](DocumentLimit* trial) { pane.ApplySectionProperties(answer, answerMask, trial); }))
            return;
        // The selected sections take what was given, the first one the
        // header and footer, the others inheriting them; every other node
        // stays.
        ExpectRunChanged(run, [&](DocNode* copy, size_t i) {
            SectionInfo& s = *copy->AsSection();
            if (!answerMask.pageNumber)
                s.pageNumber = answer.pageNumber;
            if (!answerMask.pageBreak)
                s.pageBreak = answer.pageBreak;
            if (!answerMask.header) {
                FreeNodeList(s.header);
                s.header = i == 0 && answer.header ? CloneNodeList(answer.header) : nullptr;
            }
            if (!answerMask.footer) {
                FreeNodeList(s.footer);
                s.footer = i == 0 && answer.footer ? CloneNodeList(answer.footer) : nullptr;
            }
        });
    }

    // Copies of the nodes a property command is to change, taken before.
    struct RunCopies {
        RunCopies(KltFile& doc, const std::vector<int>& indexes) : indexes(indexes)
        {
            for (int index : indexes)
                copies.push_back(NodeAtIndex(doc, index)->Clone());
        }
        ~RunCopies()
        {
            for (DocNode* copy : copies)
                FreeNodeList(copy);
        }
        RunCopies(const RunCopies&) = delete;
        RunCopies& operator=(const RunCopies&) = delete;
        std::vector<int> indexes;
        std::vector<DocNode*> copies;
    };

    // After a step the history recorded: each node of the run as change
    // makes its copy (given its place in the run), every other node as it
    // was.
    template <typename Change>
    void ExpectRunChanged(const RunCopies& run, Change change)
    {
        if (doc_->UndoStepCount() == stepsBefore_)
            return;
        std::vector<std::string> expected = nodesBefore_;
        for (size_t i = 0; i < run.indexes.size(); ++i) {
            change(run.copies[i], i);
            expected[static_cast<size_t>(run.indexes[i])] = Describe(run.copies[i]);
        }
        Require(Described(*doc_) == expected);
    }

    void FieldLayout()
    {
        KaltoEditorModel& pane = Pane();
        PtrArray<ColumnInfo> gathered;
        pane.GetFieldLayout(gathered);
        const FieldArea area = UsableFieldArea(*doc_);
        FieldLayoutModel fields(area.left, area.width);
        fields.SetFields(gathered);
        for (int edits = in_.Byte() % 4; edits > 0; --edits) {
            fields.Select(in_.Byte() % 5 - 1);
            switch (in_.Byte() % 3) {
            case 0: fields.Insert(); break;
            case 1: fields.Delete(); break;
            default:
                fields.ApplyEdit(ReadFieldProperties(ByteString(std::to_string(Number(in_)).c_str()),
                                                     ByteString(std::to_string(Number(in_) * 4).c_str())));
                break;
            }
        }
        Trace("field layout of " + std::to_string(fields.Count()) + " fields");
        if (fields.ValidateOk())
            return;
        PtrArray<ColumnInfo> answer;
        fields.GetFields(answer);
        if (FieldLayoutsEqual(gathered, answer))
            return;
        // The selected sections, from the first one's node to the last
        // one's end.
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        pane.GetSelectionRange(&start, nullptr, &end, nullptr);
        if (!start || !end || !AtOrBefore(start, NODE_SECTION) || !AtOrBefore(end, NODE_SECTION))
            return;
        const int first = IndexOf(*doc_, AtOrBefore(start, NODE_SECTION));
        DocNode* next = AtOrBefore(end, NODE_SECTION)->FindNext(NODE_SECTION, NODE_END);
        const int after = next ? static_cast<int>(nodesBefore_.size()) - IndexOf(*doc_, next) : 1;
        if (!Tried([&](DocumentLimit* trial) { pane.ApplyFieldLayout(answer, trial); }))
            return;
        const std::vector<std::string> now = Described(*doc_);
        for (int i = 0; i < first; ++i)
            Require(now[static_cast<size_t>(i)] == nodesBefore_[static_cast<size_t>(i)]);
        for (int i = 1; i <= after; ++i)
            Require(now[now.size() - static_cast<size_t>(i)] ==
                    nodesBefore_[nodesBefore_.size() - static_cast<size_t>(i)]);
    }

    void PageSetup()
    {
        PageSetupFields texts = PageSetupFieldTexts(GeometryOf(*doc_));
        // Pages of a few dozen cells and lines, now and then one of
        // thousands, or one the dialog refuses.
        ForEachPageSetupValue(texts, texts, [&](ByteString& text, ByteString&) {
            const int b = in_.Byte();
            if (b % 4 == 0)
                text.Clear();
            else if (b % 4 == 1)
                text = ByteString(std::to_string(b < 240 ? b % 60 : (b - 239) * 700).c_str());
        });
        const PageGeometry page = ReadPageSetupFields(texts);
        Trace("page setup " + std::to_string(page.width) + " by " + std::to_string(page.height));
        if (ValidatePageSetup(page))
            return;
        // OK's check, then the command.
        const DocumentLimit limit = doc_->PageLimit(page);
        Require(FileOf(*doc_) == before_);
        if (limit != DocumentLimit::None)
            return;
        const int refusals = doc_->RefusalCount();
        doc_->ApplyPageSetup(page);
        Require(doc_->RefusalCount() == refusals);
        // A page, or an indent step alone, changes the file outside the
        // history: what the steps recorded no longer tells what undo gives.
        if (FileOf(*doc_) != before_) {
            recorded_.clear();
            undone_.clear();
        }
        // Only the fields' settings follow the page.
        const std::vector<std::string> now = Described(*doc_);
        Require(now.size() == nodesBefore_.size());
        for (size_t i = 0; i < now.size(); ++i)
            Require(NodeAtIndex(*doc_, static_cast<int>(i))->AsColumn() || now[i] == nodesBefore_[i]);
    }

    // The dialog's OK check and then the command, as the window runs them:
    // a trial past a limit keeps the dialog open (false); one within is not
    // refused when applied.
    template <typename Apply>
    bool Tried(Apply apply)
    {
        DocumentLimit limit = DocumentLimit::None;
        apply(&limit);
        Require(FileOf(*doc_) == before_);
        if (limit != DocumentLimit::None)
            return false;
        const int refusals = doc_->RefusalCount();
        apply(nullptr);
        Require(doc_->RefusalCount() == refusals);
        return true;
    }

    void ExpectUnchanged()
    {
        Require(FileOf(*doc_) == before_);
        Require(doc_->UndoStepCount() == stepsBefore_);
        Require(doc_->IsModified() == modifiedBefore_);
    }

    // A step the history recorded is one step that undoes to the document
    // before it and redoes to the one after.
    void CheckRecorded()
    {
        const int steps = doc_->UndoStepCount();
        if (steps == stepsBefore_)
            return;
        Require(steps == stepsBefore_ + 1 && doc_->UndoGroupCount() >= 1);
        const std::string after = FileOf(*doc_);
        doc_->Undo();
        Require(FileOf(*doc_) == before_);
        doc_->Redo();
        Require(FileOf(*doc_) == after);
        recorded_.push_back({before_, after});
        undone_.clear();
    }

    // Undo (true) or Redo: what the step took across comes back as recorded.
    void Across(bool undo)
    {
        Trace(undo ? "undo" : "redo");
        std::vector<std::pair<std::string, std::string>>& from = undo ? recorded_ : undone_;
        std::vector<std::pair<std::string, std::string>>& to = undo ? undone_ : recorded_;
        const int steps = doc_->UndoStepCount();
        undo ? doc_->Undo() : doc_->Redo();
        if (doc_->UndoStepCount() == steps)
            return;
        // Steps from before the last page change are not known here.
        if (from.empty()) {
            recorded_.clear();
            undone_.clear();
            return;
        }
        Require(FileOf(*doc_) == (undo ? from.back().first : from.back().second));
        to.push_back(from.back());
        from.pop_back();
    }

    // The list is whole, the pages lie within the page, and the size of the
    // file is what the document keeps, within the limits, and what the
    // written file opens again to.
    void CheckDocument()
    {
        Require(WholeListFault(*doc_).empty());
        // Rendered whole only while the pages are few cells: huge pages are
        // the opened-document target's.
        const long long cells = static_cast<long long>(doc_->PageWidth()) * doc_->PageHeight() * doc_->Pages().Count();
        Require(cells > 4000000 || PageOutsideItsBounds(*doc_).empty());
        const DocumentSize kept = doc_->ExactFileSize();
        const DocumentSize measured = doc_->MeasureFileSize();
        Require(kept.nodes == measured.nodes && kept.lines == measured.lines && kept.bytes == measured.bytes);
        Require(LimitCrossed(DocumentSize(), measured) == DocumentLimit::None);
        const std::string file = FileOf(*doc_);
        Require(measured.bytes == static_cast<long long>(file.size()));
        std::unique_ptr<KaltoFile> reopened(NewDocument(ByteString("/tmp/")));
        ByteString bytes(file.data(), static_cast<int>(file.size()));
        StringInputOf input(bytes);
        Require(reopened->ReadXml(input));
        Require(FileOf(*reopened) == file);
        // An empty phrase beside others, which the writer leaves out, counts
        // as a node until then: the measure is the reader's count or more.
        const DocumentSize again = reopened->MeasureFileSize();
        Require(again.nodes <= measured.nodes && again.lines == measured.lines && again.bytes == measured.bytes);
        Require(reopened->LineCount() == doc_->LineCount());
        if (doc_->LineCount() <= 2000)
            Require(AllRows(*reopened) == AllRows(*doc_));
    }

    // Reads the bytes of a string.
    class StringInputOf final : public KltInput {
    public:
        explicit StringInputOf(const ByteString& bytes) : bytes_(bytes) {}
        int Read(void* buffer, int n) override
        {
            const int count = std::min(n, bytes_.Length() - at_);
            std::copy(bytes_.Data() + at_, bytes_.Data() + at_ + count, static_cast<char*>(buffer));
            at_ += count;
            return count;
        }

    private:
        const ByteString& bytes_;
        int at_ = 0;
    };

    FuzzInput in_;
    std::unique_ptr<KaltoFile> doc_;
    FixedWidthView views_[2];
    std::unique_ptr<KaltoEditorModel> panes_[2];
    std::string before_;
    std::vector<std::string> nodesBefore_;
    int stepsBefore_ = 0;
    bool modifiedBefore_ = false;
    // The steps recorded and undone, each as the document before and after.
    std::vector<std::pair<std::string, std::string>> recorded_;
    std::vector<std::pair<std::string, std::string>> undone_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    trace = std::getenv("KALTO_TRACE_EDITS") != nullptr;
    DefaultPhraseMode = TranslationMode::Cantonese;
    FormatScript(data, size).Run();
    return 0;
}
