// Page Setup held to the limits of a document's file: a page the document
// would not fit on changes nothing, its indent step included, and the size
// the document keeps of its file follows every change of the page.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "document/kalto_page_geometry.h"
#include "framework_document/kalto_file.h"
#include "io_fixture.h"

namespace {

TEST(FileLimits, APageTheDocumentWouldNotFitOnChangesNothing)
{
    // 200 paragraphs of 9,999 spacing lines and a line of two words, which
    // wraps on a page narrower than the words.
    KaltoFile doc(ByteString("/tmp/"));
    ASSERT_TRUE(ReadFromString(doc, kDecl + "<klt version='1.0' height='10000'><section><column>" +
                                        Repeat("<paragraph spacings='9999,0,0'><ph b='aaa aaa'/></paragraph>", 200) +
                                        "</column></section></klt>"));
    LastChangeSpan told(doc);
    const std::string file = WriteToString(doc);
    PageGeometry page = GeometryOf(doc);
    page.width = 5;
    page.indent = 3;
    EXPECT_FALSE(doc.ApplyPageSetup(page));
    EXPECT_EQ(told.what, unsigned{DOCUMENT_REFUSED});
    EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Lines);
    EXPECT_EQ(WriteToString(doc), file);
    EXPECT_EQ(doc.IndentStep(), int{KltFile::kDefaultIndent});
    EXPECT_FALSE(doc.IsModified());
}

TEST(FileLimits, TheSizeKeptFollowsThePage)
{
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, "S\nF width=20\nP : abc.def\n");
    // The size kept, then each change of the page: the indent step alone
    // (written in the file's root), then the page with it.
    doc.FileSize();
    PageGeometry page = GeometryOf(doc);
    for (int indent : {12, 3}) {
        page.indent = indent;
        doc.ApplyPageSetup(page);
        const DocumentSize kept = doc.ExactFileSize();
        EXPECT_EQ(kept.bytes, static_cast<long long>(WriteToString(doc).size())) << indent;
        EXPECT_EQ(kept.bytes, doc.MeasureFileSize().bytes) << indent;
        page.width = 1000;
    }
}

}  // namespace
