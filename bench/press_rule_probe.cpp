// What one object inside every theme button costs to make: 300 buttons made and destroyed, each
// variant in turn, by rounds, against a bare Templates button. The press rule as every theme button
// makes it (`PressTakesKeys`, a C++ object) and the same written inline in QML (an item with a
// Connections and a script handler), an empty QtObject, and the theme's text button itself; a
// rectangle with and without a FocusArrival (the record every focus ring makes). Prints the
// medians per button; never fails.
#include "bench_figures.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)

namespace {

const char* kHead = "import QtQuick\nimport QtQuick.Templates as T\nimport App.Core\nimport App.Theme\n";

struct Variant {
    const char* name;
    QByteArray body;
    int reference;  // the variant it is read against
};

// The rule's body in QML, as PressTakesKeys does it: the button it watches and what a press does.
const char* kRuleBody = R"(width: 0; height: 0
        function _typingIn(item) { return (item instanceof TextInput || item instanceof TextEdit) && !item.readOnly }
        Connections { target: keys.button
            function onPressedChanged() {
                const x = keys.button
                if (!x.pressed || x.activeFocus || !x.enabled || !x.visible) return
                if (keys._typingIn(keys.Window.activeFocusItem)) return
                x.forceActiveFocus(Qt.MouseFocusReason)
            } } })";
const char* kButton = "T.AbstractButton { id: b; focusPolicy: Qt.TabFocus\n";

const std::vector<Variant> kVariants = {
    {"bare button", QByteArray(kButton) + "}", 0},
    {"the same rule written inline",
     QByteArray(kButton) + "Item { id: keys; property T.AbstractButton button: b; " + kRuleBody + " }", 0},
    {"the rule, PressTakesKeys", QByteArray(kButton) + "PressTakesKeys { button: b } }", 0},
    {"an empty QtObject", QByteArray(kButton) + "QtObject { } }", 0},
    {"theme text button", "TextActionButton { text: \"More info\" }", 0},
    {"bare rectangle", "Rectangle { }", 5},
    {"rectangle with a FocusArrival", "Rectangle { id: r; FocusArrival { item: null } }", 5},
};

double makeAll(QQmlComponent& component, QQuickItem* parent, int count)
{
    std::vector<std::unique_ptr<QObject>> made;
    made.reserve(count);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        auto* object = component.create();
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(parent);
        made.emplace_back(object);
    }
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int count = 300;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickItem root;
    std::vector<std::unique_ptr<QQmlComponent>> components;
    for (const auto& variant : kVariants) {
        auto component = std::make_unique<QQmlComponent>(&engine);
        component->setData(QByteArray(kHead) + variant.body, QUrl(QStringLiteral("probe.qml")));
        if (!component->isReady()) {
            std::fprintf(stderr, "%s: %s\n", variant.name, qPrintable(component->errorString()));
            return 1;
        }
        makeAll(*component, &root, count);  // once unmeasured
        components.push_back(std::move(component));
    }
    std::map<int, std::vector<double>> times;
    for (int r = 0; r < rounds; ++r)
        for (int v = 0; v < int(kVariants.size()); ++v) {
            const int at = r % 2 ? int(kVariants.size()) - 1 - v : v;
            times[at].push_back(makeAll(*components[at], &root, count));
        }
    const auto each = [&](int v) { return bench::median(times[v]) / count * 1000; };
    for (int v = 0; v < int(kVariants.size()); ++v)
        std::printf("press_rule_probe: %-38s %7.2f us each (%+.2f us against the %s)\n", kVariants[v].name, each(v),
                    each(v) - each(kVariants[v].reference), kVariants[kVariants[v].reference].name);
    return 0;
}
