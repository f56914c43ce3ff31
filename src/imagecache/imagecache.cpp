/*
 * Loads background images from disk and keeps them in an LRU cache keyed by a seeded hash of the
 * path and the requested size. cachedImageEntry() accepts a hit only when the stored path and size
 * match, and otherwise loads a fresh entry and stores it under the key. tintedMask() then builds a
 * single-colour mask, keeps it on that entry, and counts each build in a file-level atomic
 * counter.
 */
#include "imagecache.h"

#include "tintedicon.h"

#include <QHash>
#include <QHashFunctions>
#include <QImageReader>
#include <QString>

#include <atomic>
#include <cstdint>
#include <system_error>

namespace
{
std::atomic<quint64> s_builtAlphaMasks { 0 };

void combine(std::uint64_t& h, std::uint64_t value)
{
    // Mixes value into h with shifts, so the order of the inputs matters: width then height gives
    // a different result than height then width.
    h ^= value + 0x9e3779b9u + (h << 6) + (h >> 2);
}

QImage loadImage(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A failed status call leaves the type as none, so any file that cannot be examined is treated
    // as missing and yields a null image.
    if (status.type() == std::filesystem::file_type::none || status.type() == std::filesystem::file_type::not_found) {
        return QImage();
    }
    // The suffix first: deciding by the contents loads every image format
    // plug-in Qt has to ask each whether it knows them, a good part of a
    // program's start. A file whose suffix lies is read by its contents.
    const QString name = QString::fromStdString(path.string());
    QImageReader reader(name);
    // A null image means the decoder chosen by the suffix failed; the second reader tries again,
    // this time detecting the format from the contents.
    if (QImage image = reader.read(); !image.isNull()) {
        return image;
    }
    QImageReader byContents(name);
    byContents.setDecideFormatFromContent(true);
    return byContents.read();
}
} // namespace

int imageCacheKey(const std::filesystem::path& path, const QSizeF& size)
{
    const auto& native = path.native();
    std::uint64_t h = QHashSeed::globalSeed();
    combine(h, qHash(QByteArrayView(native.data(), qsizetype(native.size())), 0));
    combine(h, qHash(size.width(), 0));
    combine(h, qHash(size.height(), 0));
    // The 64-bit hash is truncated to the cache's int key, so different inputs can collide; that
    // is why cachedImageEntry() checks the path and size again.
    return int(h);
}

std::shared_ptr<CachedImage> cachedImageEntry(ImageCache& cache, const std::filesystem::path& path, const QSizeF& size)
{
    return cachedImageEntry(cache, imageCacheKey(path, size), path, size);
}

std::shared_ptr<CachedImage> cachedImageEntry(ImageCache& cache, int key, const std::filesystem::path& path,
                                              const QSizeF& size)
{
    if (auto entry = cache.get(key)) {
        const auto& cached = *entry;
        // Sizes are compared component by component with exact floating-point equality, so 10.0
        // and 10.0000001 are separate entries.
        if (cached && cached->path.native() == path.native() && cached->size.width() == size.width()
            && cached->size.height() == size.height()) {
            return cached;
        }
    }
    // A miss, or another path or size under the same key: the new entry
    // replaces the old one.
    auto entry = std::make_shared<CachedImage>();
    entry->path = path;
    entry->size = size;
    entry->image = loadImage(path);
    cache.put(key, entry);
    return entry;
}

QImage loadCachedImage(ImageCache& cache, const std::filesystem::path& path, const QSizeF& size)
{
    return cachedImageEntry(cache, path, size)->image;
}

quint64 builtAlphaMasks()
{
    return s_builtAlphaMasks.load(std::memory_order_relaxed);
}

QImage tintedMask(CachedImage& entry, const QColor& color, bool inverted)
{
    if (entry.image.isNull()) {
        return QImage();
    }
    // The colour is compared in packed RGBA form, so two QColor values that give the same rgba()
    // share one mask.
    const QRgb rgba = color.rgba();
    // Each entry keeps only one mask, so a caller alternating between two colours or between the
    // inverted and plain forms rebuilds it on every call.
    if (entry.tintedMask.isNull() || entry.tintColor != rgba || entry.tintInverted != inverted) {
        s_builtAlphaMasks.fetch_add(1, std::memory_order_relaxed);
        entry.tintedMask = tintedImage(entry.image, color, inverted ? TintArea::AroundShape : TintArea::Shape);
        entry.tintColor = rgba;
        entry.tintInverted = inverted;
    }
    return entry.tintedMask;
}
