#pragma once
// Return and Enter press the focused button, as Space does. The toolkit's buttons take Space alone;
// the design's controls take the platform's activation keys, so one filter on the application
// gives every button, row and card the two keys instead of each of them handling them itself. A
// control that handles Return or Enter itself (a field's button submits) keeps them; for any other
// the key is turned into a press of the button and goes no further up (a popup above would swallow
// it). A check box is left out: Space ticks it, and its Return goes on up to the dialog or sheet
// that holds it, to press that one's default button. The press comes on the next turn of the
// event loop, so a button that its own click destroys (a popup's row, a menu made again) is not
// destroyed inside its key handler, and a button destroyed by then is not pressed.
#include <QObject>
#include <QPointer>

class QQuickItem;
class QKeyEvent;
class QQuickWindow;

class ButtonKeys : public QObject {
    Q_OBJECT
public:
    // Made by install(), as the application's child.
    explicit ButtonKeys(QObject* parent);
    // Once per application; later calls do nothing.
    static void install();

    // Whether `event` is a press that would press `item` (Return or Enter, the keypad's too, with
    // no modifier held, on an enabled button that is not a check box).
    static bool pressesButton(const QKeyEvent& event, const QQuickItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
