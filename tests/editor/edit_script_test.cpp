// The random-edit property: seeded edit scripts (edit_script.h) on both panes
// keep the node list whole, change nothing they did not touch and undo to the
// document they started from, over the translator as the program runs it
// (its built-in dictionaries) and over the small fixture dictionaries.
// KALTO_EDIT_SCRIPTS sets how many scripts run (the first seed with
// KALTO_EDIT_SCRIPT_SEED); a failing script is printed in hex, ready for the
// fuzz target's corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../translation/translator_fixture.h"
#include "document/kalto_pane_kind.h"
#include "edit_script.h"
#include "fuzz_input.h"
#include "kalto_staged_translator.h"

namespace {

const char kTextAlphabet[][4] = {
    "\xE9\xA6\x99", "\xE6\xB8\xAF", "\xE6\x98\xAF", "\xE4\xB8\xAD", "a", "b", " ", "(", ")", "\n", "\f", "x"};
const char kBrailleAlphabet[][2] = {"h", "3", "k", ";", "a", "s", "i", "1", "c", "8", " ", "\n"};

// A script in the layout RunEditScript reads: mostly the steps of the wider
// document, with short texts of characters or cells that mean something;
// on panes that follow each other, with F6 among the steps, when following.
std::vector<uint8_t> RandomScript(std::mt19937& random, bool following)
{
    auto byte = [&]() { return static_cast<uint8_t>(random() % 256); };
    std::vector<uint8_t> script;
    if (following)
        script.push_back(kWiderInput);
    script.push_back(static_cast<uint8_t>(random() % 4 == 0 ? random() % 2 : 2 + random() % 2));
    script.push_back(byte());
    int steps = 10 + static_cast<int>(random() % 30);
    for (int i = 0; i < steps; ++i) {
        PaneKind pane = PaneOfCode(static_cast<unsigned>(random() % 2));
        int choice = static_cast<int>(random() % (following ? 19 : 18));
        script.push_back(static_cast<uint8_t>(choice << 1 | PaneCode(pane)));
        if (choice <= 1 || choice == 11) {
            int n = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < n; ++k) {
                const char* s =
                    pane == PaneKind::Braille ? kBrailleAlphabet[random() % 12] : kTextAlphabet[random() % 12];
                for (; *s; ++s)
                    script.push_back(static_cast<uint8_t>(*s));
            }
            script.push_back(0);
        } else {
            // The bytes a step reads beyond its own: arguments, counts, keys.
            for (int k = 0; k < 6; ++k)
                script.push_back(byte());
        }
    }
    return script;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

void RunRandomScripts()
{
    const char* count = std::getenv("KALTO_EDIT_SCRIPTS");
    const char* seed = std::getenv("KALTO_EDIT_SCRIPT_SEED");
    int scripts = count ? std::atoi(count) : 500;
    unsigned first = seed ? static_cast<unsigned>(std::atoi(seed)) : 1;
    EditScriptOptions options;
    for (unsigned s = first; s < first + static_cast<unsigned>(scripts); ++s) {
        std::mt19937 random(s);
        std::vector<uint8_t> script = RandomScript(random, s % 2 == 0);
        std::string failure = RunEditScript(script.data(), script.size(), options);
        ASSERT_EQ(failure, "") << "seed " << s << ", script " << Hex(script);
    }
}

class EditScriptTest : public TranslatorTest {};

TEST_F(EditScriptTest, RandomEditScriptsChangeOnlyWhatTheyTouch)
{
    RunRandomScripts();
}

class ProgramEditScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartStagedTranslator()); }
    void TearDown() override { CloseTranslator(); }
};

TEST_F(ProgramEditScriptTest, RandomEditScriptsChangeOnlyWhatTheyTouch)
{
    RunRandomScripts();
}

}  // namespace
