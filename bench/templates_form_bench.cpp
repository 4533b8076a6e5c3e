// The template form with a body of 1,000 characters holding 20 blanks (so 20 example fields): one
// keystroke in the body, and one cursor move, each to the next frame of the repainted form. The
// body's listener runs on both (a keystroke changes the text and may change the blanks; a cursor
// move changes neither). Against a bare reference in the same run, alternating: a TextEdit with
// the same text and 20 plain fields under it. Prints figures and the ratio last; never fails.
#include "bench_figures.h"
#include "bench_scene.h"
#include "bench_views.h"
#include "pages/messaging_templates/whatsapp_template_form_view_model.h"
#include "scene_window.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest/QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::findItem;
using bench::median;

const std::string kFormScene = bench::pageScene("App.Views.MessagingTemplates", "WhatsAppTemplateFormPage");

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property alias editor: edit
    Column {
        width: parent.width
        TextEdit { id: edit; objectName: "editor"; width: parent.width; wrapMode: TextEdit.Wrap; font.pixelSize: 15 }
        Repeater {
            model: 20
            delegate: Rectangle {
                required property int index
                width: 600; height: 40; border.width: 1; border.color: "#ccc"
                TextInput { anchors.fill: parent; anchors.margins: 8; text: "Blank " + (index + 1) }
            }
        }
    }
})";

// 1,000 characters, blanks 1 to 20 spread through them.
QString body()
{
    QString text;
    for (int i = 1; i <= 20; ++i)
        text += QStringLiteral("Dear guest, line %1 of your order {{%2}} ").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    while (text.size() < 1000)
        text += QLatin1Char('.');
    return text.left(1000);
}

// From a key press on the focused editor to the next frame.
double timeKey(QQuickWindow* window, Qt::Key key, char text)
{
    QElapsedTimer t;
    t.start();
    if (text)
        QTest::keyClick(window, text);
    else
        QTest::keyClick(window, key);
    waitFrame(window);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    TestEnv env;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto formWindow = createWindow(engine, kFormScene);
    auto* page = formWindow->property("page").value<QQuickItem*>();
    auto* form = page->property("viewModel").value<WhatsAppTemplateFormViewModel*>();
    form->setBody(body());
    waitFrame(formWindow.get());
    auto* bodyField = findItem(page, QStringLiteral("bodyField"));
    auto* formEditor = findItem(bodyField, QStringLiteral("editor"));
    auto bare = createWindow(engine, kBareScene);
    auto* bareEditor = findItem(bare->contentItem(), QStringLiteral("editor"));
    bareEditor->setProperty("text", body());
    waitFrame(bare.get());
    if (!formEditor || form->blanks().size() != 20) {
        std::fprintf(stderr, "the form did not take the body\n");
        return 1;
    }

    std::vector<double> formKey, formMove, bareKey, bareMove;
    for (int i = 0; i < rounds; ++i) {
        formWindow->requestActivate();
        formEditor->forceActiveFocus();
        formEditor->setProperty("cursorPosition", 500);
        waitFrame(formWindow.get());
        formKey.push_back(timeKey(formWindow.get(), Qt::Key_unknown, 'x'));
        if (form->body().size() != 1001) {
            std::fprintf(stderr, "the keystroke did not reach the body\n");
            return 1;
        }
        formMove.push_back(timeKey(formWindow.get(), Qt::Key_Left, 0));
        QTest::keyClick(formWindow.get(), Qt::Key_Delete);  // the typed letter goes again
        waitFrame(formWindow.get());

        bare->requestActivate();
        bareEditor->forceActiveFocus();
        bareEditor->setProperty("cursorPosition", 500);
        waitFrame(bare.get());
        bareKey.push_back(timeKey(bare.get(), Qt::Key_unknown, 'x'));
        bareMove.push_back(timeKey(bare.get(), Qt::Key_Left, 0));
        QTest::keyClick(bare.get(), Qt::Key_Delete);
        waitFrame(bare.get());
    }
    std::printf("templates_form_bench (%d rounds, body of %d characters with %d blanks)\n", rounds, int(form->body().size()),
                int(form->blanks().size()));
    std::printf("  keystroke to frame: form %.2f ms, bare %.2f ms (medians)\n", median(formKey), median(bareKey));
    std::printf("  cursor move to frame: form %.2f ms, bare %.2f ms (medians)\n", median(formMove), median(bareMove));
    std::printf("templates_form_bench ratio keystroke %.2fx, cursor move %.2fx\n",
                median(formKey) / std::max(0.001, median(bareKey)), median(formMove) / std::max(0.001, median(bareMove)));
    return 0;
}
