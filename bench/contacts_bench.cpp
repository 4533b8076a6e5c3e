// The contacts page over an address book of 10,000 contacts in the local service: a search
// keystroke to the repainted People table. The page waits 300 ms after the last keystroke, then
// both tabs ask the service again; the figure runs from that moment (the search firing) to the
// first frame whose table shows the answer's first row, and is also reported from the keystroke.
// Against a bare reference in the same run, alternating: a ListView of 25 plain rows refilled
// from the same 10,000 names filtered in memory. Prints figures and the ratio last; never fails on
// them.
#include "bench_figures.h"
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "pages/contacts/contacts_page/contacts_page_view_model.h"
#include "pages/contacts/contacts_page/contacts_tab_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
using bench::median;
using bench::spinUntil;

const std::string kPageScene = bench::pageScene("App.Views.Contacts", "ContactsPage");

const std::string kBareScene = bench::bareListScene(52, "name", 8, "email", 30);

QString nameOf(int i) { return bench::personName(i); }

struct Keystroke {
    double whole = 0;     // from the keystroke
    double fired = 0;     // from the search firing, once the page's wait after the last keystroke ran out
    double answered = 0;  // from the People answer's arrival: the client's own share
};

// One keystroke that leaves `text` in the search box, to the first frame with the new People rows.
Keystroke keystroke(QQuickWindow* window, QObject* book, const QString& text)
{
    auto* people = book->property("people").value<ContactsTabViewModel*>();
    // Done once the tab has loaded again (its load went out after the wait) and shown the rows.
    bool reloaded = false;
    const auto counted = QObject::connect(people, &AsyncViewModel::loadingChanged, [&reloaded, people] {
        if (!people->loading())
            reloaded = true;
    });
    QElapsedTimer t;
    qint64 firedAt = -1;
    // The page tells the applied search (its `changed`) as the wait runs out, before both tabs ask.
    const auto fired = QObject::connect(qobject_cast<ContactsPageViewModel*>(book), &ContactsPageViewModel::changed, [&] {
        if (firedAt < 0)
            firedAt = t.nsecsElapsed();
    });
    qint64 answeredAt = -1;
    // The manager tells a reply's end before the client reads it: the moment the People page is in.
    const auto answer = bench::markAnswers(window, t, QLatin1String("/contacts/combined"), answeredAt);
    t.start();
    QMetaObject::invokeMethod(book, "searchEdited", Q_ARG(QString, text));
    spinUntil([&] { return reloaded; });
    QObject::disconnect(counted);
    QObject::disconnect(fired);
    QObject::disconnect(answer);
    // The frame that shows the result: the table's first row is the answer's first.
    const QVariantList rows = people->rows();
    const QString first = rows.isEmpty() ? QString() : QStringLiteral("row_") + rows.first().toMap().value("id").toString();
    bench::frameUntilVisible(window, first, 10);
    const qint64 end = t.nsecsElapsed();
    return {double(end) / 1e6, firedAt < 0 ? -1.0 : double(end - firedAt) / 1e6,
            answeredAt < 0 ? -1.0 : double(end - answeredAt) / 1e6};
}

double bareKeystroke(QQuickWindow* window, const QStringList& names, const QString& text)
{
    return bench::timeBareRows(window, [&] {
        QVariantList rows;
        const QString needle = text.trimmed();
        for (int i = 0; i < names.size() && rows.size() < 25; ++i)
            if (names[i].contains(needle, Qt::CaseInsensitive))
                rows << QVariantMap{{"name", names[i]}, {"email", QStringLiteral("person%1@example.org").arg(i)}};
        return rows;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 10000);
    if (!setup.started())
        return 1;
    QStringList names;
    for (int i = 0; i < setup.count; ++i) {
        names << nameOf(i);
        const std::string id = "bench-contact-" + std::to_string(i);
        setup.service.insertRecord(QStringLiteral("contacts"),
                                   {{"id", id},
                                    {"ownerId", "usr-mendara-owner"},
                                    {"createdBy", "usr-mendara-owner"},
                                    {"type", i % 3 == 0 ? "PRIVATE" : "PUBLIC"},
                                    {"name", names.last().toStdString()},
                                    {"description", "Bench contact " + std::to_string(i)},
                                    {"email", "person" + std::to_string(i) + "@example.org"},
                                    {"phone", "+1 555 " + std::to_string(1000 + i % 9000)},
                                    {"recordStatus", "active"},
                                    {"tags", ordered_json::array({"bench"})}},
                                   QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
    }
    const QString token = setup.signIn(QStringLiteral("usr-mendara-owner"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    QObject* book = page->property("viewModel").value<QObject*>();
    QObject* people = book->property("people").value<QObject*>();
    spinUntil([&] { return !people->property("rows").toList().isEmpty() && !people->property("loading").toBool(); });
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> whole_ms, fired_ms, answered_ms, bare_ms, service_ms;
    for (int r = 0; r < setup.runs; ++r) {
        // A different search each time, so that no answer repeats the one before.
        // A first name and the start of a last name, as a person types them: each matches a few rows.
        const QString text = bench::typedName(r);
        // Alternating which goes first.
        if (r % 2 == 1)
            bare_ms.push_back(bareKeystroke(bare.get(), names, text));
        const Keystroke k = keystroke(window.get(), book, text);
        whole_ms.push_back(k.whole);
        if (k.fired >= 0)
            fired_ms.push_back(k.fired);
        if (k.answered >= 0)
            answered_ms.push_back(k.answered);
        if (r % 2 == 0)
            bare_ms.push_back(bareKeystroke(bare.get(), names, text));
        // The service's own share: the People read alone, straight to the local service.
        QElapsedTimer s;
        s.start();
        setup.service.request(MicroserviceHost::api, "GET",
                              QStringLiteral("/contacts/combined?page=1&limit=25&search=") +
                                  QString::fromUtf8(QUrl::toPercentEncoding(text)),
                              nullptr, {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
        service_ms.push_back(double(s.nsecsElapsed()) / 1e6);
    }
    const double firedMedian = median(fired_ms);
    const double bareMedian = median(bare_ms);
    std::printf(
        "contacts_bench: %d contacts, a search keystroke to the repainted People table: %.1f ms from the search firing "
        "(longest %.1f ms), of which %.1f ms from the People answer's arrival; %.1f ms from the keystroke with the 300 ms "
        "wait (the service alone answers the People read in %.1f ms); bare filtered list %.1f ms (medians of %d)\n",
        setup.count, firedMedian, fired_ms.empty() ? 0.0 : *std::max_element(fired_ms.begin(), fired_ms.end()),
        median(answered_ms), median(whole_ms), median(service_ms), bareMedian, setup.runs);
    std::printf("contacts_bench ratio from the search firing to the bare list: %.2fx\n", bench::ratio(firedMedian, bareMedian));
    return 0;
}
