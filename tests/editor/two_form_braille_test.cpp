// English braille in either form of braille ASCII through the ways braille
// reaches the braille pane: typing, paste, and the lines of a plain file as
// opening and importing put them in. Each reads as the same braille in the
// forms liblouis's tables know, and the pane keeps the braille as it came.
#include <functional>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../translation/two_form_braille.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "translation/kalto_translator.h"

namespace {

const TranslationMode kEnglishModes[] = {TranslationMode::UsGrade1, TranslationMode::UsGrade2,
                                         TranslationMode::UebGrade1, TranslationMode::UebGrade2,
                                         TranslationMode::ComputerBraille};

struct Road {
    const char* name;
    std::function<void(KaltoEditorModel&, FakeView&, const std::string&)> put;
};

const Road kRoads[] = {
    {"typing",
     [](KaltoEditorModel& pane, FakeView&, const std::string& braille) {
         for (char c : braille)
             EXPECT_TRUE(pane.OnChar(PaneKey{PANE_KEY_OTHER, false, false, false}, static_cast<unsigned char>(c)));
     }},
    {"paste",
     [](KaltoEditorModel& pane, FakeView& view, const std::string& braille) {
         view.clipboardText = braille;
         pane.PasteFromClipboard();
     }},
    {"plain file",
     [](KaltoEditorModel& pane, FakeView&, const std::string& braille) {
         pane.InsertParagraphsAtCaret(StepLabel(&UndoNames[UNDO_IMPORT_FILE], StepRun::Alone), braille.c_str(), 0,
                                      nullptr, nullptr);
     }},
};

// The text the translator gives the braille in one piece.
std::string TextOf(const std::string& braille, TranslationMode mode)
{
    Chain chain(BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), mode, false, false));
    return JoinedText(chain.get());
}

class TwoFormBrailleTest : public EditTest {};

TEST_F(TwoFormBrailleTest, EveryWayInReadsEitherFormAsTheFormTheTablesKnow)
{
    for (const Road& road : kRoads) {
        for (TranslationMode mode : kEnglishModes) {
            for (const char* word : kTwoFormWords) {
                const std::string expected = TextOf(word, mode);
                for (const std::string& braille : {std::string(word), UpperCaseForms(word)}) {
                    SCOPED_TRACE(std::string(road.name) + " '" + ModeByte(mode) + "' " + braille);
                    Build("S\nF\nP : {}", mode);
                    CaretAt(PaneKind::Braille, "", 0);
                    road.put(Pane(PaneKind::Braille), brailleView, braille);
                    EXPECT_EQ(Joined(PaneKind::Braille), Dots(braille));
                    EXPECT_EQ(Joined(PaneKind::Text), expected);
                }
            }
        }
    }
}

}  // namespace
