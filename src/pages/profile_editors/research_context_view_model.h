#pragma once
// The research context editor: the text given, or the profile's when none was given (read afresh,
// not from the cache); saved into the profile. Both through ProfileService. A failed read shows
// its error with Retry, and nothing can be saved over the stored text until a read succeeded; one
// save runs at a time.
#include "core/qml_properties.h"
#include "pages/profile_editors/text_editor_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ResearchContextViewModel : public TextEditorViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, text, textChanged, _text)
    READ_PROPERTY(bool, saved, savedChanged, _saved)
    READ_PROPERTY(bool, loaded, textChanged, _loaded)
public:
    explicit ResearchContextViewModel(QObject* parent = nullptr);

    // The text handed in; empty: read from the profile.
    Q_INVOKABLE void start(const QString& given);
    Q_INVOKABLE void retry() { auto task = loadText(); }
    Q_INVOKABLE void save(const QString& text) { auto task = saveText(text); }
    QCoro::Task<void> loadText();
    // True when the text was saved; a save while another runs, while the text is read or after
    // its read failed, or without the right sends nothing and answers false.
    QCoro::Task<bool> saveText(QString text) override;

signals:
    void textChanged();
    void savedChanged();
    // The save went through (emitted while `busy` still holds).
    void done();

protected:
    QString storedText() const override { return _text; }
    bool storedTextRead() const override { return _loaded; }

private:
    QString _text;
    bool _saved = false;
    bool _loaded = false;
    bool _readFailed = false;
};
