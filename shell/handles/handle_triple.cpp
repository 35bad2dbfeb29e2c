// Version triples stored in handles.
#include "shell/handles/handle_triple.h"

#include "shell/handles/locked_handle.h"
#include "shell/strings/byte_values.h"
#include "shell/strings/number_format.h"

namespace {

// Three 32-bit numbers, stored back to back with the most significant byte first.
constexpr int32_t kTripleBytes = 12;

void AppendNumber(PString* s, int32_t value) {
    PString number;
    FormatInteger(value, &number);
    // The source comes first and the destination second.
    PStringAppend(&number, s);
}

}  // namespace

void HandleReadTriple(const HandleServices* services, HostHandle handle, int32_t* a, int32_t* b,
                      int32_t* c) {
    // One null output stops the whole read and leaves the others untouched.
    if (handle == nullptr || a == nullptr || b == nullptr || c == nullptr) return;
    *a = *b = *c = 0;
    LockedHandle locked(services, handle);
    // A handle that is too short leaves all three at 0, never a partial triple; bytes past the
    // twelfth are ignored.
    if (locked.Data() == nullptr || HandleByteCount(services, handle) < kTripleBytes) return;
    *a = static_cast<int32_t>(ReadBigEndian32(locked.Data()));
    *b = static_cast<int32_t>(ReadBigEndian32(locked.Data() + 4));
    *c = static_cast<int32_t>(ReadBigEndian32(locked.Data() + 8));
}

void HandleTripleToPString(const HandleServices* services, HostHandle handle, PString* s) {
    PStringClear(s);
    // The zeros count for a null handle, where the read returns without writing: the text is then
    // 0.0.0. Stored numbers 2, 5 and 1 give 2.5.1.
    int32_t a = 0, b = 0, c = 0;
    HandleReadTriple(services, handle, &a, &b, &c);
    AppendNumber(s, a);
    PStringAppendChar(s, '.');
    AppendNumber(s, b);
    PStringAppendChar(s, '.');
    AppendNumber(s, c);
}
