#pragma once
// "/profile/instructions/:key": one prompt text loaded (through the prompts' two-hour cache),
// edited and saved under its key. A failed load shows its error with Retry, and nothing can be
// saved over the stored text until a load succeeded. Saves run one at a time.
#include "core/qml_properties.h"
#include "pages/profile_editors/text_editor_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class InstructionsRouteViewModel : public TextEditorViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, key, changed, _key)
    COMPUTED_PROPERTY(QString, title, changed)
    // The stored text: the editor's start and its baseline, moved by every save that went through.
    READ_PROPERTY(QString, text, changed, _text)
    READ_PROPERTY(bool, loaded, changed, _loaded)
public:
    explicit InstructionsRouteViewModel(QObject* parent = nullptr);

    Q_INVOKABLE void start(const QString& key);
    Q_INVOKABLE void retry() { auto task = loadText(); }
    // Saves `text` under the key (ignored before a load succeeded, while a save runs, or without the right).
    Q_INVOKABLE void save(const QString& text) { auto task = saveText(text); }
    QCoro::Task<bool> loadText();
    QCoro::Task<bool> saveText(QString text) override;

signals:
    void changed();

protected:
    QString storedText() const override { return _text; }
    bool storedTextRead() const override { return _loaded; }

private:
    QString _key, _text;
    bool _loaded = false;
};
