#pragma once
// The insights sheet of one social post: the engagement counts it is given and, below them, the
// metrics it is given or, without any, the post's insights read for a connected Facebook,
// Instagram or LinkedIn account. Only reads.
#include "view_models/async_view_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

struct PostInsightsRequest;

class PostInsightsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString postText READ postText NOTIFY changed)
    Q_PROPERTY(QVariantList engagement READ engagement NOTIFY changed)
    Q_PROPERTY(bool hasInsights READ hasInsights NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
public:
    explicit PostInsightsViewModel(QObject* parent = nullptr) : AsyncViewModel(parent) {}

    QString postText() const { return _postText; }
    QVariantList engagement() const { return _engagement; }
    bool hasInsights() const { return !_insights.isEmpty(); }
    QString heading() const { return _fromMetrics ? QStringLiteral("Public Metrics") : QStringLiteral("Performance"); }
    QVariantList tiles() const;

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
