// Page Setup is no step of the history, but the steps the history keeps
// must follow it: after any mix of new pages, undo and redo, the document
// is the one its history says, on the page it has now, its fields fit that
// page, and it is laid out as a fresh copy of it, read from the file it
// saves, is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_page_geometry.h"
#include "framework_document/kalto_file.h"
#include "io_fixture.h"

namespace {

// A table of two fields, the first one width cells of a 40-cell page, the
// second the rest of the line.
std::string TwoFieldTable(int width)
{
    return "S\nF width=" + std::to_string(width) + "\nP : abc.def | gh\nF\nP : ijk\n";
}

// What Section Properties makes of the whole section: a copy of it, fields
// as they are, that starts a new page, as one step of its own.
bool SectionPropertiesStep(KaltoFile& doc)
{
    DocNode* section = doc.Head()->Next();
    DocNode* last = doc.Tail()->Prev();
    DocNode* first = nullptr;
    DocNode* end = nullptr;
    for (DocNode* n = section; n; n = n == last ? nullptr : n->Next()) {
        DocNode* copy = n->Clone();
        if (end)
            DocNode::InsertAfter(end, copy, copy);
        else
            first = copy;
        end = copy;
    }
    SectionInfo* info = first->AsSection();
    info->pageBreak = info->pageBreak ^ 1;
    DocNode* caret = PlaceChain(first, section, last);
    const StepLabel step(nullptr, StepRun::Alone);
    return doc.RecordEdit(step, SelectionRange(), SelectionRange(caret, 0, nullptr, 0), nullptr);
}

// Typing over the last phrase: a step that keeps no field.
bool TypingStep(KaltoFile& doc)
{
    DocNode* old = doc.Tail()->Prev();
    DocNode* chain = BuildChain("xyz" + std::string(old->AsPhrase()->braille.Data()));
    PlaceChain(chain, old, old);
    const StepLabel step(nullptr, StepRun::Alone);
    return doc.RecordEdit(step, SelectionRange(), SelectionRange(chain, 1, nullptr, 0), nullptr);
}

PageGeometry PageOfWidth(const KaltoFile& doc, int width)
{
    PageGeometry page = GeometryOf(doc);
    page.width = width;
    return page;
}

// The document file each position of the history stands for, as a fresh
// document given the same pages would hold it; at is the one shown.
class Expected {
public:
    explicit Expected(const std::string& start) : files_{start} {}
    void Edit(const std::string& file)
    {
        files_.resize(at_ + 1);
        files_.push_back(file);
        ++at_;
    }
    void NewPage(const PageGeometry& page)
    {
        for (std::string& file : files_) {
            KaltoFile fresh(ByteString("/opt/kalto/"));
            ReadFromString(fresh, file);
            fresh.ApplyPageSetup(page);
            file = WriteToString(fresh);
        }
    }
    void Undo() { at_ = at_ > 0 ? at_ - 1 : 0; }
    void Redo() { at_ = at_ + 1 < files_.size() ? at_ + 1 : at_; }
    const std::string& Now() const { return files_[at_]; }

private:
    std::vector<std::string> files_;
    size_t at_ = 0;
};

// The sequence's steps, blank-separated: S a Section Properties step, T a
// typing step, U undo, R redo, a number a new page width.
void RunSequence(int fieldWidth, const std::string& sequence, const std::string& file)
{
    const std::string what = "field " + std::to_string(fieldWidth) + ": " + sequence;
    KaltoFile doc(ByteString("/opt/kalto/"));
    BuildDocument(doc, TwoFieldTable(fieldWidth));
    Expected expected(WriteToString(doc));
    std::istringstream steps(sequence);
    std::string step;
    while (steps >> step) {
        const std::string where = what + ", after " + step;
        if (step == "S" || step == "T") {
            ASSERT_TRUE(step == "S" ? SectionPropertiesStep(doc) : TypingStep(doc)) << where;
            expected.Edit(WriteToString(doc));
        } else if (step == "U") {
            doc.Undo();
            expected.Undo();
        } else if (step == "R") {
            doc.Redo();
            expected.Redo();
        } else {
            const PageGeometry page = PageOfWidth(doc, std::stoi(step));
            ASSERT_TRUE(doc.ApplyPageSetup(page)) << where;
            expected.NewPage(page);
        }
        EXPECT_EQ(FieldOffThePage(doc), "") << where;
        EXPECT_EQ(WriteToString(doc), expected.Now()) << where;
        KaltoFile fresh(ByteString("/opt/kalto/"));
        ReadFromString(fresh, expected.Now());
        EXPECT_EQ(AllRows(doc), AllRows(fresh)) << where;

        // The file the document saves opens to the same document and lines.
        ASSERT_TRUE(doc.WriteGzip(file.c_str())) << where;
        KaltoFile reopened(ByteString("/opt/kalto/"));
        ASSERT_TRUE(reopened.Open(file.c_str())) << where;
        EXPECT_EQ(WriteToString(reopened), WriteToString(doc)) << where;
        EXPECT_EQ(AllRows(reopened), AllRows(doc)) << where;
    }
}

TEST(PageSetupAndHistory, UndoAndRedoGiveTheDocumentOnThePageItHasNow)
{
    TempFolder folder;
    const std::string file = folder.Path("doc.klt");
    const char* const sequences[] = {
        // One step across, the page narrower and wider.
        "S 20 U R",
        "S 80 U R U",
        "S 13 U",
        // The page changed while the step waits to be redone.
        "S U 20 R U R",
        "S U 80 R",
        // Several steps, some without fields, and pages between them.
        "S T 10 U U R R",
        "S 20 S 80 U U R R U",
        "T S T 30 U U U R R R",
        "S S U U 27 R R U U",
        // The page changed again and again, back to its first width.
        "S 20 40 U R",
        "S 20 U 61 R 40 U R",
        "T 20 U R",
    };
    for (int width : {1, 20, 39}) {
        for (const char* sequence : sequences)
            RunSequence(width, sequence, file);
    }
}

}  // namespace
