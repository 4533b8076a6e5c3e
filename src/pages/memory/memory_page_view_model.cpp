/*
 * Fetches the memory inventory and turns it into the list of sections the page shows. Typing only
 * stores the text and restarts a timer; the timer, the first start and a refresh all meet in
 * loadWith(), which trims the text and picks the kind of load. The sections and the search they
 * answer are set together when a result is applied, and that pair decides whether the next load
 * may leave the old sections up.
 */
#include "pages/memory/memory_page_view_model.h"

namespace MemoryPageRows {

QVariantList sectionsOf(const MemoryInventory& inventory)
{
    struct Shown {
        const char* key;
        const char* kind;
        QString title;
        QString subtitle;
        const MemorySection* section;
    };
    // The order of this table is the order on the page. The section pointers refer into
    // `inventory` and are used only during this call. Both kinds of brief share the kind "brief",
    // so `key` is what tells them apart.
    const Shown order[] = {
        {"pendingReview", "pendingReview", QStringLiteral("Caught from chat"),
         QStringLiteral("Things I overheard. Confirm to keep or discard."), &inventory.pendingReview},
        {"playbook", "playbook", QStringLiteral("Rules I keep"),
         QStringLiteral("Operating rules, preferences, and facts you've told me."), &inventory.playbook},
        {"topicBriefs", "brief", QStringLiteral("Topic briefs"), QStringLiteral("My daily read on the concerns you've set up."),
         &inventory.topicBriefs},
        {"dailyBriefs", "brief", QStringLiteral("Daily briefs"), QStringLiteral("My daily read on the things you watch."),
         &inventory.dailyBriefs},
    };
    QVariantList out;
    for (const auto& s : order) {
        if (s.section->items.isEmpty())
            continue;
        QVariantList rows;
        for (const auto& note : s.section->items)
            rows << QVariantMap{{QStringLiteral("id"), note.id},
                                {QStringLiteral("title"), note.title},
                                {QStringLiteral("content"), note.content},
                                {QStringLiteral("preview"), note.content.simplified()}};
        out << QVariantMap{{QStringLiteral("key"), QString::fromLatin1(s.key)},
                           {QStringLiteral("kind"), QString::fromLatin1(s.kind)},
                           {QStringLiteral("title"), s.title},
                           {QStringLiteral("subtitle"), s.subtitle},
                           {QStringLiteral("rows"), rows}};
    }
    return out;
}

}  // namespace MemoryPageRows

MemoryPageViewModel::MemoryPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _fetch([](std::optional<QString> search) { return MemoryApi().getInventory(std::move(search)); })
{
    _debounce.setSingleShot(true);
    _debounce.setInterval(debounceMs);
    connect(&_debounce, &QTimer::timeout, this, [this] { loadWith(_typed); });
}

void MemoryPageViewModel::start() { loadWith({}); }

void MemoryPageViewModel::searchChanged(const QString& text)
{
    _typed = text;
    emit changed();
    _debounce.start();
}

void MemoryPageViewModel::refresh()
{
    // Otherwise a pause still running would send the same text a second time.
    _debounce.stop();
    loadWith(_typed);
}

void MemoryPageViewModel::loadWith(const QString& text)
{
    const QString trimmed = text.trimmed();
    const std::optional<QString> search = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    auto fetch = [fetch = _fetch, search]() { return fetch(search); };
    auto apply = [this, trimmed](MemoryInventory inventory) {
        _sections = MemoryPageRows::sectionsOf(inventory);
        _hasInventory = true;
        _shownSearch = trimmed;
        setEmpty(inventory.isEmpty());
        emit changed();
    };
    // Another search: the sections shown matched the former one, and go as it is read.
    if (trimmed != _shownSearch) {
        requery(
            fetch, apply,
            [this] {
                _sections.clear();
                _hasInventory = false;
                emit changed();
            },
            loadFailure);
        return;
    }
    load(fetch, apply, loadFailure);
}
