#pragma once
// A card of the leader's pages that shows the first two records of a first page of three. A failed
// read is the card's error with "Try again", never an empty list.
#include "core/qml_properties.h"
#include "models/pagination/pagination_models.h"
#include "utils/debug_print.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>

class FirstPagePreviewsModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the leader pages' preview cards")
    READ_PROPERTY(QVariantList, previews, changed, _previews)
public:
    using AsyncViewModel::AsyncViewModel;

signals:
    void changed();

protected:
    template <typename T>
    using ReadPage = std::function<QCoro::Task<PaginatedResponse<T>>(PaginationParams)>;
    // Reads the first page of three through `readPage` (a failure logged after `logPrefix`, then
    // shown as `failedText` or as a refusal) and shows the first two as `previewOf` draws them.
    template <typename T>
    QCoro::Task<void> loadPreviews(ReadPage<T> readPage, QVariantMap (*previewOf)(const T&), QString logPrefix,
                                   QString failedText);

private:
    QVariantList _previews;
};

template <typename T>
QCoro::Task<void> FirstPagePreviewsModel::loadPreviews(ReadPage<T> readPage, QVariantMap (*previewOf)(const T&),
                                                       QString logPrefix, QString failedText)
{
    auto fetch = [readPage, logPrefix]() -> QCoro::Task<QList<T>> {
        try {
            auto page = co_await readPage(PaginationParams(1, 3));
            co_return page.items;
        } catch (const std::exception& e) {
            debugPrint(logPrefix + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this, previewOf](QList<T> items) {
        _previews.clear();
        for (const auto& item : items.mid(0, 2))
            _previews << previewOf(item);
        setEmpty(_previews.isEmpty());
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(failedText));
    co_await std::move(task);
}
