#pragma once
// The insights sheet of one social post: the engagement counts it is given and, below them, the
// metrics it is given or, without any, the post's insights read for a connected Facebook,
// Instagram or LinkedIn account. Only reads.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

struct PostInsightsRequest;

class PostInsightsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, postText, changed, _postText)
    READ_PROPERTY(QVariantList, engagement, changed, _engagement)
    READ_PROPERTY(bool, hasInsights, changed, !_insights.isEmpty())
    READ_PROPERTY(QString, heading, changed, _fromMetrics ? QStringLiteral("Public Metrics") : QStringLiteral("Performance"))
    COMPUTED_PROPERTY(QVariantList, tiles, changed)
public:
    explicit PostInsightsViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    // Opens on a post: {"platform", "platformAccountId", "postId", "postText", "contentType",
    // "metrics", "likeCount", "commentCount", "shareCount"}.
    Q_INVOKABLE void start(const QVariantMap& post);
    QCoro::Task<bool> fetchInsights();

    static QVariantMap requestMap(const PostInsightsRequest& request);

signals:
    void changed();

private:
    QString _platform, _accountId, _postId, _postText, _contentType;
    QVariantList _engagement;
    QVariantMap _insights;
    bool _fromMetrics = false;
};
