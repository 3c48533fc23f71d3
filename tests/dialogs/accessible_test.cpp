// The run of text attributes a field reports to a screen reader, which
// reads the field up to the run's end: counted in characters, so that a
// Chinese value is one run like an English one.
#include "dialogs/kalto_accessible.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace {

struct Attribute {
    unsigned from;  // bytes; G_MAXUINT for the end of the text
    unsigned to;
};

// The attributes are given in bytes, as Pango counts them, while the offset and the expected run
// are in characters.
struct RunCase {
    const char* what;
    const char* text;
    std::vector<Attribute> attributes;  // none: the layout has no attribute list
    bool withList;
    int offset;
    TextRun run;
};

class LayoutAttributeRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default font map belongs to Pango and is not released in TearDown. The context and
        // the layout are the test's own, one reference each.
        context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
        layout_ = pango_layout_new(context_);
    }
    void TearDown() override
    {
        g_object_unref(layout_);
        g_object_unref(context_);
    }

    TextRun RunOf(const RunCase& c)
    {
        pango_layout_set_text(layout_, c.text, -1);
        // A layout without a list and a layout with an empty list are separate states in Pango,
        // and both have to give the whole text as one run.
        PangoAttrList* list = c.withList ? pango_attr_list_new() : nullptr;
        for (const Attribute& attribute : c.attributes) {
            PangoAttribute* weight = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
            weight->start_index = attribute.from;
            weight->end_index = attribute.to;
            // The list takes over the attribute, so it must not be freed here.
            pango_attr_list_insert(list, weight);
        }
        pango_layout_set_attributes(layout_, list);
        // The layout holds its own reference to the list, so the one from creating it is given up.
        if (list)
            pango_attr_list_unref(list);
        return LayoutAttributeRun(layout_, c.offset);
    }

    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
};

const char kChinese[] = "\xe9\xa6\x99\xe6\xb8\xaf\xe6\x98\xaf";  // 香港是, 3 bytes a character

TEST_F(LayoutAttributeRunTest, CountsTheRunInCharacters)
{
    // The end is the largest unsigned value and not the real length, so it has to be cut to the
    // text: three characters here, none for the empty text.
    const Attribute whole{0, G_MAXUINT};
    // Bytes 3 to 6 are the second character, which splits the text into the runs 0 to 1, 1 to 2
    // and 2 to 3. In the mixed rows "ab" takes two bytes and the two Chinese characters six, so an
    // attribute on bytes 2 to 8 is the run from character 2 to 4. Offsets outside the text still
    // give a run inside it.
    const Attribute secondCharacter{3, 6};
    // clang-format off
    const RunCase cases[] = {
        {"Chinese, no attribute list", kChinese, {}, false, 0, {0, 3}},
        {"Chinese, no attribute list, inside", kChinese, {}, false, 2, {0, 3}},
        {"Chinese, an empty list", kChinese, {}, true, 1, {0, 3}},
        {"Chinese, one attribute over the text (GTK's fields), first", kChinese, {whole}, true, 0, {0, 3}},
        {"Chinese, one attribute over the text, second", kChinese, {whole}, true, 1, {0, 3}},
        {"Chinese, one attribute over the text, last", kChinese, {whole}, true, 2, {0, 3}},
        {"ASCII braille, one attribute over the text", "h3k;a", {whole}, true, 4, {0, 5}},
        {"a run of its own, before it", kChinese, {secondCharacter}, true, 0, {0, 1}},
        {"a run of its own", kChinese, {secondCharacter}, true, 1, {1, 2}},
        {"a run of its own, after it", kChinese, {secondCharacter}, true, 2, {2, 3}},
        {"mixed, English before the run", "ab\xe9\xa6\x99\xe6\xb8\xaf", {{2, 8}}, true, 1, {0, 2}},
        {"mixed, inside the Chinese run", "ab\xe9\xa6\x99\xe6\xb8\xaf", {{2, 8}}, true, 3, {2, 4}},
        {"an offset before the text", kChinese, {whole}, true, -4, {0, 3}},
        {"an offset past the text", kChinese, {whole}, true, 99, {0, 3}},
        {"an offset past the text, no list", kChinese, {}, false, 99, {0, 3}},
        {"an empty text", "", {whole}, true, 0, {0, 0}},
    };
    // clang-format on
    for (const RunCase& c : cases) {
        // One layout serves all the rows, and RunOf sets both its text and its attributes each
        // time, so nothing remains from the row before.
        const TextRun run = RunOf(c);
        EXPECT_EQ(run.start, c.run.start) << c.what;
        EXPECT_EQ(run.end, c.run.end) << c.what;
    }
}

TEST(LayoutAttributeRun, NoLayoutIsAnEmptyRun)
{
    // A field may have no layout to ask about, and the offset is then ignored in favour of an
    // empty run at 0.
    const TextRun run = LayoutAttributeRun(nullptr, 3);
    EXPECT_EQ(run.start, 0);
    EXPECT_EQ(run.end, 0);
}

}  // namespace
