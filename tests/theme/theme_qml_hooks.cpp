// What the theme suite adds to the shared set-up: the QML types the theme module declares, paged
// lists of numbered rows whose single rows the cases change as a view model would, a probe of the
// fonts' glyphs, and text put in as an input method does.
#include "held_answer.h"
#include "held_retries.h"
#include "quick_test_setup.h"
#include "services/dio_client.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>

namespace {
// The QML types the theme module declares, read from its qmldir, so a type added later is
// created by the test without anyone listing it.
QStringList themeModuleTypes()
{
    QFile qmldir(QStringLiteral(":/App/Theme/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression typeLine(QStringLiteral("^([A-Z]\\w*) [0-9.]+ \\S+\\.qml$"));
    QStringList names;
    for (const QString& line : QString::fromUtf8(qmldir.readAll()).split(u'\n')) {
        const auto m = typeLine.match(line.trimmed());
        if (m.hasMatch() && !names.contains(m.captured(1)))
            names << m.captured(1);
    }
    return names;
}

// A list of `total` rows ("row-0" named "Row 0", ...) served `pageSize` a page, and the changes a
// view model makes to single rows.
class RowsFixture : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE PaginatedListController* list(int total, int pageSize)
    {
        auto* list = new PaginatedListController(this);
        list->setPageSize(pageSize);
        list->setFetcher([total](int page, int limit) -> QCoro::Task<ListPage> {
            ListPage out;
            out.page = page;
            out.limit = limit;
            out.total = total;
            for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
                out.items << QVariantMap{{QStringLiteral("id"), QStringLiteral("row-%1").arg(i)},
                                         {QStringLiteral("name"), QStringLiteral("Row %1").arg(i)},
                                         {QStringLiteral("status"), QStringLiteral("OPEN")}};
            out.hasNext = page * limit < total;
            co_return out;
        });
        return list;
    }
    Q_INVOKABLE void rename(PaginatedListController* list, const QString& id, const QString& name)
    {
        list->rows()->patch(id, {{QStringLiteral("name"), name}});
    }
    Q_INVOKABLE void setBusy(PaginatedListController* list, const QString& id, bool busy) { list->rows()->setBusy(id, busy); }
    Q_INVOKABLE void remove(PaginatedListController* list, const QString& id) { list->rows()->remove(id); }
};

// A service a page or a list reads `count` records from: out of reach until the case says it is
// back, and then, while held, answering only when the case lets the answer go. The waits before a
// page or list tries again by itself end only when the case fires them.
struct FlakyService {
    bool reachable = false;
    int asked = 0;
    apptest::HeldAnswer held{true};
    QCoro::Task<int> read(int count)
    {
        ++asked;
        if (!reachable)
            throw DioException(DioExceptionType::connectionError, QStringLiteral("Connection refused"));
        co_await held;
        co_return count;
    }
};

// A page of the kit that reads how many records it shows from a FlakyService.
class FlakyPage : public AsyncViewModel {
    Q_OBJECT
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)
public:
    FlakyPage(std::shared_ptr<FlakyService> service, int count, QObject* parent)
        : AsyncViewModel(parent), _service(std::move(service)), _count(count)
    {}
    int shown() const { return _shown; }
    Q_INVOKABLE void start()
    {
        load([service = _service, count = _count] { return service->read(count); },
             [this](int shown) {
                 _shown = shown;
                 emit shownChanged();
             });
    }
signals:
    void shownChanged();

private:
    std::shared_ptr<FlakyService> _service;
    int _count;
    int _shown = 0;
};

class FlakyFixture : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QObject* page(int count) { return new FlakyPage(_service, count, this); }
    Q_INVOKABLE PaginatedListController* list(int count)
    {
        auto* list = new PaginatedListController(this);
        list->setFetcher([service = _service, count](int page, int limit) -> QCoro::Task<ListPage> {
            const int total = co_await service->read(count);
            ListPage out;
            out.page = page;
            out.limit = limit;
            out.total = total;
            for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
                out.items << QVariantMap{{QStringLiteral("id"), QStringLiteral("row-%1").arg(i)}};
            out.hasNext = page * limit < total;
            co_return out;
        });
        return list;
    }
    Q_INVOKABLE void setReachable(bool reachable) { _service->reachable = reachable; }
    Q_INVOKABLE void holdAnswers() { _service->held.hold(); }
    Q_INVOKABLE void releaseAnswers() { _service->held.release(); }
    // How many reads wait on the held answer.
    Q_INVOKABLE int heldReads() const { return _service->held.asked() - _service->held.answered(); }
    // How many reads were made.
    Q_INVOKABLE int asked() const { return _service->asked; }
    // From now on until reset() a wait before trying again ends only at fireRetry().
    Q_INVOKABLE void holdRetries() { _retries = std::make_unique<apptest::HeldRetries>(); }
    Q_INVOKABLE bool fireRetry() { return _retries && _retries->fireNext(); }
    // A service out of reach that answers at once once back; the waits run on the event loop again.
    Q_INVOKABLE void reset()
    {
        _service->reachable = false;
        _service->asked = 0;
        _service->held.release();
        _retries.reset();
    }

private:
    std::shared_ptr<FlakyService> _service = std::make_shared<FlakyService>();
    std::unique_ptr<apptest::HeldRetries> _retries;
};

// How many letters of a text come out as the missing-glyph box (glyph index 0) in a font, laid out
// as a Text item lays it out, fallback faces included.
class FontProbe : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE int missingGlyphs(const QFont& font, const QString& text) const
    {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        int missing = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 index : run.glyphIndexes())
                missing += index == 0 ? 1 : 0;
        return missing;
    }
};

// Text put in as an emoji picker or an input method puts it in: committed to the item that has
// the keys in one go (a case's key clicks reach only Latin-1 letters).
class TextPicker : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool commit(const QString& text) const
    {
        QObject* target = QGuiApplication::focusObject();
        if (!target)
            return false;
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
        return true;
    }
};

class ThemeQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ThemeQmlHooks(TestEnv&) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("themeTypes"), themeModuleTypes());
        engine->rootContext()->setContextProperty(QStringLiteral("rowsFixture"), &_rows);
        engine->rootContext()->setContextProperty(QStringLiteral("fontProbe"), &_fonts);
        engine->rootContext()->setContextProperty(QStringLiteral("textPicker"), &_picker);
        engine->rootContext()->setContextProperty(QStringLiteral("flakyFixture"), &_flaky);
    }

private:
    RowsFixture _rows;
    FontProbe _fonts;
    TextPicker _picker;
    FlakyFixture _flaky;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ThemeQmlHooks)
#include "theme_qml_hooks.moc"
