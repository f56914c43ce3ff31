/*
 * Exercises LruCache, a fixed-size map whose third template argument is its capacity, by checking
 * which key is gone after a put that would go past that capacity. Most tests fill a small cache,
 * touch some keys through get, find, put or contains, then add one more key and see which entry
 * was dropped: get, find and a repeated put make a key the most recent, while contains leaves the
 * order alone. Values held as shared_ptr, watched through a weak_ptr, show that evicted and
 * cleared entries release what they hold.
 */
#include <QTest>

#include <memory>
#include <string>

#include "lrucache.h"

using namespace Quilt;

class tst_LruCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupCountsAsUse_data();
    void lookupCountsAsUse();
    void replaceKeepsEverything();
    void fullCacheDropsLeastRecentlyUsed();
    void churnReleasesValues();
    void containsLeavesOrderAlone();
    void clearDropsEverything();
};

void tst_LruCache::lookupCountsAsUse_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("get") << false;
    QTest::newRow("find") << true;
}

// With capacity 2, "a" and "b" fill the cache; the lookup of "a" makes "b" the oldest, so putting
// "c" evicts "b" and not "a". Both get, which returns an optional, and find, which returns a
// pointer that is null when the key is absent, must count as a use.
void tst_LruCache::lookupCountsAsUse()
{
    QFETCH(bool, inPlace);
    LruCache<std::string, int, 2> cache;
    const auto lookup = [&](const std::string& key) {
        if (inPlace) {
            const int* value = cache.find(key);
            return value ? std::optional<int>(*value) : std::nullopt;
        }
        return cache.get(key);
    };
    // A miss on the empty cache returns nothing and stores nothing, so the two puts that follow
    // still fit.
    QVERIFY(!lookup("a"));
    cache.put("a", 1);
    cache.put("b", 2);
    QCOMPARE(lookup("a"), std::optional<int>(1));
    cache.put("c", 3);

    QCOMPARE(cache.size(), 2u);
    QVERIFY(!cache.get("b"));
    QCOMPARE(cache.get("a"), std::optional<int>(1));
    QCOMPARE(cache.get("c"), std::optional<int>(3));
}

void tst_LruCache::replaceKeepsEverything()
{
    LruCache<std::string, int, 2> cache;
    cache.put("a", 1);
    cache.put("b", 2);
    // A put on a key already present replaces its value and adds no second entry, as the size of 2
    // shows.
    cache.put("a", 10);
    QCOMPARE(cache.size(), 2u);

    // Storing "a" again made it the most recent, so "b" goes.
    cache.put("c", 3);
    QVERIFY(!cache.get("b"));
    QCOMPARE(cache.get("a"), std::optional<int>(10));
    QCOMPARE(cache.get("c"), std::optional<int>(3));
}

void tst_LruCache::fullCacheDropsLeastRecentlyUsed()
{
    LruCache<size_t, size_t, 500> cache;
    for (size_t key = 0; key < 500; ++key) {
        cache.put(key, key * 3);
    }
    QCOMPARE(cache.size(), 500u);
    // Refreshing key 0 leaves 1 as the oldest, so the put of 500 below must evict 1, not 0.
    QVERIFY(cache.get(0)); // 1 is now the least recently used

    cache.put(500, 1500);
    QCOMPARE(cache.size(), 500u);
    QVERIFY(!cache.get(1));
    for (size_t key : { size_t(0), size_t(2), size_t(499), size_t(500) }) {
        QCOMPARE(cache.get(key), std::optional<size_t>(key * 3));
    }

    // Keep churning past the capacity: only the 500 keys stored last remain.
    for (size_t key = 501; key < 2000; ++key) {
        cache.put(key, key * 3);
    }
    // 1499 more puts (501 to 1999) into 500 slots push out all 500 earlier keys and 999 of the new
    // ones, leaving exactly 1500 to 1999; 1499 was the last one evicted.
    QVERIFY(!cache.get(1499));
    for (size_t key = 1500; key < 2000; ++key) {
        QCOMPARE(cache.get(key), std::optional<size_t>(key * 3));
    }
    QCOMPARE(cache.size(), 500u);
}

void tst_LruCache::churnReleasesValues()
{
    // The value is moved into the cache, which becomes its only owner, so the weak_ptr expires
    // exactly when the cache lets go of it.
    auto value = std::make_shared<int>(7);
    std::weak_ptr<int> watch = value;
    {
        LruCache<int, std::shared_ptr<int>, 2> cache;
        cache.put(1, std::move(value));
        cache.put(2, nullptr);
        QVERIFY(!watch.expired());
        // A third key in a cache of 2 evicts key 1, so the int is freed right away, not when the
        // cache is destroyed.
        cache.put(3, nullptr);
        QVERIFY(watch.expired());
    }
}

void tst_LruCache::containsLeavesOrderAlone()
{
    LruCache<int, int, 3> cache;
    QVERIFY(!cache.contains(1));
    cache.put(1, 10);
    cache.put(2, 20);
    cache.put(3, 30);

    // Asking after 1 does not save it: it is still the least recently used.
    QVERIFY(cache.contains(1));
    QVERIFY(cache.contains(3));
    QVERIFY(!cache.contains(4));
    cache.put(4, 40);
    QVERIFY(!cache.contains(1));
    QVERIFY(cache.contains(2));
    QVERIFY(cache.contains(4));
    QCOMPARE(cache.size(), 3u);
}

void tst_LruCache::clearDropsEverything()
{
    auto value = std::make_shared<int>(7);
    std::weak_ptr<int> watch = value;
    LruCache<int, std::shared_ptr<int>, 2> cache;
    cache.put(1, std::move(value));
    cache.put(2, nullptr);

    // Clearing must release the values it held, not just forget their keys.
    cache.clear();
    QVERIFY(watch.expired());
    QCOMPARE(cache.size(), 0u);
    QVERIFY(!cache.contains(1));
    QVERIFY(!cache.get(2));

    // Usable again after clearing, with its full capacity and order of use.
    cache.put(3, nullptr);
    cache.put(4, nullptr);
    // This get makes 4 the oldest, so putting 5 evicts 4 and keeps 3: order is tracked again from
    // scratch after clear.
    cache.get(3);
    cache.put(5, nullptr);
    QVERIFY(cache.contains(3));
    QVERIFY(!cache.contains(4));
    QVERIFY(cache.contains(5));
}

QTEST_GUILESS_MAIN(tst_LruCache)
#include "tst_lrucache.moc"
