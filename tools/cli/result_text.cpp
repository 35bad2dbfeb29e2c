/*
 * Looks a result code up in a small fixed table and puts the number in front of the words, so the
 * code itself is shown even when the table lacks it.
 */
#include "tools/cli/result_text.h"

#include "tools/test_host.h"

namespace host {
namespace cli {
namespace {

struct KnownResult {
    int16_t code;
    const char* meaning;
};

constexpr KnownResult kResults[] = {
    {-1, "the filter could not run these settings (radius 0, for instance) or failed inside"},
    {-50, "the module cannot take this image (its size, planes or depth)"},
    {-108, "not enough memory"},
    {-30900, "the host lacks a service suite the module needs"},
    {TestHost::kAreaRefused, "the module asked for an area outside the image"},
    {TestHost::kLoopNotEnded, "the module kept asking for more data"},
};

}  // namespace

// The table is searched in order and the first match wins. A code without an entry, 0 among them,
// gets the general sentence.
std::string ResultText(int16_t result) {
    for (const KnownResult& r : kResults)
        if (r.code == result) return std::to_string(result) + ": " + r.meaning;
    return std::to_string(result) + ": a result the module does not explain";
}

}  // namespace cli
}  // namespace host
