// Fuzz target: the guard that keeps a tag of too many attributes from the XML
// parser, over any bytes. The input goes through the event parser in pieces,
// as the readers hand it over, and no tag of more than kMaxXmlAttributes
// attributes may reach the handler. Then the tag scanner, with a limit the
// input picks, is held to the parser itself, fed one byte at a time: it must
// refuse before the parser ends a tag above the limit, and only where the
// next tag the parser ends is above it (or the parser ends no other), so
// that whatever the parser takes within the limit still reads.
//
// The first byte picks the scanner's limit (0 to kMaxXmlAttributes), the
// next two the lengths of the pieces (1 to 256, by turns); the rest is XML.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <iksemel.h>

#include "../fuzz/fuzz_support.h"
#include "document/kalto_limits.h"
#include "document/kalto_xml.h"

namespace {

// Takes every element, so that every tag the parser hands on reaches it.
class LimitedHandler final : public XmlTagHandler {
public:
    XmlElementAction OnOpen(const char*, const XmlAttributes& atts, int) override
    {
        Require(atts.Count() <= kMaxXmlAttributes);
        return XML_ACCEPT;
    }
    bool OnClose() override { return true; }
};

void ParseInPieces(const char* xml, size_t size, const size_t lengths[2])
{
    LimitedHandler handler;
    XmlEventParser parser(handler);
    for (size_t at = 0, turn = 0; at < size; turn ^= 1) {
        const size_t n = std::min(lengths[turn], size - at);
        if (!parser.Parse(xml + at, static_cast<int>(n), at + n == size))
            return;
        at += n;
    }
}

// A tag the parser handed on: the byte that ended it and its attributes.
struct EndedTag {
    size_t at;
    int attributes;
};

struct TagRecord {
    size_t at = 0;  // the byte being parsed
    std::vector<EndedTag> tags;
};

int RecordTag(void* data, char*, char** atts, int)
{
    TagRecord* record = static_cast<TagRecord*>(data);
    record->tags.push_back({record->at, XmlAttributes(atts).Count()});
    return IKS_OK;
}

// The tags the parser hands on, up to the first byte it rejects.
std::vector<EndedTag> TagsOfTheParser(const char* xml, size_t size)
{
    TagRecord record;
    iksparser* parser = iks_sax_new(&record, RecordTag, nullptr);
    Require(parser != nullptr);
    for (size_t i = 0; i < size; ++i) {
        record.at = i;
        if (iks_parse(parser, xml + i, 1, i + 1 == size) != IKS_OK)
            break;
    }
    iks_parser_delete(parser);
    return record.tags;
}

// The byte at which the scanner refuses, or size when it never does.
size_t RefusalOfTheScanner(int limit, const char* xml, size_t size)
{
    XmlTagScanner scanner(limit);
    for (size_t i = 0; i < size; ++i) {
        if (!scanner.Scan(xml + i, 1))
            return i;
    }
    return size;
}

void CheckTheScannerAgainstTheParser(int limit, const char* xml, size_t size)
{
    const size_t refused = RefusalOfTheScanner(limit, xml, size);
    for (const EndedTag& tag : TagsOfTheParser(xml, size)) {
        if (tag.at < refused) {
            Require(tag.attributes <= limit);
            continue;
        }
        // The refused tag is the first one the parser ends after the refusal.
        Require(tag.attributes > limit);
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int limit = data[0] % (kMaxXmlAttributes + 1);
    const size_t lengths[2] = {size_t{1} + data[1], size_t{1} + data[2]};
    const char* xml = reinterpret_cast<const char*>(data + 3);
    ParseInPieces(xml, size - 3, lengths);
    CheckTheScannerAgainstTheParser(limit, xml, size - 3);
    return 0;
}
