#pragma once

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <functional>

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

// How much the heap grows over each of `stretches` runs of `steps` calls of
// `step` (given the number of the call). Qt and the drivers allocate once in
// a while of their own (a cache made on first need, a pool grown once),
// which lands in one stretch; what each step keeps lands in every stretch,
// so the least of them is what the steps keep.
inline QList<qint64> heapGrowths(int stretches, int steps, const std::function<void(int)>& step)
{
    QList<qint64> growths;
    for (int stretch = 0; stretch < stretches; ++stretch) {
        const qint64 before = heapInUse();
        for (int i = 0; i < steps; ++i) {
            step(i);
        }
        growths.append(heapInUse() - before);
    }
    return growths;
}

inline qint64 leastOf(const QList<qint64>& growths)
{
    return growths.isEmpty() ? 0 : *std::min_element(growths.cbegin(), growths.cend());
}

// "a, b, c bytes more after each N steps", for a failure message.
inline QString describeGrowths(const QList<qint64>& growths, int steps)
{
    QStringList parts;
    for (const qint64 growth : growths) {
        parts.append(QString::number(growth));
    }
    return QStringLiteral("%1 bytes more after each %2 steps")
        .arg(parts.join(QStringLiteral(", ")), QString::number(steps));
}
} // namespace QuiltTest
