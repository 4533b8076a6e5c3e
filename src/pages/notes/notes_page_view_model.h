#pragma once
// "/notes": the user's notes, 25 a page, searched 350 ms after the last keystroke (the trimmed
// text, only when it changed), reloaded whenever a note is created, saved or deleted anywhere.
// A long press starts selection mode; the selected notes, in the order picked, are deleted at
// once after a question. In selection mode every back path only ends the selection.
#include "core/qml_properties.h"
#include "services/note_service.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PageBackGuard;
#include "widgets/mixins/screen_context_mixins.h"

class NotesPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QString, typedText, changed, _typed)
    READ_PROPERTY(QString, query, changed, _query)
    COMPUTED_PROPERTY(QString, title, changed)
    READ_PROPERTY(bool, selectionMode, changed, _selectionMode)
    READ_PROPERTY(QStringList, selectedIds, changed, _selected)
    COMPUTED_PROPERTY(QString, emptyTitle, changed)
    COMPUTED_PROPERTY(QString, emptyText, changed)
public:
    static constexpr int pageSize = 25;
    static constexpr int debounceMs = 350;

    explicit NotesPageViewModel(QObject* parent = nullptr);

    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QList<Note> loaded() const { return _loaded; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh() { _pages->refresh(); }
    Q_INVOKABLE void searchChanged(const QString& text);
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void longPress(const QString& id);
    Q_INVOKABLE void exitSelection();
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void createNote();
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    // The note of row `row`, read from its record (none when it cannot be read).
    std::optional<Note> noteAt(int row) const;
    // Rows `first`..`last` just inserted after those read already; otherwise (last < 0) all of them.
    void readLoaded(int first, int last);
    void toggle(const QString& id);
    void setSelectionMode(bool on);
    std::shared_ptr<NoteService> _service;
    PaginatedListController* _pages;
    PageBackGuard* _backGuard = nullptr;
    QTimer _debounce;
    std::function<QDateTime()> _clock;
    QString _typed;
    QString _query;
    int _reloadCounter = 0;
    bool _selectionMode = false;
    QStringList _selected;
    QList<Note> _loaded;  // the rows' notes, in their order
};
