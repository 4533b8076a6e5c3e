/*
 * Announces a new count as rows inserted or removed at the tail, and gives each row its own index
 * as data.
 */
#include "widgets/home_v2/carousel_pages_model.h"

#include <algorithm>

void CarouselPagesModel::setCount(int count)
{
    count = std::max(0, count);
    if (count == _count)
        return;
    if (count > _count) {
        // Both ends are inclusive: going from 3 to 5 inserts rows 3 to 4.
        beginInsertRows({}, _count, count - 1);
        _count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, _count - 1);
        _count = count;
        endRemoveRows();
    }
    emit countChanged();
}

QVariant CarouselPagesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _count || role != Qt::UserRole)
        return {};
    return index.row();
}

QHash<int, QByteArray> CarouselPagesModel::roleNames() const { return {{Qt::UserRole, "page"}}; }
