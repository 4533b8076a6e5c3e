#pragma once
// The competitors page's add dialog: an optional label and one channel field per platform, each
// cleaned up as it is typed (a pasted profile URL leaves its handle). "Add" sends one request per
// filled channel, all at once: with at least one added the dialog closes and says how many; with
// none it stays open with its entries. A team member without the right to manage competitors can
// add none (the page offers no dialog); a refused add says why.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>

class CompetitorAddDialogModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList platforms READ platforms CONSTANT)
    COMPUTED_PROPERTY(bool, canAdd, changed)
public:
    explicit CompetitorAddDialogModel(QObject* parent = nullptr);

    // false, or a throw (a refusal keeps the service's words): not added.
    using Add = std::function<QCoro::Task<bool>(QString platform, QString handle, std::optional<QString> label)>;
    void setAddForTesting(Add add) { _add = std::move(add); }

    QVariantList platforms() const;

    // The field's text as it should read after an edit (the handle cleaned up, a "/" just typed at
    // its end kept); the handle is stored without it.
    Q_INVOKABLE QString editChannel(const QString& platform, const QString& text);
    Q_INVOKABLE void setLabel(const QString& text) { _label = text; }
    Q_INVOKABLE void submit();

signals:
    void changed();
    // At least one channel was added: the dialog closes and the page reloads.
    void added();

private:
    Add _add;
    QString _label;
    std::map<QString, QString> _channels;  // the handles as they are sent
    std::map<QString, QString> _shown;     // the fields' texts as last cleaned
    bool _canManage = false;
};
