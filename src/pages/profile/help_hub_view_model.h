#pragma once
// "/profile/help" (and ".../prompts", ".../howtos"): the compiled-in prompts and how-tos under
// their primary topics, searched at every keystroke and filtered by kind and topic; a prompt's
// example copied to the clipboard; the one how-to action, the supporter invite PDF, offered to a
// member who may manage supporters, built by the service and opened (one request at a time).
#include "core/qml_properties.h"
#include "models/help_content.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class HelpHubViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    COMPUTED_PROPERTY(QString, typeLabel, changed)
    COMPUTED_PROPERTY(QString, topicLabel, changed)
    COMPUTED_PROPERTY(QVariantList, typeItems, changed)
    COMPUTED_PROPERTY(QVariantList, topicItems, changed)
    READ_PROPERTY(bool, nothingMatches, changed, _rows->count() == 0)
public:
    explicit HelpHubViewModel(QObject* parent = nullptr);

    // Where a copied text goes (the platform clipboard by default).
    static void setClipboardForTesting(std::function<void(const QString&)> clipboard);

    // The route's inputs: "itemType" ("prompt", "howTo") and "topic" (a topic name, exact case).
    Q_INVOKABLE void start(const QString& itemType, const QString& topic);
    Q_INVOKABLE void setSearch(const QString& text);
    Q_INVOKABLE void setType(const QString& type);    // "all", "prompts", "howTos"
    Q_INVOKABLE void setTopic(const QString& topic);  // a topic name, "" for all
    Q_INVOKABLE void copy(const QString& text);
    // Does nothing where the action is not offered.
    Q_INVOKABLE void runAction();

signals:
    void changed();

private:
    void rebuild();
    QString _search;
    QString _type = QStringLiteral("all");
    std::optional<HelpTopic> _topic;
    RecordListModel* _rows;
};
