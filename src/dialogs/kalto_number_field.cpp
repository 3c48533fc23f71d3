/*
 * Reads int values out of field text, holding them in range, and formats numbers back; the blank
 * test sits on the same reader.
 */
#include "dialogs/kalto_number_field.h"

#include <climits>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int ReadFieldNumber(const char* text)
{
    if (!text)
        return 0;
    while (IsCSpace(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Accumulated as a magnitude that stops growing once past the int range.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // The test precedes the multiplication, so magnitude passes limit by one digit at most and
        // long long cannot overflow: 99999999999 stops growing at 9999999999, and the last digit
        // is only skipped.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (*text - '0');
    }
    if (magnitude > limit)
        magnitude = limit;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

OptionalNumber ReadOptionalNumber(const ByteString& text)
{
    if (text.Length() == 0)
        return OptionalNumber{0, true};
    return OptionalNumber{ReadFieldNumber(text), false};
}

ByteString FieldNumberText(long long value)
{
    ByteString text;
    text.Format("%lld", value);
    return text;
}
