// The answer of a dialog rule that wants the user told something: the
// untranslated catalogue text and the numbers its format takes. Rules never
// translate; the window that shows the message does, through
// TranslateRuleMessage, so one rule serves every interface language.
#ifndef KALTO_DIALOGS_KALTO_RULE_MESSAGE_H
#define KALTO_DIALOGS_KALTO_RULE_MESSAGE_H

class wxString;

struct RuleMessage {
    RuleMessage() : text(nullptr), argCount(0), args{0, 0} {}
    explicit RuleMessage(const char* text) : text(text), argCount(0), args{0, 0} {}
    RuleMessage(const char* text, int a) : text(text), argCount(1), args{a, 0} {}
    RuleMessage(const char* text, int a, int b) : text(text), argCount(2), args{a, b} {}

    // True when there is something to show.
    explicit operator bool() const { return text != nullptr; }

    const char* text;  // catalogue id as written in the source, or null
    int argCount;      // how many of args the format takes (%d each)
    int args[2];
};

// The message in the interface language with its numbers put in; empty for
// no message.
wxString TranslateRuleMessage(const RuleMessage& message);

#endif
