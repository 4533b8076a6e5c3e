#pragma once
// "/profile/memory": what the assistant remembers, in four sections shown in a fixed order
// ("Caught from chat", "Rules I keep", "Topic briefs", "Daily briefs"; empty ones left out),
// searched 350 ms after the last keystroke (one request with the trimmed text; none when blank).
// A reload keeps the sections on screen until its answer comes; the newest load wins.
#include "core/qml_properties.h"
#include "services/memory_api.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace MemoryPageRows {
// The inventory as the page lists it: sections {key, kind ("pendingReview", "playbook" or
// "brief"), title, subtitle, rows: [{id, title, content, preview}]} in display order, only those
// with items; `preview` is the content with every run of white space made one blank.
QVariantList sectionsOf(const MemoryInventory& inventory);
}  // namespace MemoryPageRows

class MemoryPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QVariantList, sections, changed, _sections)
    READ_PROPERTY(bool, hasInventory, changed, _hasInventory)
    READ_PROPERTY(QString, searchText, changed, _typed)
public:
    static constexpr int debounceMs = 350;
    static inline const QString loadFailure = QStringLiteral("I could not load your memory just now.");

    explicit MemoryPageViewModel(QObject* parent = nullptr);
    // Tests hand in the read; the default is the service's.
    using Fetch = std::function<QCoro::Task<MemoryInventory>(std::optional<QString> search)>;
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }

    Q_INVOKABLE void start();
    // Every keystroke restarts the pause; the search goes out when it ends.
    Q_INVOKABLE void searchChanged(const QString& text);
    // "Try again", pull to refresh and a sheet that changed something: the current text again.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    void loadWith(const QString& text);
    Fetch _fetch;
    QTimer _debounce;
    QString _typed;
    QString _shownSearch;  // the trimmed search the sections shown answer
    QVariantList _sections;
    bool _hasInventory = false;
};
