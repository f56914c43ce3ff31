#pragma once

#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#define QUILT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILT_TEST_ASAN 1
#endif
#endif

#ifdef QUILT_TEST_ASAN
#include <cstddef>
// Declared here rather than through <sanitizer/allocator_interface.h>, which
// GCC does not ship; its sanitizer runtime defines the function all the same.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace QuiltTest
{
// The bytes the program holds on the heap now, as the allocator in use counts
// them (the sanitizer's own under AddressSanitizer).
inline qint64 heapInUse()
{
#ifdef QUILT_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}
} // namespace QuiltTest
