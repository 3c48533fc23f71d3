// What the pane fuzz targets read their steps from: bytes, 32-bit values and
// short strings, zeros once the input is used up.
#ifndef KALTO_TESTS_EDITOR_FUZZ_INPUT_H
#define KALTO_TESTS_EDITOR_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/kalto_string.h"

// An input that opens with this byte drives the wider set of steps its
// target knows (the panes following each other as their windows do, and
// more of what a user does); no input of the targets' first corpora opened
// with it, so that those keep the steps they stood for.
constexpr int kWiderInput = 0x57;

struct FuzzInput {
    const uint8_t* data;
    size_t size;
    size_t at;

    bool More() const { return at < size; }
    // Whether the input opens with kWiderInput, which it then passes.
    bool TakeWiderMark()
    {
        if (at != 0 || size == 0 || data[0] != kWiderInput)
            return false;
        at = 1;
        return true;
    }
    int Byte() { return at < size ? data[at++] : 0; }
    // Four bytes as a signed 32-bit value.
    long Long()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | static_cast<uint32_t>(Byte());
        return static_cast<int32_t>(v);
    }
    // Up to limit bytes, ended by a 0 byte or the input's end.
    std::string Text(size_t limit)
    {
        std::string text;
        while (at < size && text.size() < limit) {
            char c = static_cast<char>(data[at++]);
            if (c == 0)
                break;
            text.push_back(c);
        }
        return text;
    }
    // A count below 12, then that many bytes of any value (0 included).
    ByteString Bytes()
    {
        ByteString bytes;
        for (int n = Byte() % 12; n > 0 && at < size; --n)
            bytes.AppendChar(static_cast<char>(Byte()));
        return bytes;
    }
};

#endif
