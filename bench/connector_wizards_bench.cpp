// The connector wizards, in two figures:
//   1. a 1 MB key file loaded into the App Store Connect form (read, decoded, checked) to the
//      first painted frame that shows its name in the loaded-key box;
//   2. a keystroke in the form's issuer field to the frame that shows it (every change of a
//      field runs the form gate again and redraws the page's bindings).
// Against a bare reference in the same run, alternating: the same file read whole into a plain
// text's label, and a keystroke in a plain text field. Every wait is bounded: a frame that never
// shows the change ends the round as a lost measurement. Prints the figures and the ratios last;
// never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "scene_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using bench::elapsedMs;
using bench::findItem;
using bench::median;

const std::string kWizardScene = bench::pageScene("App.Views.Settings", "AppStoreConnectSetupPage", "", 1280, 860);

const char* kBareScene = R"(
import QtQuick
import QtQuick.Controls.Basic
Window {
    width: 1280; height: 860; visible: true
    property string label
    Text { objectName: "bareLabel"; x: 24; y: 24; text: label; textFormat: Text.PlainText }
    TextField { objectName: "bareField"; x: 24; y: 80; width: 400 }
})";

// A PKCS #8 armoured body of about `bytes` bytes.
QByteArray bigKey(qint64 bytes)
{
    QByteArray out = "-----BEGIN PRIVATE KEY-----\n";
    const QByteArray line = QByteArray(64, 'A') + '\n';
    while (out.size() < bytes - 64)
        out += line;
    out += "-----END PRIVATE KEY-----\n";
    return out;
}

// A key typed into the field that has the focus (as the window hands it on).
void typeKey(QQuickItem* field, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
}

// Figure 1: the file handed to the wizard as the picker would, to the frame naming it.
double loadToFrame(QQuickWindow* window, QObject* vm, const QString& path)
{
    QQuickItem* label = nullptr;
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(vm, "keyFilePicked", Q_ARG(QUrl, QUrl::fromLocalFile(path)));
    const QString name = QFileInfo(path).fileName();
    if (!bench::frameUntil(
            window,
            [&] {
                label = label ? label : findItem(window->contentItem(), QStringLiteral("loadedKeyLabel"));
                return label && label->isVisible() && label->property("text").toString() == name;
            },
            20))
        return -1;
    return elapsedMs(t);
}

double bareLoad(QQuickWindow* bare, const QString& path)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromUtf8(f.readAll()).trimmed();
    bare->setProperty("label", QFileInfo(path).fileName() + QString::number(text.size() % 7));
    waitFrame(bare);
    return elapsedMs(t);
}

// Figure 2: one character typed into the focused field, to its frame.
double keystroke(QQuickWindow* window, QQuickItem* field, int round)
{
    const int before = field->property("text").toString().size();
    QElapsedTimer t;
    t.start();
    typeKey(field, QChar(u'a' + round % 26));
    if (!bench::frameUntil(
            window, [&] { return field->property("text").toString().size() == before + 1; }, 10))
        return -1;
    return elapsedMs(t);
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::SceneBench setup(argc, argv, 10);
    const int runs = setup.runs;

    QTemporaryDir dir;
    // Two names, so that each load changes what the box shows.
    const QString files[2] = {dir.filePath(QStringLiteral("AuthKey_BENCHKEY1.p8")),
                              dir.filePath(QStringLiteral("AuthKey_BENCHKEY2.p8"))};
    const QByteArray key = bigKey(1024 * 1024);
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(key) != key.size()) {
            std::fprintf(stderr, "could not write the key file\n");
            return 1;
        }
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kWizardScene);
    QObject* page = window->property("page").value<QObject*>();
    QObject* vm = page ? page->property("viewModel").value<QObject*>() : nullptr;
    if (!vm) {
        std::fprintf(stderr, "the wizard has no view model\n");
        return 1;
    }
    QMetaObject::invokeMethod(vm, "go", Q_ARG(int, 2));
    if (!bench::frameUntilVisible(window.get(), QStringLiteral("issuerIdField"), 60)) {
        std::fprintf(stderr, "the credentials step never showed\n");
        return 1;
    }
    auto* field = findItem(window->contentItem(), QStringLiteral("issuerIdField"));
    auto bare = createWindow(engine, kBareScene);
    auto* bareField = findItem(bare->contentItem(), QStringLiteral("bareField"));
    waitFrame(bare.get());

    std::vector<double> load_ms, bareLoad_ms, key_ms, bareKey_ms;
    bench::Samples keep;
    for (int r = 0; r < runs; ++r) {
        const bool bareFirst = r % 2 == 1;
        const QString& path = files[r % 2];
        auto measureBare = [&] {
            keep(bareLoad_ms, bareLoad(bare.get(), path));
            bareField->forceActiveFocus();
            keep(bareKey_ms, keystroke(bare.get(), bareField, r));
        };
        if (bareFirst)
            measureBare();
        keep(load_ms, loadToFrame(window.get(), vm, path));
        field->forceActiveFocus();
        keep(key_ms, keystroke(window.get(), field, r));
        if (!bareFirst)
            measureBare();
    }
    const double loadMedian = median(load_ms), bareLoadMedian = median(bareLoad_ms);
    const double keyMedian = median(key_ms), bareKeyMedian = median(bareKey_ms);
    std::printf("connector_wizards_bench: %d rounds (medians), %d measurements lost to a bounded wait\n", runs, keep.lost);
    std::printf("  a 1 MB key file to the repainted form: %.1f ms; bare read into a label %.1f ms\n", loadMedian, bareLoadMedian);
    std::printf("  a keystroke in the issuer field to its frame: %.1f ms; bare text field %.1f ms\n", keyMedian, bareKeyMedian);
    std::printf("connector_wizards_bench ratio to the bare reference: key file %.2fx, keystroke %.2fx\n",
                bench::ratio(loadMedian, bareLoadMedian), bench::ratio(keyMedian, bareKeyMedian));
    return 0;
}
