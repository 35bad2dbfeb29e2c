// libFuzzer target over the host layer's text, handle and version routines: the first byte of
// an input picks the routine, the rest are its operands (host_cases.h). Memory faults and leaks
// are the sanitizers' part; each check stops the run when a result breaks its promise.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/host/host_cases.h"

namespace {

using Check = void (*)(fuzz::FuzzBytes&);

// New checks go at the end, so the committed seeds keep their routines.
constexpr Check kChecks[] = {
    fuzz::CheckPStringClear,
    fuzz::CheckPStringAppendChar,
    fuzz::CheckPStringAppendRange,
    fuzz::CheckPStringAppend,
    fuzz::CheckPStringPrepend,
    fuzz::CheckPStringToCString,
    fuzz::CheckCStringToPString,
    fuzz::CheckReportString,
    fuzz::CheckCStringAppendBounded,
    fuzz::CheckAppendText,
    fuzz::CheckCStringLength,
    fuzz::CheckFindText,
    fuzz::CheckPStringFind,
    fuzz::CheckSubstituteMarkers,
    fuzz::CheckByteValues,
    fuzz::CheckFormatInteger,
    fuzz::CheckFormatDecimal,
    fuzz::CheckParseInteger,
    fuzz::CheckParseDecimal,
    fuzz::CheckSplitAtLastSeparator,
    fuzz::CheckIntPower,
    fuzz::CheckHandleToCString,
    fuzz::CheckHandleToPString,
    fuzz::CheckTextToHandle,
    fuzz::CheckHandleReadTriple,
    fuzz::CheckHandleAppend,
    fuzz::CheckResourceToHandle,
    fuzz::CheckReadHostVersionInfo,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::FuzzBytes in(data + 1, size - 1);
    kChecks[data[0] % std::size(kChecks)](in);
    return 0;
}
