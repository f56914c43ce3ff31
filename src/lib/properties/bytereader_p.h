#pragma once

// A reader of QDataStream's big-endian form (stream version 6.7, double
// precision) straight from a byte array: it reads exactly the bytes that
// QDataStream's own readers would, and fails where they would, without their
// per-field device calls. Values whose form belongs to Qt (fonts, URLs,
// variants) are handed to Qt's readers over the bytes left.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace Quilt::detail
{
class ByteReader
{
public:
    ByteReader(const QByteArray& bytes, qint64 position)
        : m_bytes(bytes)
        , m_data(bytes.constData())
        , m_size(bytes.size())
        , m_position(position)
    {
        if (position < 0 || position > m_size) {
            fail(QDataStream::ReadPastEnd);
        }
    }

    bool ok() const { return m_status == QDataStream::Ok; }
    QDataStream::Status status() const { return m_status; }
    // The first failure is the one that counts, as with QDataStream.
    void fail(QDataStream::Status status)
    {
        if (m_status == QDataStream::Ok) {
            m_status = status;
            m_failedAt = m_position;
        }
        m_position = m_size;
    }
    // Where the first failure happened.
    qint64 failedAt() const { return m_failedAt; }

    qint64 position() const { return m_position; }
    qint64 left() const { return m_size - m_position; }
    bool atEnd() const { return m_position >= m_size; }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArrayView span(qint64 from, qint64 to) const { return QByteArrayView(m_data + from, to - from); }

    // Back to a position read before, to read the same bytes again.
    void rewind(qint64 position)
    {
        if (ok() && position >= 0 && position <= m_position) {
            m_position = position;
        }
    }

    bool skip(qint64 length)
    {
        if (!ok() || length < 0 || length > left()) {
            fail(QDataStream::ReadPastEnd);
            return false;
        }
        m_position += length;
        return true;
    }

    template<typename T> T read()
    {
        if (!ok() || left() < qint64(sizeof(T))) {
            fail(QDataStream::ReadPastEnd);
            return T(0);
        }
        const T value = qFromBigEndian<T>(m_data + m_position);
        m_position += qint64(sizeof(T));
        return value;
    }

    bool readBool() { return read<qint8>() != 0; }

    // The bytes are always of stream version 6.7, which knows Qt's 64-bit
    // size marker.
    bool hasExtendedSizes() const { return true; }

    double readDouble() { return std::bit_cast<double>(read<quint64>()); }

    // The size in front of a string, byte array or container: -1 for Qt's null
    // marker, a 64-bit size after the extended marker.
    qint64 readSize()
    {
        const quint32 first = read<quint32>();
        if (first == 0xffffffffu) {
            return -1;
        }
        if (first == 0xfffffffeu) {
            return read<qint64>();
        }
        return first;
    }

    // A QString: its length in bytes (-1 for the null string), then UTF-16.
    void readString(QString& text) { text = decodeString(readStringBytes()); }

    // The stored bytes of a QString (its UTF-16 in
    // big-endian order), without building it: a reader that has met them
    // before need not build the string again. A null string gives a null
    // view, the empty one an empty view that is not null.
    QByteArrayView readStringBytes()
    {
        const qint64 length = readLength(LengthOf::Utf16);
        if (!ok() || length < 0) {
            return {};
        }
        const QByteArrayView bytes(m_data + m_position, length);
        m_position += length;
        return bytes;
    }

    // The string that readStringBytes() gave the bytes of.
    static QString decodeString(QByteArrayView bytes)
    {
        if (bytes.isNull()) {
            return QString();
        }
        if (bytes.isEmpty()) {
            return QString(QLatin1StringView(""));
        }
        QString result(bytes.size() / 2, Qt::Uninitialized);
        qFromBigEndian<char16_t>(bytes.data(), result.size(), result.data());
        return result;
    }

    void skipString()
    {
        const qint64 length = readLength(LengthOf::Utf16);
        if (ok() && length > 0) {
            m_position += length;
        }
    }

    // A QByteArray: its length (-1 for the null array), then the bytes.
    void readByteArray(QByteArray& bytes)
    {
        const qint64 length = readLength(LengthOf::Bytes);
        if (!ok()) {
            bytes.clear();
            return;
        }
        if (length < 0) {
            bytes = QByteArray();
            return;
        }
        bytes = QByteArray(m_data + m_position, qsizetype(length));
        m_position += length;
    }

    void skipByteArray()
    {
        const qint64 length = readLength(LengthOf::Bytes);
        if (ok() && length > 0) {
            m_position += length;
        }
    }

    // Hands the bytes left to a QDataStream of the cache's version, for
    // Qt's own readers, and moves past what it read.
    template<typename F> void withStream(F&& read)
    {
        if (!ok()) {
            return;
        }
        const QByteArray rest = QByteArray::fromRawData(m_data + m_position, qsizetype(left()));
        QDataStream stream(rest);
        stream.setVersion(QDataStream::Qt_6_7);
        read(stream);
        if (stream.status() != QDataStream::Ok) {
            fail(stream.status());
            return;
        }
        m_position += stream.device()->pos();
    }

private:
    // What the length in front of a string or a byte array counts: a string's
    // is in bytes of UTF-16, so never odd.
    enum class LengthOf
    {
        Bytes,
        Utf16,
    };

    // The length in front of a string or a byte array: -1 for the null one,
    // else no more than the bytes left.
    qint64 readLength(LengthOf unit)
    {
        const qint64 length = readSize();
        if (!ok()) {
            return 0;
        }
        if (length < -1) {
            fail(QDataStream::SizeLimitExceeded);
            return 0;
        }
        if (unit == LengthOf::Utf16 && length > 0 && (length & 1)) {
            fail(QDataStream::ReadCorruptData);
            return 0;
        }
        if (length > left()) {
            fail(QDataStream::ReadPastEnd);
            return 0;
        }
        return length;
    }

    // Keeps the bytes alive for as long as the reader looks at them.
    QByteArray m_bytes;
    const char* m_data;
    qint64 m_size;
    qint64 m_position;
    qint64 m_failedAt = -1;
    QDataStream::Status m_status = QDataStream::Ok;
};

// QDataStream's reading in the shape of ByteReader, so that a stored type has
// one reader whether it comes from a stream or from the bytes of a cache file.
class StreamSource
{
public:
    explicit StreamSource(QDataStream& stream)
        : m_stream(stream)
    { }

    QDataStream& stream() { return m_stream; }
    bool ok() const { return m_stream.status() == QDataStream::Ok; }
    // QDataStream keeps the first failure, as ByteReader does.
    void fail(QDataStream::Status status) { m_stream.setStatus(status); }
    qint64 left() const
    {
        const QIODevice* device = m_stream.device();
        return device ? device->bytesAvailable() : 0;
    }
    template<typename T> T read()
    {
        T value = 0;
        m_stream >> value;
        return value;
    }
    double readDouble()
    {
        double value = 0.0;
        m_stream >> value;
        return value;
    }
    void readString(QString& text) { m_stream >> text; }
    // From Qt 6.7 on, a count that does not fit in 32 bits follows a marker.
    bool hasExtendedSizes() const { return m_stream.version() >= QDataStream::Qt_6_7; }

private:
    QDataStream& m_stream;
};
} // namespace Quilt::detail
