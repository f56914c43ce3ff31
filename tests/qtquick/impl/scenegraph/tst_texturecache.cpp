/*
 * Checks that TextureCache gives one shared texture per image or image file and window, forgets a
 * key once no node holds its texture, and keeps textures apart across windows and for loads that
 * opt out of the atlas. Each test puts Probe items into a shown QQuickWindow and sets what they
 * load on the GUI thread. It then calls grabWindow, which renders a frame so that each
 * updatePaintNode runs and the Probe's fields record what was loaded. A HolderNode keeps its
 * texture's shared_ptr for as long as the node lives. Hiding a Probe deletes its node and so drops
 * that reference.
 */
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGNode>
#include <QSGTexture>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "quicktestfixture.h"
#include "scenegraph/texturecache_p.h"

using namespace Quilt::Quick;

namespace
{
// Holds a texture for as long as the item shows it.
class HolderNode : public QSGNode
{
public:
    // This is the node's reference to the texture. Deleting the node drops it, and the tests watch
    // the cache forget the key once no node keeps one.
    std::shared_ptr<QSGTexture> texture;
};

// Loads a texture from its updatePaintNode, the way the nodes do, and
// remembers what it got.
class Probe : public QQuickItem
{
public:
    explicit Probe(QQuickItem* parent)
        : QQuickItem(parent)
    {
        // Without ItemHasContents the scene graph never calls updatePaintNode, so the probe would
        // load nothing.
        setFlag(ItemHasContents);
        setSize(QSizeF(10, 10));
    }

    // Set on the GUI thread between frames.
    QImage image;
    std::filesystem::path path;
    // Keeps the texture eligible for the atlas. atlasOptOut clears these options to ask for a
    // texture of the probe's own.
    QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
    // Setting this to false makes the next updatePaintNode delete the node and report no texture.
    bool show = true;

    // Written on the render thread during the synchronisation.
    QSGTexture* texture = nullptr;
    bool atlas = false;
    // windowsDrawingAtOnce compares this between the two windows' probes and with the test's own
    // thread.
    QThread* thread = nullptr;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        thread = QThread::currentThread();
        if (!show) {
            // Deleting the node releases its shared_ptr. Returning nullptr leaves the item with no
            // node until it is shown again.
            delete old;
            texture = nullptr;
            return nullptr;
        }
        // A reused node keeps its old texture until the assignment below, which runs after the new
        // load. So a key the probe still uses is never released between two frames.
        auto node = old ? static_cast<HolderNode*>(old) : new HolderNode;
        // An empty path selects the image overload. Otherwise the file is loaded at 16 × 16. The
        // tests expect a null pointer for a null image and for a missing file.
        node->texture = path.empty() ? TextureCache::loadTexture(window(), image, options)
                                     : TextureCache::loadTexture(window(), path, QSizeF(16, 16), options);
        // Only the raw pointer is kept, for identity comparisons in the tests. The node still owns
        // the reference.
        texture = node->texture.get();
        atlas = texture && texture->isAtlasTexture();
        return node;
    }
};

QImage testImage(const QColor& color)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

std::unique_ptr<QQuickWindow> showWindow()
{
    auto window = std::make_unique<QQuickWindow>();
    window->resize(100, 100);
    window->show();
    // An empty pointer here makes the caller's QVERIFY(window) fail instead of drawing into an
    // unexposed window.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return {};
    }
    return window;
}
} // namespace

class tst_TextureCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onePerImageAndWindow();
    void onePerWindow();
    void atlasOptOut();
    void imageFiles();
    void windowsDrawingAtOnce();
};

void tst_TextureCache::onePerImageAndWindow()
{
    auto window = showWindow();
    QVERIFY(window);
    const QImage image = testImage(Qt::red);
    auto a = new Probe(window->contentItem());
    auto b = new Probe(window->contentItem());
    a->image = image;
    b->image = image;
    window->grabWindow();

    QVERIFY(a->texture);
    // The same image in the same window gives the same texture object, not just equal contents.
    QCOMPARE(b->texture, a->texture);
    QVERIFY(TextureCache::contains(image, window.get()));

    // Another image is another texture.
    b->image = testImage(Qt::blue);
    b->update();
    window->grabWindow();
    QVERIFY(b->texture != a->texture);
    QVERIFY(TextureCache::contains(b->image, window.get()));

    // Released by every holder, the key goes; the next load makes a new one.
    a->show = false;
    a->update();
    window->grabWindow();
    // After a is hidden, no node holds the red image, so its key must be gone while b's blue key
    // stays.
    QVERIFY(!TextureCache::contains(image, window.get()));
    QVERIFY(TextureCache::contains(b->image, window.get()));
    a->show = true;
    a->update();
    window->grabWindow();
    QVERIFY(a->texture);
    QVERIFY(TextureCache::contains(image, window.get()));

    // A null image gives none.
    a->image = QImage();
    a->update();
    window->grabWindow();
    QVERIFY(!a->texture);
    // A null image loads nothing. Because a was the only holder of the red image, that key goes
    // too.
    QVERIFY(!TextureCache::contains(image, window.get()));
}

void tst_TextureCache::onePerWindow()
{
    auto first = showWindow();
    auto second = showWindow();
    QVERIFY(first && second);
    const QImage image = testImage(Qt::green);
    auto a = new Probe(first->contentItem());
    auto b = new Probe(second->contentItem());
    a->image = image;
    b->image = image;
    first->grabWindow();
    second->grabWindow();
    QVERIFY(a->texture && b->texture);
    QVERIFY(a->texture != b->texture);
    QVERIFY(TextureCache::contains(image, first.get()));
    QVERIFY(TextureCache::contains(image, second.get()));

    second.reset();
    // second.get() is now null, so this asks about no window at all. The first window's entry is
    // untouched.
    QVERIFY(!TextureCache::contains(image, second.get()));
    QVERIFY(TextureCache::contains(image, first.get()));
}

void tst_TextureCache::atlasOptOut()
{
    auto window = showWindow();
    QVERIFY(window);
    const QImage image = testImage(Qt::yellow);
    auto shared = new Probe(window->contentItem());
    shared->image = image;
    window->grabWindow();
    QVERIFY(shared->texture);
    // When the shared probe gets no atlas texture, an opted-out texture could not be told apart
    // from a shared one.
    if (!shared->atlas) {
        QSKIP("This scene graph puts no images into an atlas");
    }

    auto own = new Probe(window->contentItem());
    own->image = image;
    own->options = {};
    window->grabWindow();
    QVERIFY(own->texture);
    QVERIFY(own->texture != shared->texture);
    QVERIFY(!own->atlas);
    QVERIFY(TextureCache::contains(image, window.get()));

    // The own texture is nobody else's: releasing the shared one forgets the key.
    shared->show = false;
    shared->update();
    window->grabWindow();
    // The key goes although own still holds a texture, so the opted-out load is not counted as a
    // holder of the key.
    QVERIFY(!TextureCache::contains(image, window.get()));
    QVERIFY(own->texture);
}

void tst_TextureCache::imageFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("face.png"));
    QVERIFY(testImage(Qt::cyan).save(file));

    auto window = showWindow();
    QVERIFY(window);
    auto a = new Probe(window->contentItem());
    auto b = new Probe(window->contentItem());
    auto missing = new Probe(window->contentItem());
    a->path = file.toStdString();
    b->path = file.toStdString();
    missing->path = dir.filePath(QStringLiteral("missing.png")).toStdString();
    window->grabWindow();
    QVERIFY(a->texture);
    QCOMPARE(b->texture, a->texture);
    QVERIFY(!missing->texture);
}

void tst_TextureCache::windowsDrawingAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("shared.png"));
    QVERIFY(testImage(Qt::magenta).save(file));
    const QImage image = testImage(Qt::darkCyan);

    std::unique_ptr<QQuickWindow> windows[2] = { showWindow(), showWindow() };
    QVERIFY(windows[0] && windows[1]);
    QList<Probe*> probes;
    for (auto& window : windows) {
        for (int i = 0; i < 24; ++i) {
            auto probe = new Probe(window->contentItem());
            // Odd probes load the file and even probes load the image. So in each window's block
            // of 24, index 0 holds the image and index 1 holds the file, which the check in the
            // final loop relies on.
            if (i % 2) {
                probe->path = file.toStdString();
            } else {
                probe->image = image;
            }
            probes.append(probe);
        }
    }

    // Both render threads load, share and release the same images at once.
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < probes.size(); ++i) {
            // (i + frame) % 3 hides a different third of the probes on each pass. Textures are
            // therefore loaded and released again and again while both render threads run.
            // qWait(5) lets frames happen without waiting for any one of them.
            probes[i]->show = (i + frame) % 3 != 0;
            probes[i]->update();
        }
        QTest::qWait(5);
    }
    for (auto probe : std::as_const(probes)) {
        probe->show = true;
        probe->update();
    }
    windows[0]->grabWindow();
    windows[1]->grabWindow();

    // The first probe belongs to window 0 and the last to window 1.
    QThread* threads[2] = { probes.first()->thread, probes.last()->thread };
    QVERIFY(threads[0] && threads[1]);
    QVERIFY2(threads[0] != threads[1] && threads[0] != QThread::currentThread(),
             "each window should render on its own thread");
    for (int w = 0; w < 2; ++w) {
        const QList<Probe*> own = probes.mid(w * 24, 24);
        for (auto probe : own) {
            QVERIFY(probe->texture);
            QCOMPARE(probe->texture, own[probe->path.empty() ? 0 : 1]->texture);
        }
    }
    // probes[0] and probes[24] both load the image, but in different windows.
    QVERIFY(probes[0]->texture != probes[24]->texture);
}

QUILT_QUICK_TEST_MAIN(tst_TextureCache, "")
#include "tst_texturecache.moc"
