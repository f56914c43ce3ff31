/*
 * Tests the on-disk cache of parsed styles. StyleCache writes a StylePrivate's rules, source paths
 * and modification times to a file named after the style path under the XDG cache home, and
 * restores it only when every check on the file passes. Fixture makes a style folder with one
 * source file and builds whole or hand-made cache files, whose bytes the damage tests patch at
 * offsets counted from the layout of the file's head. LogCapture collects the reason that each
 * refused restore logs, and restored rules are compared with those that readRuleRecord reads over
 * QDataStream. Tests of environment variables, which are read once per process, run in a child
 * process that main starts with --isolated.
 */
#include "stylecache_p.h"

#include "elementquery.h"
#include "fontforms.h"
#include "pathmetatype.h"
#include "properties.h"
#include "propertygroup_p.h"
#include "style_p.h"
#include "stylefixture.h"
#include "stylerule_p.h"
#include "testfixture.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <QTest>

#include <chrono>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;
using namespace StyleFixture;
using namespace Quilt::Properties;
namespace fs = std::filesystem;

namespace
{
// A value without stream operators: Qt writes its type name and nothing else.
struct Opaque
{
    int value = 0;
    bool operator==(const Opaque&) const = default;
};
} // namespace
// Registers the type so that QVariant::fromValue accepts it. With no stream operators,
// QVariant::save warns on it, which saveRefused expects.
Q_DECLARE_METATYPE(Opaque)

namespace
{
// Collects the messages of "quilt.general", debug level included.
class LogCapture
{
public:
    // Turns on debug output of the category before the handler goes in, so that debug messages
    // reach it. The list is cleared because it is static and outlives any earlier capture.
    LogCapture()
    {
        QLoggingCategory::setFilterRules(u"quilt.general.debug=true"_s);
        s_messages.clear();
        m_previous = qInstallMessageHandler(handler);
    }
    // Puts back the handler found on construction and drops every filter rule, not only the one
    // set here.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy, so later messages leave a list already taken unchanged.
    QStringList messages() const { return s_messages; }

private:
    // Keeps messages of the category, of any type. All others are dropped and are not passed on to
    // the former handler.
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "quilt.general") == 0) {
            s_messages.append(message);
        }
    }
    // Static because a QtMessageHandler is a plain function pointer with no object to write to.
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// The path's native form in double quotes, as the cache's messages print it.
QString quoted(const fs::path& path)
{
    return u'"' + QString::fromStdString(path.native()) + u'"';
}

// The whole message of a refused restore, with the reason after one space. An empty reason leaves
// only the prefix and the space, which truncatedAtEveryByte uses.
QString ignoring(const fs::path& path, const QString& reason)
{
    return u"Ignoring cache for style "_s + quoted(path) + u' ' + reason;
}

// Builds a selector of the given kind around its data, held in a shared const model.
template<SelectorType Kind, typename Data> Selector make(Data data)
{
    return Selector(std::make_shared<const SelectorPrivateModel<Kind, Data>>(std::move(data)));
}

// The value keeps its QVariant type, which roundTrip checks by comparing the records byte for byte
// after a restore.
Selector attributeEquals(const QString& key, const QVariant& value)
{
    return make<SelectorType::AttributeEquals>(std::pair<QString, QVariant>(key, value));
}

// A colour whose innermost operand lies `depth` levels down.
Color nested(int depth)
{
    // The innermost operand; for depth 0 the colour is this alone.
    Color color = Color::rgba(1, 2, 3, 4);
    for (int i = 0; i < depth; ++i) {
        // Each pass makes the colour so far the first operand of a new sum. For depth 2 the result
        // is add(add(rgba(1,2,3,4), rgba(0,0,0,1)), rgba(0,0,0,1)).
        color = Color::add(color, Color::rgba(0, 0, 0, 1));
    }
    return color;
}

// Markers: strings and bytes that occur once in a cache file of richStyle(),
// so that tests can find the fields around them.
const QString MarkerType = u"MarkerType"_s;
const QString MarkerFamily = u"MarkerFamily"_s;
const QString OtherFamily = u"OtherFamily"_s;
const QString MarkerArgument = u"markerarg"_s;
// Its four channels appear as the bytes 0x51 to 0x54 in the file, which damagedFile_data searches
// for.
const Color MarkerColor = Color::rgba(0x51, 0x52, 0x53, 0x54);
// MarkerArgument is the first argument, so the argument count can be found eight bytes before that
// string's characters.
const Color CustomColor = Color::custom(u"markerprovider"_s, { MarkerArgument, u"b"_s });
const fs::path ImagePath = "/images/marker.png";

// Sets values in text, background with image, icon and border, so that one record carries a font,
// plain, nested, mixed and custom colours, a path, a URL and flags.
std::unique_ptr<StylePropertyGroup> richGroup()
{
    auto group = std::make_unique<StylePropertyGroup>();

    auto text = std::make_unique<TextPropertyGroup>();
    QFont font;
    // Two families: MarkerFamily comes first, and the fields after OtherFamily are the next ones
    // in the font's stored form.
    font.setFamilies({ MarkerFamily, OtherFamily });
    font.setPointSizeF(11.5);
    // A feature and an axis give the font fields after the family list, whose count the damage
    // rows patch.
    font.setFeature(QFont::Tag("liga"), 0);
    font.setVariableAxis(QFont::Tag("wght"), 300);
    text->setFont(font);
    // As deep as a stored colour may nest.
    text->setColor(nested(64));
    text->setWrapMode(TextWrapMode::WordWrap);
    group->setText(std::move(text));

    auto background = std::make_unique<BackgroundPropertyGroup>();
    background->setColor(MarkerColor);
    auto image = std::make_unique<ImagePropertyGroup>();
    image->setSource(ImagePath);
    image->setFlags(ImageFlag::RepeatX | ImageFlag::Mask);
    image->setMaskColor(CustomColor);
    background->setImage(std::move(image));
    group->setBackground(std::move(background));

    auto icon = std::make_unique<IconPropertyGroup>();
    icon->setSource(QUrl(u"file:///icons/a.png"_s));
    icon->setName(u"go-next"_s);
    group->setIcon(std::move(icon));

    auto border = std::make_unique<BorderPropertyGroup>();
    auto left = std::make_unique<LinePropertyGroup>();
    left->setSize(2);
    // A mix of a plain and a custom colour, so that a colour whose operands are of two kinds is
    // stored too.
    left->setColor(Color::mix(MarkerColor, CustomColor, 0.25));
    border->setLeft(std::move(left));
    group->setBorder(std::move(border));
    return group;
}

// Three rules: one with every selector kind (values of every type that
// selectors carry) and a group with every kind of value, one without a group,
// and one without selectors.
QList<std::shared_ptr<StyleRule>> richRules()
{
    // The conditions on MarkerType follow the Window type and the child step. The button in
    // roundTrip has the matching id, hint, state and attributes.
    const SelectorList every {
        make<SelectorType::Type>(u"Window"_s),
        make<SelectorType::Child>(Empty {}),
        make<SelectorType::Type>(MarkerType),
        make<SelectorType::Id>(u"ok"_s),
        make<SelectorType::State>(Element::State((Element::State::Hovered | Element::State::Pressed).toInt())),
        make<SelectorType::Hint>(u"flat"_s),
        make<SelectorType::AttributeExists>(u"position"_s),
        attributeEquals(u"position"_s, u"top"_s),
        attributeEquals(u"tint"_s, QVariant::fromValue(CustomColor)),
        attributeEquals(u"image"_s, QVariant::fromValue(ImagePath)),
        attributeEquals(u"scale"_s, 2.5f),
        attributeEquals(u"count"_s, 3),
        make<SelectorType::AttributeSubstringMatch>(std::pair<QString, QString>(u"position"_s, u"op"_s)),
    };
    // Holds an invalid Selector() among valid ones, so that a stored record may hold a selector
    // with no model.
    const SelectorList withoutGroup { make<SelectorType::AnyElement>(Empty {}),
                                      make<SelectorType::Descendant>(Empty {}), Selector(),
                                      make<SelectorType::Type>(u"Label"_s) };
    return { rule(u"every"_s, every, richGroup()), rule(u"without group"_s, withoutGroup),
             rule(u"without selectors"_s, {}, group(10, 0.5)) };
}

// A rule's record as the cache's writer puts it on a stream, used to compare two rules by their
// stored form.
QByteArray recordBytes(const StyleRule& rule)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Every record written or read in these tests uses this stream version, so that the bytes
    // compare alike.
    stream.setVersion(QDataStream::Qt_6_7);
    writeRuleRecord(stream, rule);
    return bytes;
}

// Big-endian UTF-16, the form that QDataStream gives a QString's characters, so that a string can
// be found in a file. The four-byte length in front of the characters is not included.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    return bytes;
}

// Offset of the n-th occurrence (from 0) of a string's UTF-16 bytes.
qsizetype stringOffset(const QByteArray& bytes, const QString& text, int occurrence = 0)
{
    // Starts at -1 so that the first search begins at byte 0. For occurrence 1, the second search
    // starts one byte after the first hit.
    qsizetype at = -1;
    for (int i = 0; i <= occurrence; ++i) {
        at = bytes.indexOf(utf16(text), at + 1);
    }
    return at;
}

// A copy of the bytes with a big-endian 32-bit value over the four bytes at offset, as QDataStream
// writes counts, lengths and tags. The four bytes must lie wholly inside the array.
QByteArray patched(QByteArray bytes, qsizetype offset, quint32 value)
{
    Q_ASSERT(offset >= 0 && offset + 4 <= bytes.size());
    qToBigEndian(value, bytes.data() + offset);
    return bytes;
}

// The same for a 64-bit value, used for the rule and selector counts and the layout fingerprint,
// which are written as qint64.
QByteArray patched64(QByteArray bytes, qsizetype offset, qint64 value)
{
    Q_ASSERT(offset >= 0 && offset + 8 <= bytes.size());
    qToBigEndian(value, bytes.data() + offset);
    return bytes;
}

// A style package folder with one source file, in a temporary folder that
// also serves as the XDG cache home.
class Fixture
{
public:
    // Writes the one source file, so that style() and header() have a modification time to read.
    Fixture()
    {
        const fs::path root = xdg.path().toStdString();
        stylePath = root / "styles" / "halcyon";
        sourcePath = stylePath / "contents" / "rules.txt";
        QuiltTest::writeFile(QString::fromStdString(sourcePath.native()), "Button\n");
    }

    // A style that looks as if it had been loaded from the source file. Its recorded path and time
    // match the file now, so a save of it restores until the file changes.
    std::unique_ptr<StylePrivate> style(const QList<std::shared_ptr<StyleRule>>& rules = richRules()) const
    {
        auto d = std::make_unique<StylePrivate>();
        d->path = stylePath;
        d->cachePaths = { sourcePath };
        d->cacheTimes = { fs::last_write_time(sourcePath) };
        d->rules = rules;
        return d;
    }

    // The bytes of a cache file of this style up to the rule count.
    QByteArray header(const QList<fs::path>& sources, const QList<qint64>& times) const
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_7);
        // Magic, format version, layout fingerprint, style path, source paths and times, in the
        // order the damage offsets assume. Version 6 is the one the damage rows name as read by
        // this build.
        stream << qint64(0x235155494C544346) << qint32(6) << StyleCache::layoutFingerprint() << stylePath << sources
               << times;
        return bytes;
    }

    QByteArray header() const
    {
        // Times are stored as the raw tick count of the file clock, as qint64.
        return header({ sourcePath }, { qint64(fs::last_write_time(sourcePath).time_since_epoch().count()) });
    }

    // A file of this style whose rules are the given bytes.
    QByteArray withRules(const QByteArray& rules, qint64 count = 1) const
    {
        // The header already holds the right paths and times, so only the rules decide whether a
        // restore succeeds.
        QByteArray bytes = header();
        // Append makes the stream write after the header's bytes. No version is set, which the
        // plain qint64 written here does not need.
        QDataStream stream(&bytes, QIODevice::Append);
        // The count is written by itself, so it may differ from the number of records that follow.
        stream << count;
        bytes.append(rules);
        return bytes;
    }

    // Saves the rich style and reads the file back. An empty array means that the save or the read
    // failed.
    QByteArray savedFile(const StyleCache& cache) const
    {
        if (!cache.save(*style())) {
            return {};
        }
        QFile file(cacheFile(cache));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The path the cache picks for this style, under the temporary cache home.
    QString cacheFile(const StyleCache& cache) const { return QString::fromStdString(cache.cacheFilePath(stylePath)); }

    // Declared first, so it is made before the paths that lie in it and is removed after them.
    QuiltTest::TemporaryXdg xdg;
    fs::path stylePath;
    fs::path sourcePath;
};

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    return QuiltTest::writeFile(path, bytes);
}

// The answer of a style to a chain, null when nothing matched.
std::shared_ptr<StylePropertyGroup> answer(const std::shared_ptr<Style>& style, const ElementChain& chain)
{
    // Runs a query of the style over the chain. The properties are copied so that the result
    // outlives the query.
    ElementQuery query(style);
    query.setElements(chain);
    if (!query.execute() || !query.properties()) {
        return nullptr;
    }
    return std::make_shared<StylePropertyGroup>(*query.properties());
}
} // namespace

// Runs in a process of its own: the environment variables are read once.
class tst_StyleCacheIsolated : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QUILT_DISABLE_STYLE_CACHE set to an empty value.
    void disabled()
    {
        Fixture fixture;
        StyleCache cache;
        // The empty value still counts as set, so caching is off.
        QVERIFY(!StyleCache::isEnabled());
        // The save is refused without even making the quilt folder in the cache home.
        QVERIFY(!cache.save(*fixture.style()));
        QVERIFY(!QFileInfo::exists(fixture.xdg.cacheHome() + u"/quilt"_s));

        // A file written by another process is not read either.
        QVERIFY(writeBytes(fixture.cacheFile(cache), fixture.withRules({}, 0)));
        LogCapture log;
        // The restore refuses before reading the file, and the log gives that as the reason.
        QVERIFY(!cache.restore(fixture.stylePath));
        QCOMPARE(log.messages(), { ignoring(fixture.stylePath, u"because caching has been disabled"_s) });
    }

    // QUILT_FORCE_RECREATE_STYLE_CACHE set.
    void forceRecreate()
    {
        Fixture fixture;
        StyleCache cache;
        // Caching stays enabled, so saving works as usual.
        QVERIFY(StyleCache::isEnabled());
        QVERIFY(cache.save(*fixture.style()));
        QVERIFY(cache.hasCacheFile(fixture.stylePath));

        LogCapture log;
        // The file exists, yet the restore refuses it without logging anything, so the style would
        // be built again from its sources.
        QVERIFY(!cache.restore(fixture.stylePath));
        QCOMPARE(log.messages(), {});
    }

    // Both read once: a change after the first use has no effect.
    void readOnce()
    {
        Fixture fixture;
        StyleCache cache;
        // The first use reads both variables, and neither is set in this scenario.
        QVERIFY(StyleCache::isEnabled());
        QVERIFY(cache.save(*fixture.style()));
        QVERIFY(cache.restore(fixture.stylePath));

        // Set afterwards in this same process; isEnabled and restore keep the answers they read
        // first.
        qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
        qputenv("QUILT_FORCE_RECREATE_STYLE_CACHE", "1");
        QVERIFY(StyleCache::isEnabled());
        QVERIFY(cache.restore(fixture.stylePath));
    }
};

class tst_StyleCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cacheFileName_data();
    void cacheFileName();
    void roundTrip();
    void rejectedWhenStale_data();
    void rejectedWhenStale();
    void damagedFile_data();
    void damagedFile();
    void layoutFingerprintFollowsSlotLists();
    void truncatedAtEveryByte();
    void damagedLikeTheStreamReader();
    void selectorsLikeTheStreamReader_data();
    void selectorsLikeTheStreamReader();
    void saveRefused_data();
    void saveRefused();
    void unusableFile_data();
    void unusableFile();
    void savedOverLink_data();
    void savedOverLink();
    void attributeValuesOfAnyType();
    void environment_data();
    void environment();
    // Removes the fixture that damagedFile_data kept for the rows of damagedFile, with its
    // temporary folder.
    void cleanupTestCase() { m_damagedFixture.reset(); }

private:
    // Made by damagedFile_data(), whose rows hold its paths and times.
    std::unique_ptr<Fixture> m_damagedFixture;
};

void tst_StyleCache::cacheFileName_data()
{
    QTest::addColumn<QString>("stylePath");
    QTest::addColumn<QString>("name");

    // SHA-256 of the path's bytes in URL-safe base64 without padding.
    QTest::newRow("halcyon") << u"/styles/halcyon"_s << u"HPbNaRBtc_hH4ZX4UVxiQk8PtP8lXTs8oTlzdXS_NMU"_s;
}

// Checks that the name depends only on the path, lies directly in quilt under the cache home,
// differs for another path and has the base64url form.
void tst_StyleCache::cacheFileName()
{
    QFETCH(QString, stylePath);
    QFETCH(QString, name);

    QuiltTest::TemporaryXdg xdg;
    const StyleCache cache;
    const fs::path path = stylePath.toStdString();
    const fs::path file = cache.cacheFilePath(path);
    QCOMPARE(QString::fromStdString(file.filename().native()), name);
    QCOMPARE(QString::fromStdString(file.parent_path().native()), xdg.cacheHome() + u"/quilt"_s);
    // Asked again for the same path, the same file.
    QCOMPARE(cache.cacheFilePath(path), file);

    const QString other = QString::fromStdString(cache.cacheFilePath(path / "x").filename().native());
    QVERIFY(other != name);
    // 43 characters hold 32 bytes in base64 without padding: 32 × 8 = 256 bits, and 256 / 6 rounds
    // up to 43.
    QVERIFY(QRegularExpression(u"^[A-Za-z0-9_-]{43}$"_s).match(other).hasMatch());
    // Naming a file creates nothing, so no cache file exists for the path yet.
    QVERIFY(!cache.hasCacheFile(path));
}

void tst_StyleCache::roundTrip()
{
    Fixture fixture;
    const StyleCache cache;
    std::unique_ptr<StylePrivate> saved = fixture.style();
    QVERIFY(cache.save(*saved));
    QVERIFY(cache.hasCacheFile(fixture.stylePath));

    std::unique_ptr<StylePrivate> restored = cache.restore(fixture.stylePath);
    QVERIFY(restored);
    // A restored style has no loader and is not marked as loaded from source, yet it holds the
    // rules.
    QVERIFY(!restored->loader);
    QVERIFY(!restored->loadedFromSource);
    QVERIFY(!restored->hasErrors);
    QCOMPARE(restored->path, fixture.stylePath);
    QCOMPARE(restored->cachePaths, saved->cachePaths);
    QCOMPARE(restored->cacheTimes, saved->cacheTimes);
    QCOMPARE(restored->rules.size(), saved->rules.size());
    // Groups are checked on restore and built when first asked for, in
    // whatever order that happens.
    for (qsizetype i = 0; i < saved->rules.size(); ++i) {
        // storedGroups holds a rule's group in stored form until it is first used. It is set for a
        // rule exactly when the saved rule had a group.
        QCOMPARE(bool(StyleRulePrivate::get(*restored->rules[i]).storedGroups), bool(saved->rules[i]->properties()));
    }
    // Backwards, the opposite of the order in which the rules were stored.
    for (qsizetype i = saved->rules.size() - 1; i >= 0; --i) {
        QCOMPARE(restored->rules[i]->selectors().toString(), saved->rules[i]->selectors().toString());
        QCOMPARE(bool(restored->rules[i]->properties()), bool(saved->rules[i]->properties()));
        if (saved->rules[i]->properties()) {
            QVERIFY(*restored->rules[i]->properties() == *saved->rules[i]->properties());
        }
        // Values that selectors hold in variants come back of the same type.
        QCOMPARE(recordBytes(*restored->rules[i]), recordBytes(*saved->rules[i]));
    }

    // Both styles answer alike, the colour and path attributes included.
    const auto original = std::make_shared<Style>(std::move(saved));
    const auto fromCache = std::make_shared<Style>(std::move(restored));
    auto window = element(u"Window"_s);
    auto button = element(MarkerType, { u"flat"_s }, Element::State::Hovered);
    button->setId(u"ok"_s);
    // These attributes meet every attribute condition of the rule named every, including the
    // substring op within top.
    button->setAttributes({ { u"position"_s, u"top"_s },
                            { u"tint"_s, QVariant::fromValue(CustomColor) },
                            { u"image"_s, QVariant::fromValue(ImagePath) },
                            { u"scale"_s, 2.5f },
                            { u"count"_s, 3 } });
    // A button under a window, a label under a window, and a label alone.
    const QList<ElementChain> chains {
        { window, button },
        { window, element(u"Label"_s) },
        { element(u"Label"_s) },
    };
    for (const ElementChain& chain : chains) {
        const auto expected = answer(original, chain);
        const auto actual = answer(fromCache, chain);
        // Each chain must get an answer, so that two null answers cannot pass as equal.
        QVERIFY(expected);
        QVERIFY(actual);
        QVERIFY(*actual == *expected);
    }
    // The rich rule took part: its font decides the first answer.
    QCOMPARE(answer(fromCache, chains[0])->text()->font()->families(), QStringList({ MarkerFamily, OtherFamily }));
}

// How rejectedWhenStale makes a saved file stale, or leaves no file.
enum class Staleness
{
    Touched,
    Deleted,
    OtherStyle,
    NoFile,
};

void tst_StyleCache::rejectedWhenStale_data()
{
    QTest::addColumn<Staleness>("staleness");
    QTest::addColumn<bool>("aboutSource");
    QTest::addColumn<QString>("reason");

    QTest::newRow("source touched") << Staleness::Touched << true << u"file modification time mismatch"_s;
    QTest::newRow("source deleted") << Staleness::Deleted << true << u"original file no longer exists"_s;
    QTest::newRow("file of another style") << Staleness::OtherStyle << false << u"style path mismatch"_s;
    QTest::newRow("no file") << Staleness::NoFile << false << u"because no cache file could be found"_s;
}

void tst_StyleCache::rejectedWhenStale()
{
    QFETCH(Staleness, staleness);
    QFETCH(bool, aboutSource);
    QFETCH(QString, reason);

    Fixture fixture;
    const StyleCache cache;
    // A sibling style folder that has never been saved.
    const fs::path otherStyle = fixture.stylePath.parent_path() / "other";
    if (staleness != Staleness::NoFile) {
        QVERIFY(cache.save(*fixture.style()));
    }
    fs::path requested = fixture.stylePath;
    switch (staleness) {
    case Staleness::Touched:
        // One second later, so the file's time no longer equals the stored one.
        fs::last_write_time(fixture.sourcePath, fs::last_write_time(fixture.sourcePath) + std::chrono::seconds(1));
        break;
    case Staleness::Deleted:
        QVERIFY(fs::remove(fixture.sourcePath));
        break;
    case Staleness::OtherStyle:
        // The copy holds the first style's path, so restoring otherStyle finds a file whose stored
        // path is not its own.
        fs::copy_file(cache.cacheFilePath(fixture.stylePath), cache.cacheFilePath(otherStyle));
        requested = otherStyle;
        break;
    case Staleness::NoFile:
        break;
    }

    LogCapture log;
    QVERIFY(!cache.restore(requested));
    // The message names the source file when the source is at fault, and otherwise the style that
    // was asked for.
    QCOMPARE(log.messages(), { ignoring(aboutSource ? fixture.sourcePath : requested, reason) });
}

void tst_StyleCache::damagedFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    // Made once here and read by damagedFile for every row, so it lives until cleanupTestCase.
    m_damagedFixture = std::make_unique<Fixture>();
    const Fixture& fixture = *m_damagedFixture;
    const StyleCache cache;
    const QByteArray valid = fixture.savedFile(cache);
    QVERIFY(!valid.isEmpty());
    const QString failed = u"restoring cached data failed"_s;

    // Offsets of the counts in the file's head: magic, version, layout
    // fingerprint, style path, source paths, times, rule count.
    const qsizetype pathsCount = 8 + 4 + 8 + 4 + qsizetype(fixture.stylePath.native().size());
    // After that count, the one source path takes a 4-byte length and its bytes; the time count
    // comes next.
    const qsizetype timesCount = pathsCount + 4 + 4 + qsizetype(fixture.sourcePath.native().size());
    // The time count (4 bytes) and the one qint64 time (8 bytes) come before the rule count.
    const qsizetype ruleCount = timesCount + 4 + 8;
    // The first rule's record starts right after the 8-byte rule count, with its own qint64
    // selector count.
    const qsizetype selectorCount = ruleCount + 8;

    // Overwrites only the upper half of the 8-byte magic.
    QTest::newRow("wrong magic") << patched(valid, 0, 0x21515549) << u"invalid magic value"_s;
    // Five bytes are too few for the 8-byte magic, so even a correct start is refused as a bad
    // magic.
    QTest::newRow("magic only partly there") << valid.first(5) << u"invalid magic value"_s;
    // The reasons say which version and which layout, and where a file that
    // cannot be read ends, so that a packager can tell them apart.
    QTest::newRow("format version 5") << patched(valid, 8, 5)
                                      << u"version mismatch: format version 5, this build reads 6"_s;
    QTest::newRow("format version 7") << patched(valid, 8, 7)
                                      << u"version mismatch: format version 7, this build reads 6"_s;
    // What a file written with another slot list in some group holds.
    QTest::newRow("layout of other slot lists")
        << patched64(valid, 12, qint64(StyleCache::layoutFingerprint() ^ 1))
        << u"version mismatch: written with another layout of the property groups"_s;
    // One byte past a valid file. The message gives that byte's offset, which is the valid file's
    // size.
    QTest::newRow("trailing byte") << valid + '\0'
                                   << failed + u": 1 byte after the last rule, at byte %1"_s.arg(valid.size());
    // One path but no times, followed by an 8-byte rule count of 0.
    QTest::newRow("paths without times") << fixture.header({ fixture.sourcePath }, {}) + QByteArray(8, '\0')
                                         << u"mismatch between cache paths and modification times"_s;

    // Counts of Qt's list form: 0xffffffff is Qt's null marker, never a
    // count; 0xfffffff0 is a count that only the bytes left refute.
    for (const quint32 count : { 0xffffffffu, 0xfffffff0u }) {
        const QByteArray hex = QByteArray::number(count, 16);
        QTest::addRow("source path count %s", hex.constData()) << patched(valid, pathsCount, count) << failed;
        QTest::addRow("time count %s", hex.constData()) << patched(valid, timesCount, count) << failed;
        QTest::addRow("rule count %s", hex.constData()) << patched64(valid, ruleCount, count) << failed;
        QTest::addRow("selector count %s", hex.constData()) << patched64(valid, selectorCount, count) << failed;
        // A string's 32-bit length stands four bytes before its first character.
        QTest::addRow("string length %s", hex.constData())
            << patched(valid, stringOffset(valid, MarkerType) - 4, count) << failed;
        // The arguments count lies in front of the first argument's length.
        QTest::addRow("colour argument count %s", hex.constData())
            << patched(valid, stringOffset(valid, MarkerArgument) - 8, count) << failed;
        // The family list repeats the family written first.
        QTest::addRow("font family count %s", hex.constData())
            << patched(valid, stringOffset(valid, MarkerFamily, 1) - 8, count) << failed;
        QTest::addRow("font feature count %s", hex.constData())
            << patched(valid, stringOffset(valid, OtherFamily) + OtherFamily.size() * 2, count) << failed;
    }
    // All 64 bits set, which is a count below zero.
    QTest::newRow("rule count negative") << patched64(valid, ruleCount, -1) << failed;

    // Tag 99 is no kind of colour.
    const qsizetype markerColor = valid.indexOf(QByteArray::fromHex("0000000151525354"));
    QTest::newRow("unknown colour tag") << patched(valid, markerColor, 99) << failed;

    // A rule with no selectors whose background colour is nested as deep as a built colour may go.
    auto nestedRule = rule(u"nested"_s, {}, std::make_unique<StylePropertyGroup>());
    auto background = std::make_unique<BackgroundPropertyGroup>();
    background->setColor(nested(64));
    nestedRule->properties()->setBackground(std::move(background));
    // No colour that deep can be built: one more level is written by hand.
    const auto colorBytes = [](const Color& color) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_7);
        stream << color;
        return bytes;
    };
    const QByteArray deepest = colorBytes(nested(64));
    QByteArray tooDeep = recordBytes(*nestedRule);
    QVERIFY(tooDeep.contains(deepest));
    // The deepest colour becomes the first operand of a new node, tag 3 with a second colour after
    // it, one level past the bound.
    tooDeep.replace(deepest, QByteArray::fromHex("00000003") + deepest + colorBytes(Color::rgba(0, 0, 0, 1)));
    QTest::newRow("colour nested beyond the bound") << fixture.withRules(tooDeep) << failed;

    // Hand-made rule records: a selector count, selectors, the group flag.
    auto record = [](auto&& writeSelectors) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_7);
        writeSelectors(stream);
        stream << false;
        return bytes;
    };
    // One selector of kind 11, a number that no selector kind has.
    QTest::newRow("unknown selector kind")
        << fixture.withRules(record([](QDataStream& s) { s << qint64(1) << qint32(11); })) << failed;
    // Kind 6 holds a key and a QVariant: the type id, the null flag, then a string list whose
    // count claims far more strings than there are bytes.
    QTest::newRow("variant holding a string list") << fixture.withRules(record([](QDataStream& s) {
        s << qint64(1) << qint32(6) << u"key"_s << quint32(QMetaType::QStringList) << qint8(0) << quint32(0xfffffff0u);
    })) << failed;
    // A variant list of one element, which is itself a variant list claiming too many elements, so
    // the check must reach into nested lists.
    QTest::newRow("variant holding a list with a list of too many") << fixture.withRules(record([](QDataStream& s) {
        s << qint64(1) << qint32(6) << u"key"_s << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1)
          << quint32(QMetaType::QVariantList) << qint8(0) << quint32(0xfffffff0u);
    })) << failed;
    // A user type is stored by name, and no type of that name is registered.
    QTest::newRow("variant of an unknown type") << fixture.withRules(record([](QDataStream& s) {
        s << qint64(1) << qint32(6) << u"key"_s << quint32(QMetaType::User) << qint8(0) << QByteArray("NoSuchType")
          << qint32(0);
    })) << failed;
    // Fonts that Qt would misread, or could not write back: in an attribute
    // selector, read by Qt behind a check, and in a property group, read by
    // the restore itself.
    const QFont font(MarkerFamily, 11);
    const QByteArray soundFont = FontForms::written(font);
    auto fontRule = rule(u"font"_s, {}, std::make_unique<StylePropertyGroup>());
    auto text = std::make_unique<TextPropertyGroup>();
    text->setFont(font);
    fontRule->properties()->setText(std::move(text));
    // The record of a rule whose group holds only this font, in the sound form that the loop
    // replaces.
    const QByteArray fontRecord = recordBytes(*fontRule);
    // Without the sound form in the record, the replace below would change nothing.
    QVERIFY(fontRecord.contains(soundFont));
    for (const auto& [name, form] : { std::pair { "font with a family of odd length", FontForms::oddFamily(font) },
                                      std::pair { "font without family", FontForms::noFamily(font) } }) {
        // The damaged font as the value of an attribute variant, written raw after the QFont type
        // id and the null flag.
        QTest::addRow("attribute %s", name) << fixture.withRules(record([&](QDataStream& s) {
            s << qint64(1) << qint32(6) << u"key"_s << quint32(QMetaType::QFont) << qint8(0);
            s.writeRawData(form.constData(), int(form.size()));
        })) << failed;
        // The same form put in place of the sound font inside the group.
        QTest::addRow("stored %s", name) << fixture.withRules(QByteArray(fontRecord).replace(soundFont, form))
                                         << failed;
    }
    // Two records, each with no selectors and no group, under a count of 1, so one whole record is
    // left over.
    QTest::newRow("two rules where one was counted")
        << fixture.withRules(record([](QDataStream& s) { s << qint64(0); }).repeated(2)) << failed;
}

void tst_StyleCache::damagedFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    // The rows hold this fixture's paths and times.
    const Fixture& fixture = *m_damagedFixture;
    const StyleCache cache;
    QVERIFY(writeBytes(fixture.cacheFile(cache), contents));
    LogCapture log;
    QVERIFY(!cache.restore(fixture.stylePath));
    // The reason the row names, and after it where or why it failed.
    const QStringList messages = log.messages();
    // A refused restore logs exactly one message.
    QCOMPARE(messages.size(), 1);
    // The reason alone, or followed by ": " or " (" and details such as a byte offset.
    QVERIFY2(messages.first() == ignoring(fixture.stylePath, reason)
                 || messages.first().startsWith(ignoring(fixture.stylePath, reason + u": "_s))
                 || messages.first().startsWith(ignoring(fixture.stylePath, reason + u" ("_s)),
             qPrintable(messages.first()));
}

namespace Layouts
{
using Quilt::detail::SlotList;
using Quilt::detail::SubGroup;
using Quilt::detail::Value;

// Layouts of a two-slot line group. Each variant differs from Line in one way: a slot added, the
// order swapped, a type changed or a name changed.
struct Line
{
    using Slots = SlotList<"Line", Value<"size", double>, Value<"color", Color>>;
};
struct LineWithSlotAdded
{
    using Slots = SlotList<"Line", Value<"size", double>, Value<"color", Color>, Value<"style", LineStyle>>;
};
struct LineWithSlotsSwapped
{
    using Slots = SlotList<"Line", Value<"color", Color>, Value<"size", double>>;
};
struct LineWithSlotRetyped
{
    using Slots = SlotList<"Line", Value<"size", int>, Value<"color", Color>>;
};
struct LineWithSlotRenamed
{
    using Slots = SlotList<"Line", Value<"width", double>, Value<"color", Color>>;
};
// Puts a line layout in as a sub-group, so a change inside it must change the outer fingerprint.
template<typename Inner> struct Border
{
    using Slots = SlotList<"Border", SubGroup<"left", Inner>>;
};
} // namespace Layouts

// A change to any slot list, a sub-group's included, gives another
// fingerprint, and with it a file that is refused as of another version.
void tst_StyleCache::layoutFingerprintFollowsSlotLists()
{
    using Quilt::detail::GroupAccess;
    // The same seed for every layout, so only the slot lists tell the fingerprints apart.
    constexpr quint64 seed = 0xcbf29ce484222325ull;
    const QList<quint64> fingerprints {
        GroupAccess::layoutFingerprint<Layouts::Line>(seed),
        GroupAccess::layoutFingerprint<Layouts::LineWithSlotAdded>(seed),
        GroupAccess::layoutFingerprint<Layouts::LineWithSlotsSwapped>(seed),
        GroupAccess::layoutFingerprint<Layouts::LineWithSlotRetyped>(seed),
        GroupAccess::layoutFingerprint<Layouts::LineWithSlotRenamed>(seed),
        GroupAccess::layoutFingerprint<Layouts::Border<Layouts::Line>>(seed),
        GroupAccess::layoutFingerprint<Layouts::Border<Layouts::LineWithSlotAdded>>(seed),
    };
    // The set drops duplicates, so equal sizes mean seven distinct values.
    QCOMPARE(QSet<quint64>(fingerprints.cbegin(), fingerprints.cend()).size(), fingerprints.size());
    // Derived at compile time, the same on every call.
    static_assert(GroupAccess::layoutFingerprint<Layouts::Line>(seed)
                  == GroupAccess::layoutFingerprint<Layouts::Line>(seed));
    // The cache's own fingerprint is that of the whole style group from the same seed, so any
    // change in it changes the qint64 at byte 12 of every file.
    QCOMPARE(StyleCache::layoutFingerprint(),
             GroupAccess::layoutFingerprint<Quilt::Properties::StylePropertyGroup>(seed));
}

void tst_StyleCache::truncatedAtEveryByte()
{
    Fixture fixture;
    const StyleCache cache;
    const QByteArray valid = fixture.savedFile(cache);
    // Large enough that cuts also fall inside the rules, not only in the head.
    QVERIFY(valid.size() > 200);
    const QString file = fixture.cacheFile(cache);

    // Every prefix, from 0 bytes up to one byte short of the whole file.
    for (qsizetype size = 0; size < valid.size(); ++size) {
        QVERIFY(writeBytes(file, valid.first(size)));
        // A file cut short says where it ends: cut short there, or where
        // what it holds stops making sense, of its size.
        const QString reason = size < 8 ? u"invalid magic value"_s
            : size < 20                 ? u"version mismatch: cut short at byte %1"_s.arg(size)
                                        : u"restoring cached data failed: cut short at byte %1"_s.arg(size);
        // A cut may instead show as corrupt data at an earlier byte, when a length read before the
        // cut reaches past it. The size after "of" must still be the cut size.
        const QRegularExpression misread(
            u"^restoring cached data failed: corrupt data at byte \\d+ of %1$"_s.arg(size));
        LogCapture log;
        const bool restored = bool(cache.restore(fixture.stylePath));
        QVERIFY2(!restored, qPrintable(u"restored from %1 bytes"_s.arg(size)));
        // Everything before the reason; it is stripped off before the message is matched against
        // misread.
        const QString prefix = ignoring(fixture.stylePath, QString());
        QVERIFY2(log.messages().size() == 1
                     && (log.messages().first() == ignoring(fixture.stylePath, reason)
                         || (size >= 20 && misread.match(log.messages().first().mid(prefix.size())).hasMatch())),
                 qPrintable(u"%1 bytes: %2"_s.arg(size).arg(log.messages().join(u'|'))));
    }
    // The whole file restores, so each failure above came from the cut alone.
    QVERIFY(writeBytes(file, valid));
    QVERIFY(cache.restore(fixture.stylePath));
}

// The restore reads rule records from the file's bytes; the stream reader of
// rule records reads the same records through QDataStream. Over files damaged
// at random in their rules, both take and refuse the same files, and what
// they take is the same.
void tst_StyleCache::selectorsLikeTheStreamReader_data()
{
    QTest::addColumn<QByteArray>("selectors");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("text");

    const auto bytes = [](auto&& write) {
        QByteArray result;
        QDataStream stream(&result, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_7);
        write(stream);
        return result;
    };
    // Kinds as the expected text shows them: 1 Type with a text, 3 State with its flags (0x1 is
    // Hovered), 0 an invalid selector, 10 Descendant, and 6 AttributeEquals with a key and a
    // variant.
    QTest::newRow("every kind")
        << bytes([](QDataStream& s) {
               s << qint64(5) << qint32(1) << u"A"_s << qint32(3) << qint32(0x1) << qint32(0) << qint32(10) << qint32(6)
                 << u"k"_s << QVariant(2);
           })
        << true
        << u"SelectorList(Type(A), State(Hovered), Selector(Invalid), Descendant, AttributeEquals(key=k, value=2))"_s;
    // The restore keeps one model per stored text and kind: the same text
    // under another kind is another selector.
    QTest::newRow("one text, every text kind") << bytes([](QDataStream& s) {
        s << qint64(5) << qint32(1) << u"A"_s << qint32(2) << u"A"_s << qint32(4) << u"A"_s << qint32(5) << u"A"_s
          << qint32(1) << u"A"_s;
    }) << true << u"SelectorList(Type(A), Id(A), Hint(A), AttributeExists(A), Type(A))"_s;
    // Kind 11 is refused even after a valid selector, and the 8 after it is never read.
    QTest::newRow("unknown kind") << bytes([](QDataStream& s) {
        s << qint64(3) << qint32(0) << qint32(11) << qint32(8);
    }) << false << QString();
    QTest::newRow("negative kind") << bytes([](QDataStream& s) { s << qint64(1) << qint32(-1); }) << false << QString();
    // Three selectors are announced, but only one kind follows.
    QTest::newRow("count beyond the bytes")
        << bytes([](QDataStream& s) { s << qint64(3) << qint32(8); }) << false << QString();
    QTest::newRow("negative count") << bytes([](QDataStream& s) { s << qint64(-1) << qint32(8); }) << false
                                    << QString();
    // A Type whose string length claims 40 bytes that are not there.
    QTest::newRow("cut off text") << bytes([](QDataStream& s) { s << qint64(1) << qint32(1) << quint32(40); }) << false
                                  << QString();
}

// A selector list has one reader, over a stream or over a cache file's bytes:
// what one takes, the other takes alike, and what one refuses, so does the other.
void tst_StyleCache::selectorsLikeTheStreamReader()
{
    QFETCH(QByteArray, selectors);
    QFETCH(bool, taken);
    QFETCH(QString, text);

    // A zero byte after the selectors is the group flag false, which ends the record.
    const QByteArray record = selectors + QByteArray(1, '\0');
    QDataStream stream(record);
    stream.setVersion(QDataStream::Qt_6_7);
    const std::shared_ptr<StyleRule> fromStream = StyleRule::create();
    readRuleRecord(stream, *fromStream, UnknownSelectorKinds::Reject);
    // Taken means read without error and with no byte left over.
    QCOMPARE(stream.status() == QDataStream::Ok && stream.atEnd(), taken);

    Fixture fixture;
    const StyleCache cache;
    // The same record as the only rule of a file with a valid head.
    QVERIFY(writeBytes(fixture.cacheFile(cache), fixture.withRules(record)));
    const std::unique_ptr<StylePrivate> restored = cache.restore(fixture.stylePath);
    QCOMPARE(bool(restored), taken);
    if (taken) {
        QCOMPARE(fromStream->selectors().toString(), text);
        QCOMPARE(restored->rules.constFirst()->selectors().toString(), text);
    }
}

void tst_StyleCache::damagedLikeTheStreamReader()
{
    Fixture fixture;
    const StyleCache cache;
    // Twice the rich rules: a colour or selector met before is shared.
    const QList<std::shared_ptr<StyleRule>> rules = richRules() + richRules();
    QVERIFY(cache.save(*fixture.style(rules)));
    QFile saved(fixture.cacheFile(cache));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray valid = saved.readAll();
    saved.close();
    // The same head offsets as in damagedFile_data, summed: the rule count follows the one qint64
    // time.
    const qsizetype ruleCountOffset = 8 + 4 + 8 + 4 + qsizetype(fixture.stylePath.native().size()) + 4 + 4
        + qsizetype(fixture.sourcePath.native().size()) + 4 + 8;
    const qsizetype rulesStart = ruleCountOffset + 8;

    // Reads the rules through the stream reader and skips the head unchecked. A file is taken only
    // if every counted rule reads and no byte is left.
    const auto streamRead = [&](const QByteArray& bytes, QList<std::shared_ptr<StyleRule>>& read) {
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_6_7);
        stream.skipRawData(int(ruleCountOffset));
        qint64 count = 0;
        stream >> count;
        // Stops at the first failure. Rules read before it are kept but never compared, because
        // the file is then refused.
        for (qint64 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            auto rule = StyleRule::create();
            readRuleRecord(stream, *rule, UnknownSelectorKinds::Reject);
            read.append(rule);
        }
        return stream.status() == QDataStream::Ok && stream.atEnd();
    };

    // A fixed seed gives the same 1500 damaged files on every run.
    QRandomGenerator random(7);
    int taken = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray damaged = valid;
        for (int changes = 1 + random.bounded(3); changes > 0; --changes) {
            // Damage lands only in the rules, so the head passes and both readers reach the same
            // bytes.
            const qsizetype at = rulesStart + random.bounded(int(valid.size() - rulesStart));
            // One write in four is 0xff, which turns bytes of counts and lengths into Qt's null
            // marker or into huge or negative values.
            damaged[at] = char(random.bounded(4) == 0 ? 0xff : random.bounded(256));
        }
        QList<std::shared_ptr<StyleRule>> expected;
        const bool streamTakes = streamRead(damaged, expected);
        QVERIFY(writeBytes(fixture.cacheFile(cache), damaged));
        const std::unique_ptr<StylePrivate> restored = cache.restore(fixture.stylePath);
        // Both readers must agree on every file, and the round number identifies any disagreement.
        QVERIFY2(bool(restored) == streamTakes, qPrintable(u"round %1"_s.arg(round)));
        if (!restored) {
            continue;
        }
        ++taken;
        QCOMPARE(restored->rules.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(recordBytes(*restored->rules.at(i)), recordBytes(*expected.at(i)));
        }
    }
    // Some damage leaves a readable file (a changed letter, number or flag).
    QVERIFY2(taken > 20, qPrintable(QString::number(taken)));
}

// Ways in which saveRefused makes a save fail.
enum class SaveProblem
{
    StyleHasErrors,
    FolderBlocked,
    FileBlocked,
    ValueWithoutStreamForm,
};

void tst_StyleCache::saveRefused_data()
{
    QTest::addColumn<SaveProblem>("problem");
    QTest::addColumn<QString>("warning");

    // A style with errors is refused without any warning.
    QTest::newRow("style with errors") << SaveProblem::StyleHasErrors << QString();
    // Messages name the paths of the fixture; <home> is the cache home, <file> the cache file.
    QTest::newRow("cache folder cannot be made")
        << SaveProblem::FolderBlocked << u"Could not create cache path <home>/quilt"_s;
    QTest::newRow("cache file is a folder")
        << SaveProblem::FileBlocked << u"Could not open cache file <file> for writing"_s;
    QTest::newRow("value without stream form")
        << SaveProblem::ValueWithoutStreamForm << u"Could not write cache file <file>"_s;
}

void tst_StyleCache::saveRefused()
{
    QFETCH(SaveProblem, problem);
    QFETCH(QString, warning);

    Fixture fixture;
    QString cacheHome = fixture.xdg.cacheHome();
    // Set before the StyleCache below is made.
    if (problem == SaveProblem::FolderBlocked) {
        // A file where the cache home should be a folder.
        cacheHome = fixture.xdg.path() + u"/blocker"_s;
        QVERIFY(writeBytes(cacheHome, "x"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    }
    const StyleCache cache;
    const QString file = fixture.cacheFile(cache);

    // A file written before must survive a save that fails.
    const QByteArray former = "former contents";
    std::unique_ptr<StylePrivate> style = fixture.style();
    switch (problem) {
    case SaveProblem::StyleHasErrors:
        style->hasErrors = true;
        break;
    case SaveProblem::FolderBlocked:
        break;
    case SaveProblem::FileBlocked:
        // A folder at the file's path, so the file cannot be opened for writing.
        QVERIFY(QDir().mkpath(file));
        break;
    case SaveProblem::ValueWithoutStreamForm:
        QVERIFY(writeBytes(file, former));
        // A rule whose attribute value cannot be streamed, so the write fails partway through.
        style->rules.append(rule(u"opaque"_s, { attributeEquals(u"key"_s, QVariant::fromValue(Opaque { 1 })) }));
        // Qt's own warning comes in addition to the cache's.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^QVariant::save: unable to save type '.*Opaque'"_s));
        break;
    }

    // The placeholders are filled in with this run's paths. A message that is ignored but never
    // arrives fails the test.
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(warning.replace(u"<home>"_s, cacheHome).replace(u"<file>"_s, file)));
    }
    QVERIFY(!cache.save(*style));
    switch (problem) {
    case SaveProblem::StyleHasErrors:
        QVERIFY(!QFileInfo::exists(file));
        break;
    case SaveProblem::FolderBlocked:
        // The path's folder would lie inside the blocker file, so no file can be at it.
        QVERIFY(!QFileInfo(file).isFile());
        break;
    case SaveProblem::FileBlocked:
        QVERIFY(QFileInfo(file).isDir());
        // No temporary file is left beside it.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 { QFileInfo(file).fileName() });
        break;
    case SaveProblem::ValueWithoutStreamForm: {
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), former);
        break;
    }
    }
}

void tst_StyleCache::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("FIFO") << u"fifo"_s << u"because the cache file is not a regular file"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s << u"because the cache file is not a regular file"_s;
    QTest::newRow("folder") << u"folder"_s << u"because the cache file is not a regular file"_s;
    QTest::newRow("larger than any cache") << u"large"_s << u"because the cache file is too large"_s;
}

// Whatever stands at the cache file's path, the style loads from its sources:
// nothing waits for a writer or reads without end.
void tst_StyleCache::unusableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    Fixture fixture;
    const StyleCache cache;
    const QString file = fixture.cacheFile(cache);
    // The quilt folder must exist before anything can stand at the file's path.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    if (kind == u"fifo") {
        // Opening a FIFO for reading would wait for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == u"zero") {
        // A link to an endless source that would never stop giving bytes.
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkpath(file));
    } else {
        // A valid file grown sparse past the limit: the size is what counts.
        const QByteArray valid = fixture.savedFile(cache);
        QVERIFY(!valid.isEmpty());
        QFile large(file);
        QVERIFY(large.open(QIODevice::ReadWrite));
        // 64 MiB plus one byte. The valid bytes stay at the head, with zeros after them.
        QVERIFY(large.resize(qint64(64) * 1024 * 1024 + 1));
    }
    // Each kind counts as a cache file being there; only the restore refuses it.
    QVERIFY(cache.hasCacheFile(fixture.stylePath));
    LogCapture log;
    QVERIFY(!cache.restore(fixture.stylePath));
    QCOMPARE(log.messages(), { ignoring(fixture.stylePath, reason) });
}

void tst_StyleCache::savedOverLink_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("link to a file outside") << u"file"_s;
    QTest::newRow("dangling link") << u"nothing"_s;
    QTest::newRow("link to a device") << u"device"_s;
    QTest::newRow("link to a folder") << u"folder"_s;
}

// A link at the cache file's path is replaced by a cache file of its own:
// what it points to is never opened, truncated, replaced or created.
void tst_StyleCache::savedOverLink()
{
    QFETCH(QString, target);

    Fixture fixture;
    const StyleCache cache;
    const QString file = fixture.cacheFile(cache);
    const QString folder = QFileInfo(file).path();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(fixture.xdg.path() + u"/outside"_s));
    const QString outside = fixture.xdg.path() + u"/outside/"_s + target;
    const QByteArray encoded = QFile::encodeName(outside);
    if (target == u"file") {
        QVERIFY(writeBytes(outside, "my notes"));
    } else if (target == u"device") {
        // A node of the null device of our own, so that a fault replaces
        // nothing outside the test; without the right to make one, a FIFO
        // stands for any special file.
        if (::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        }
    } else if (target == u"folder") {
        QVERIFY(QDir().mkpath(outside));
    }
    // lstat, not stat, so the target itself is examined even when it is a link.
    struct stat before = {};
    const bool existed = ::lstat(encoded.constData(), &before) == 0;
    QCOMPARE(existed, target != u"nothing");
    // The link takes the cache file's place before the save.
    QVERIFY(QFile::link(outside, file));

    QVERIFY(cache.save(*fixture.style()));
    // The link itself is gone, and a regular file stands in its place.
    QVERIFY(!QFileInfo(file).isSymLink());
    QVERIFY(QFileInfo(file).isFile());
    QVERIFY(cache.restore(fixture.stylePath));

    struct stat after = {};
    QCOMPARE(::lstat(encoded.constData(), &after) == 0, existed);
    if (existed) {
        // Same inode, type and device number, so the target was neither replaced nor created
        // again.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }
    if (target == u"file") {
        QFile notes(outside);
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), "my notes");
    }
    // Nothing but the cache file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             { QFileInfo(file).fileName() });
    // The outside folder holds only the target, or nothing for a dangling link, so no file was
    // created through the link.
    QCOMPARE(QDir(fixture.xdg.path() + u"/outside"_s)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .size(),
             existed ? 1 : 0);
}

// A value of any type that streams, in an attribute selector, no longer keeps
// its style out of the cache.
void tst_StyleCache::attributeValuesOfAnyType()
{
    Fixture fixture;
    const StyleCache cache;
    // A string list, a colour, a date and a nested map, each of which Qt can stream.
    const QList<QVariant> values { QVariant(QStringList { u"a"_s, u"b"_s }), QVariant(QColor(1, 2, 3)),
                                   QVariant(QDate(2020, 1, 31)),
                                   QVariant(QVariantMap { { u"k"_s, QVariantList { 1, u"x"_s } } }) };
    QList<std::shared_ptr<StyleRule>> rules;
    for (const QVariant& value : values) {
        // One rule per value, each with a condition on the attribute key.
        rules.append(rule(u"r"_s, { attributeEquals(u"key"_s, value) }));
    }
    QVERIFY(cache.save(*fixture.style(rules)));
    const std::unique_ptr<StylePrivate> restored = cache.restore(fixture.stylePath);
    QVERIFY(restored);
    QCOMPARE(restored->rules.size(), rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) {
        // A fresh element that holds the same value must match the restored selector, so the value
        // came back equal.
        auto holder = Element::create();
        holder->setAttribute(u"key"_s, values.at(i));
        QVERIFY2(restored->rules.at(i)->selectors().matches({ holder }), qPrintable(QString::number(i)));
    }
}

void tst_StyleCache::environment_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("variable");

    QTest::newRow("caching disabled") << u"disabled"_s << u"QUILT_DISABLE_STYLE_CACHE"_s;
    QTest::newRow("forced recreation") << u"forceRecreate"_s << u"QUILT_FORCE_RECREATE_STYLE_CACHE"_s;
    QTest::newRow("read once") << u"readOnce"_s << QString();
}

void tst_StyleCache::environment()
{
    QFETCH(QString, scenario);
    QFETCH(QString, variable);

    // The child starts from this process's environment, without either variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QUILT_DISABLE_STYLE_CACHE"_s);
    environment.remove(u"QUILT_FORCE_RECREATE_STYLE_CACHE"_s);
    if (!variable.isEmpty()) {
        // Set, even though empty, counts.
        environment.insert(variable, QString());
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this test binary; main runs its isolated tests, limited to the scenario's
    // function.
    child.start(QCoreApplication::applicationFilePath(), { u"--isolated"_s, scenario });
    // Waits two minutes at most.
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    // On failure, the child's merged output is shown.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

int main(int argc, char** argv)
{
    // QFont and QColor need a gui application, in both modes.
    QGuiApplication app(argc, argv);
    // environment() starts the process as --isolated <name>, and the name becomes the one test
    // function that qExec runs.
    if (argc == 3 && qstrcmp(argv[1], "--isolated") == 0) {
        tst_StyleCacheIsolated isolated;
        return QTest::qExec(&isolated, { QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[2]) });
    }
    tst_StyleCache test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stylecache.moc"
