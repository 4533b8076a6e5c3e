#pragma once
// Where the user was typing: the text fields last typed in, the latest first. A question about
// leaving a page (its edits unsaved) gives the keys back, as it closes, to what opened it: the
// back button when the keys had gone there by Tab, a menu row a click gave them to. When the
// answer is to stay on the page, the user means to go on typing, so the keys go back into the
// text last typed in there, the caret where it was: a field of the page's, or the floating
// composer over its foot; otherwise what is typed next would go nowhere, and a blank would press
// Back again. One filter on the application watches each field that takes the keys.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

class TypingPlaces : public QObject {
    Q_OBJECT
public:
    // Made by install(), as the application's child.
    explicit TypingPlaces(QObject* parent);
    // Once per application; later calls do nothing. Also makes the leave guards use it.
    static void install();
    static TypingPlaces* instance();

    // Asked as a question about leaving `editor`'s page comes up: what to run once the answer is
    // to stay. It gives the keys to the field last typed in there (see lastFieldOn), unless the
    // question left them in a field already or another question took them; with no such field
    // (none typed in, or hidden or disabled since) they stay where the question gave them back.
    static std::function<void()> onStaying(const QObject* editor);
    // The same, now, for a page that asked the question itself: false when no field there can
    // take the keys (they stay where they are, for the page to place).
    static bool giveKeysBack(const QQuickItem* page);

    // An editable one-line or multi-line text input: where typing goes on.
    static bool isTextField(const QQuickItem* item);

    // The field last typed in where `page` shows that can take the keys now (shown, enabled, not
    // read-only), or null: one of the page's own, or one beside it in the same layer of its window
    // (the floating composer beside a page of the window, not a field of a dialog over it).
    QQuickItem* lastFieldOn(const QQuickItem* page) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void noteTyping();

private:
    QList<QPointer<QQuickItem>> _fields;
};
