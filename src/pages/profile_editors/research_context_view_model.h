#pragma once
// The research context editor: the text given, or the profile's when none was given (read afresh,
// not from the cache); saved into the profile. Both through ProfileService.
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ResearchContextViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
public:
    explicit ResearchContextViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}
    QString text() const { return _text; }
    bool saved() const { return _saved; }
    // The text handed in; empty: read from the profile.
    Q_INVOKABLE void start(const QString& given);
    Q_INVOKABLE void save(const QString& text) { auto task = saveText(text); }
    QCoro::Task<void> loadText();
    QCoro::Task<void> saveText(QString text);

signals:
    void textChanged();
    void savedChanged();
    // The save went through: the editor may close.
    void done();

private:
    QString _text;
    bool _saved = false;
};
