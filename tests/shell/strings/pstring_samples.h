// Strings for the string tests, each on the heap in exactly its 256 bytes so that the sanitizer
// sees any write past a string.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "shell/strings/pstring.h"

// A string holding text, which may be up to 255 characters (a 255-character string has no zero
// after it); the bytes after the text are 0x7F.
inline std::unique_ptr<PString> MakePString(const std::string& text) {
    auto s = std::make_unique<PString>();
    std::memset(s.get(), 0x7F, sizeof(PString));
    s->length = static_cast<uint8_t>(text.size());
    std::memcpy(s->text, text.data(), text.size());
    if (text.size() < sizeof(s->text)) s->text[text.size()] = 0;
    return s;
}

inline std::string Text(const PString& s) {
    return std::string(s.text, s.length);
}

// The text, checked to be zero-terminated.
inline std::string TerminatedText(const PString& s) {
    EXPECT_LE(s.length, kPStringMaxLength);
    if (s.length < sizeof(s.text)) {
        EXPECT_EQ(s.text[s.length], 0);
    }
    return Text(s);
}
