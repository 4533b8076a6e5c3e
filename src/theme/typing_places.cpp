#include "theme/typing_places.h"

#include "state/editor_leave_guard.h"
#include "theme/app_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace {

// The page an editor belongs to: the item it was declared in (its view model's QML parent).
const QQuickItem* pageOf(const QObject* editor)
{
    for (const QObject* o = editor; o; o = o->parent())
        if (const auto* item = qobject_cast<const QQuickItem*>(o))
            return item;
    return nullptr;
}

// The popup an item is drawn in (a dialog, a sheet), or null for the window's own content.
const QQuickItem* layerOf(const QQuickItem* item)
{
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p->inherits("QQuickPopupItem"))
            return p;
    return nullptr;
}

// The most fields kept: enough for any page's form; older ones are forgotten.
constexpr int kRemembered = 32;

}  // namespace

TypingPlaces::TypingPlaces(QObject* parent) : QObject(parent) {}

bool TypingPlaces::isTextField(const QQuickItem* item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

void TypingPlaces::install()
{
    installAppFilterOnce<TypingPlaces>();
    static const bool guarded = [] {
        EditorLeaveGuard::setKeysOnStaying([](const QObject* editor) { return onStaying(editor); });
        return true;
    }();
    Q_UNUSED(guarded);
}

TypingPlaces* TypingPlaces::instance()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<TypingPlaces*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TypingPlaces::eventFilter(QObject* watched, QEvent* event)
{
    // A field is watched from the first time it takes the keys: its text changing while it holds
    // them is the user typing there (a paste, dictation, words a page gives a field being written
    // in count too). A field the keys only pass through, on their way to Back by Tab, is not one.
    if (event->type() == QEvent::FocusIn)
        if (auto* item = qobject_cast<QQuickItem*>(watched); isTextField(item))
            connect(item, SIGNAL(textChanged()), this, SLOT(noteTyping()), Qt::UniqueConnection);
    return QObject::eventFilter(watched, event);
}

void TypingPlaces::noteTyping()
{
    auto* item = qobject_cast<QQuickItem*>(sender());
    if (!item || !item->hasActiveFocus())
        return;
    if (!_fields.isEmpty() && _fields.constFirst() == item)
        return;
    _fields.removeIf([item](const QPointer<QQuickItem>& f) { return f.isNull() || f == item; });
    _fields.prepend(item);
    if (_fields.size() > kRemembered)
        _fields.resize(kRemembered);
}

QQuickItem* TypingPlaces::lastFieldOn(const QQuickItem* page) const
{
    if (!page)
        return nullptr;
    // Typing on a page goes on beside it as well as in it: the floating composer lies over the
    // page's foot, outside the page, and the user types in either. A field drawn in another layer
    // (a dialog or sheet over the page, or the page under a sheet) is no place of the page's.
    const QQuickItem* layer = layerOf(page);
    for (const QPointer<QQuickItem>& field : _fields)
        if (field && field->window() && field->window() == page->window() &&
            (page->isAncestorOf(field) || layerOf(field) == layer) && field->isVisible() && field->isEnabled() &&
            isTextField(field))
            return field;
    return nullptr;
}

std::function<void()> TypingPlaces::onStaying(const QObject* editor)
{
    const QPointer<const QQuickItem> page = pageOf(editor);
    if (!page)
        return {};
    return [page] {
        if (page)
            giveKeysBack(page);
    };
}

bool TypingPlaces::giveKeysBack(const QQuickItem* page)
{
    const TypingPlaces* places = instance();
    QQuickItem* field = places && page ? places->lastFieldOn(page) : nullptr;
    if (!field)
        return false;
    // Where the question gave them back: a field already (the user was typing there), or
    // another question the answer opened, keeps them. The sheet or editor the page itself is
    // drawn in is no other question.
    const QQuickItem* held = field->window()->activeFocusItem();
    if (held == field || isTextField(held))
        return true;
    for (const QQuickItem* p = held; p; p = p->parentItem())
        if (p->inherits("QQuickPopupItem") && p != page && !p->isAncestorOf(page))
            return true;
    field->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}
