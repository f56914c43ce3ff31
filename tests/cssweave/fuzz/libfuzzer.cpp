/*
 * Hands each libFuzzer input to cssweaveFuzzInput and returns its result.
 */
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return cssweaveFuzzInput(data, size);
}
