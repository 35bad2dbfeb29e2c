// The Linux build's ANSI code page: Windows-1252, as on US English Windows.
#pragma once

namespace platform {

// The code page's byte for one UTF-16 unit; '?' for a unit the code page cannot show.
char AnsiFromUtf16(char16_t unit);

}  // namespace platform
