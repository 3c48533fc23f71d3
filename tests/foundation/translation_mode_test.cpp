#include "foundation/kalto_translation_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Document files and the clipboard hold each mode as this byte.
TEST(TranslationMode, EachModeIsTheByteFilesHold)
{
    const struct {
        TranslationMode mode;
        char byte;
    } cases[] = {
        {TranslationMode::Unset, '\0'},
        {TranslationMode::UsGrade1, '1'},
        {TranslationMode::UsGrade2, '2'},
        {TranslationMode::UebGrade1, 'U'},
        {TranslationMode::UebGrade2, 'V'},
        {TranslationMode::ComputerBraille, 'X'},
        {TranslationMode::Cantonese, 'C'},
        {TranslationMode::CantoneseDataM, 'M'},
        {TranslationMode::CantoneseDataLowerM, 'm'},
        {TranslationMode::CantoneseDataP, 'P'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModeByte(c.mode), c.byte);
        EXPECT_EQ(ModeOfByte(c.byte), c.mode) << c.byte;
    }
    static_assert(sizeof(TranslationMode) == 1, "a mode is one byte, in memory as in files");
}

// A byte the program does not know is kept as read, so that saving writes
// back what was opened.
TEST(TranslationMode, EveryByteComesBackAsItWasRead)
{
    for (int value = -128; value <= 127; ++value) {
        char byte = static_cast<char>(value);
        EXPECT_EQ(ModeByte(ModeOfByte(byte)), byte) << value;
    }
}

TEST(TranslationMode, MenusAndDialogsOfferSixModesInTheirOrder)
{
    std::string bytes;
    for (TranslationMode mode : kOfferedModes)
        bytes += ModeByte(mode);
    EXPECT_EQ(bytes, "12UVXC");
    EXPECT_EQ(kOfferedModeCount, 6);
}

// Over every byte: the Cantonese group is 'M', 'm', 'C' and 'P'; the known
// modes are the six offered and the three that arrive only as data.
TEST(TranslationMode, TheCantoneseGroupAndTheKnownModes)
{
    std::string group;
    std::string known;
    for (int value = -128; value <= 127; ++value) {
        TranslationMode mode = ModeOfByte(static_cast<char>(value));
        if (IsCantoneseGroup(mode))
            group += ModeByte(mode);
        if (IsKnownMode(mode))
            known += ModeByte(mode);
    }
    EXPECT_EQ(group, "CMPm");
    EXPECT_EQ(known, "12CMPUVXm");
    std::string listed;
    for (TranslationMode mode : kKnownModes)
        listed += ModeByte(mode);
    EXPECT_EQ(listed, "12UVXCMmP");
}

}  // namespace
