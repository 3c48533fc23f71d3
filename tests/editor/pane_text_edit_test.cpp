// A screen reader's client editing a pane through its text object: each
// insertion or deletion one "paste" step through the pane's insertion
// primitive, offsets clamped, malformed bytes dropped.
#include "editor/kalto_pane_text.h"

#include "edit_fixture.h"

namespace {

class PaneTextEditTest : public EditTest {};

TEST_F(PaneTextEditTest, AReaderInsertsAndDeletesAsOnePasteStepEach)
{
    Build("S\nF\nP : abc.def{abc def}\n", TranslationMode::UsGrade2);
    KaltoPaneText reader(Pane(PaneKind::Braille));
    EXPECT_EQ(reader.InsertText(3, ByteString("xy")), 5);
    EXPECT_EQ(Joined(PaneKind::Braille), "abcxy.def");
    ASSERT_EQ(doc.UndoStepCount(), 1);
    ByteString label;
    doc.GetUndoLabel(label);
    EXPECT_EQ(Str(label), "paste");

    reader.InsertText(1000000, ByteString("z\xC3", 2));
    EXPECT_EQ(Joined(PaneKind::Braille), "abcxy.defz") << "at the end; the cut sequence dropped";
    EXPECT_EQ(doc.UndoStepCount(), 2) << "never one typing run";

    reader.DeleteText(3, 5);
    EXPECT_EQ(Joined(PaneKind::Braille), "abc.defz");
    reader.DeleteText(5, 2);
    reader.DeleteText(-40, -2);
    reader.InsertText(2, ByteString("\xFF\xFE", 2));
    EXPECT_EQ(Joined(PaneKind::Braille), "abc.defz") << "nothing to delete, nothing left to insert";
    EXPECT_EQ(doc.UndoStepCount(), 3);
    ExpectWellFormed();
}

}  // namespace
