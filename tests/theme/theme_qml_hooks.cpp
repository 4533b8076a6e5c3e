// What the theme suite adds to the shared set-up: the QML types the theme module declares, paged
// lists of numbered rows whose single rows the cases change as a view model would, a probe of the
// fonts' glyphs, and text put in as an input method does.
#include "quick_test_setup.h"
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
    }

private:
    RowsFixture _rows;
    FontProbe _fonts;
    TextPicker _picker;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ThemeQmlHooks)
#include "theme_qml_hooks.moc"
