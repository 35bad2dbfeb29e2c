// One check per routine of the host layer: each decodes its operands from the input, calls the
// routine and stops the run when the result breaks what the routine promises.
#pragma once

#include "fuzz/fuzz_bytes.h"

namespace fuzz {

// Length-prefixed strings.
void CheckPStringClear(FuzzBytes& in);
void CheckPStringAppendChar(FuzzBytes& in);
void CheckPStringAppendRange(FuzzBytes& in);
void CheckPStringAppend(FuzzBytes& in);
void CheckPStringPrepend(FuzzBytes& in);
void CheckPStringToCString(FuzzBytes& in);
void CheckCStringToPString(FuzzBytes& in);
void CheckReportString(FuzzBytes& in);

// C strings, search, markers and byte values.
void CheckCStringAppendBounded(FuzzBytes& in);
void CheckAppendText(FuzzBytes& in);
void CheckCStringLength(FuzzBytes& in);
void CheckFindText(FuzzBytes& in);
void CheckPStringFind(FuzzBytes& in);
void CheckSubstituteMarkers(FuzzBytes& in);
void CheckByteValues(FuzzBytes& in);

// Numbers as text.
void CheckFormatInteger(FuzzBytes& in);
void CheckFormatDecimal(FuzzBytes& in);
void CheckParseInteger(FuzzBytes& in);
void CheckParseDecimal(FuzzBytes& in);
void CheckSplitAtLastSeparator(FuzzBytes& in);
void CheckIntPower(FuzzBytes& in);

// Handles.
void CheckHandleToCString(FuzzBytes& in);
void CheckHandleToPString(FuzzBytes& in);
void CheckTextToHandle(FuzzBytes& in);
void CheckHandleReadTriple(FuzzBytes& in);
void CheckHandleAppend(FuzzBytes& in);
void CheckResourceToHandle(FuzzBytes& in);

// Host identification.
void CheckReadHostVersionInfo(FuzzBytes& in);

}  // namespace fuzz
