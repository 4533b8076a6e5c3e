#pragma once
// Dialogs that services, view models and pages ask through: the coroutine resumes with the
// user's choice. The QML DialogHost (App.Theme) in the window's overlay shows every open request
// as the matching dialog and finishes it when the dialog closes, whatever closed it (a button,
// Escape, a tap on the barrier, a page change). Each request finishes exactly once.
#include "core/qml_properties.h"

#include <QAbstractListModel>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)
class QJSEngine;

enum class UnsavedChangesChoice { save, discard, cancel };
std::optional<UnsavedChangesChoice> unsavedChangesChoiceFromName(const QString& name);

class DialogRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DialogService")
    CONSTANT_PROPERTY(int, requestId, _id)
    Q_PROPERTY(QString kind READ kind CONSTANT)  // "confirm", "info", "loading", "unsaved", "saveFile"
    CONSTANT_PROPERTY(QString, title, _title)
    CONSTANT_PROPERTY(QString, body, _body)
    CONSTANT_PROPERTY(QString, confirmLabel, _confirmLabel)
    CONSTANT_PROPERTY(QString, cancelLabel, _cancelLabel)
    WRITE_PROPERTY(QString, message, setMessage, messageChanged, _body)
    CONSTANT_PROPERTY(bool, barrierDismissible, _barrierDismissible)
    READ_PROPERTY(bool, closeRequested, closeRequestedChanged, _closeRequested)
    Q_PROPERTY(bool finished READ isFinished NOTIFY finished)
    // What a kind needs beyond the texts ("saveFile": fileName, extension, folder as a URL).
    CONSTANT_PROPERTY(QVariantMap, details, _details)
    // A confirm question whose answer ends something: its confirm button is in the error colour.
    CONSTANT_PROPERTY(bool, destructive, _details.value(QStringLiteral("destructive")).toBool())
    // A confirm question's icon before its title, in the warning colour ("assets/icons/x.svg";
    // empty: the title's words alone).
    CONSTANT_PROPERTY(QString, titleIcon, _details.value(QStringLiteral("titleIcon")).toString())
public:
    DialogRequest(int id, QString kind, QString title, QString body, QString confirmLabel, QString cancelLabel,
                  bool barrierDismissible, QObject* parent = nullptr, QVariantMap details = {});
    QString kind() const { return _kind; }
    void setMessage(const QString& message);
    bool isFinished() const { return _finished; }
    QVariant result() const { return _result; }

    // Closes the dialog with `result` (null: closed without a choice). Later calls do nothing.
    Q_INVOKABLE void finish(const QVariant& result = QVariant());
    // Asks the view to close the dialog; it finishes the request once it has closed.
    Q_INVOKABLE void requestClose();

signals:
    void messageChanged();
    void closeRequestedChanged();
    void finished(const QVariant& result);

private:
    int _id;
    QString _kind, _title, _body, _confirmLabel, _cancelLabel;
    bool _barrierDismissible;
    bool _closeRequested = false;
    bool _finished = false;
    QVariant _result;
    QVariantMap _details;
};

// Carries a request's result to the coroutine waiting for it; it lives in that coroutine's frame,
// so the result arrives even when the request object is already gone.
class DialogResultRelay : public QObject {
    Q_OBJECT
signals:
    void done(const QVariant& result);
};

class DialogService : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(bool, hasHost, hostChanged, _hosts > 0)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    static DialogService& instance();
    static DialogService* create(QQmlEngine*, QJSEngine*);

    // true: confirmed, false: cancelled, none: closed any other way (callers act only on true).
    // `barrierDismissible` false: a tap outside the dialog does not close it. `destructive`: the
    // confirm button in the error colour (so too whenever the label ends something, see
    // UserQuestions::isDestructiveLabel). `titleIcon`: an icon shown before the title (see
    // DialogRequest::titleIcon).
    QCoro::Task<std::optional<bool>> confirm(const QString& title, const QString& confirmLabel, const QString& body = {},
                                             const QString& cancelLabel = QStringLiteral("Cancel"),
                                             bool barrierDismissible = true, bool destructive = false,
                                             const QString& titleIcon = {});
    QCoro::Task<void> info(const QString& title, const QString& message, const QString& dismissLabel = QStringLiteral("OK"));
    // None when closed without a choice: callers treat it as cancel.
    QCoro::Task<std::optional<UnsavedChangesChoice>> unsavedChanges(const QString& message);
    // The platform's save dialog (Qt's own where the platform has none), opened on `folder` with
    // `suggestedName`; the local path chosen, or none when cancelled.
    QCoro::Task<std::optional<QString>> saveLocation(const QString& title, const QString& suggestedName, const QString& extension,
                                                     const QString& folder);
    // Waits until the request has finished and gives its result.
    static QCoro::Task<QVariant> waitFor(QPointer<DialogRequest> request);

    // QML and the loading controller open requests here.
    Q_INVOKABLE DialogRequest* openConfirm(const QString& title, const QString& confirmLabel, const QString& body = {},
                                           const QString& cancelLabel = QStringLiteral("Cancel"), bool destructive = false);
    // Whether a confirm button so labelled ends something (UserQuestions::isDestructiveLabel).
    Q_INVOKABLE static bool isDestructiveLabel(const QString& confirmLabel);
    Q_INVOKABLE DialogRequest* openInfo(const QString& title, const QString& message,
                                        const QString& dismissLabel = QStringLiteral("OK"));
    Q_INVOKABLE DialogRequest* openUnsavedChanges(const QString& message);
    // A page that asked it itself, answered by staying: the keys go back into the text last typed
    // in there, the caret where it was (TypingPlaces). False when it has none to take them, and
    // the page places the keys itself.
    Q_INVOKABLE static bool keysBackToTyping(QQuickItem* page);
    DialogRequest* openSaveLocation(const QString& title, const QString& suggestedName, const QString& extension,
                                    const QString& folder);
    DialogRequest* openLoading(const QString& message, bool barrierDismissible);

    Q_INVOKABLE void attachHost();
    Q_INVOKABLE void detachHost();
    // A page change removes every open dialog: each finishes without a choice.
    Q_INVOKABLE void closeAll();
    QList<DialogRequest*> openRequests() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void hostChanged();
    void countChanged();
    void opened(DialogRequest* request);

private:
    DialogService() = default;
    DialogRequest* _open(const QString& kind, const QString& title, const QString& body, const QString& confirmLabel,
                         const QString& cancelLabel, bool barrierDismissible, const QVariantMap& details = {});
    QList<QPointer<DialogRequest>> _requests;
    int _nextId = 1;
    int _hosts = 0;
};

// The state of one loading dialog: created, showing, (pending dismissal), closed, disposed.
class ElegantLoadingController {
public:
    explicit ElegantLoadingController(const QString& message, bool barrierDismissible = false);
    ~ElegantLoadingController();
    void show();
    void dismiss();
    void dispose();
    void setMessage(const QString& message);
    bool isShowing() const { return _request && !_request->isFinished(); }
    DialogRequest* request() const { return _request; }

private:
    QString _message;
    bool _barrierDismissible;
    bool _disposed = false;
    QPointer<DialogRequest> _request;
};

// Shows the loading dialog while `action` runs and closes it when the action ends; a failure of
// the action reaches the caller unchanged after the dialog has closed.
template <typename T>
QCoro::Task<T> withElegantLoading(const QString& message, std::function<QCoro::Task<T>()> action, bool barrierDismissible = false)
{
    ElegantLoadingController controller(message, barrierDismissible);
    controller.show();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await action();
            controller.dismiss();
            controller.dispose();
            co_return;
        } else {
            T result = co_await action();
            controller.dismiss();
            controller.dispose();
            co_return result;
        }
    } catch (...) {
        controller.dismiss();
        controller.dispose();
        throw;
    }
}

// Free-function forms named as the rest of the app calls them.
inline QCoro::Task<std::optional<bool>> showElegantConfirm(const QString& title, const QString& confirmLabel,
                                                           const QString& body = {},
                                                           const QString& cancelLabel = QStringLiteral("Cancel"))
{
    return DialogService::instance().confirm(title, confirmLabel, body, cancelLabel);
}
inline QCoro::Task<void> showElegantInfoDialog(const QString& title, const QString& message,
                                               const QString& dismissLabel = QStringLiteral("OK"))
{
    return DialogService::instance().info(title, message, dismissLabel);
}
inline QCoro::Task<std::optional<UnsavedChangesChoice>> showElegantUnsavedChanges(const QString& message)
{
    return DialogService::instance().unsavedChanges(message);
}
