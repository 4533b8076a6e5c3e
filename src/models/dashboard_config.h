#pragma once
// The dashboard layout the service keeps (one entry per widget shape with order, size and hidden
// flag) and the catalogue of shapes a user can add. A required key missing, or an entry that is
// not a map, fails the parse with WidgetPayloadError.
#include "models/widget_json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

enum class WidgetSizeOption { small, medium, large };
enum class CatalogGroup { general, operating, watching };

namespace WidgetEnums {
QString name(WidgetSizeOption v);
QString name(CatalogGroup v);
WidgetSizeOption sizeOptionFromName(const QString& name);  // anything but "small" / "large" is medium
}  // namespace WidgetEnums

struct WidgetCustomization {
    QString shapeId;
    WidgetSizeOption size = WidgetSizeOption::medium;
    qint64 order = 0;
    bool hidden = false;

    WidgetCustomization copyWith(std::optional<bool> hidden, std::optional<qint64> order = std::nullopt,
                                 std::optional<WidgetSizeOption> size = std::nullopt) const
    {
        WidgetCustomization c = *this;
        if (hidden)
            c.hidden = *hidden;
        if (order)
            c.order = *order;
        if (size)
            c.size = *size;
        return c;
    }
    bool operator==(const WidgetCustomization&) const = default;
    static WidgetCustomization fromJson(const ordered_json& j);
    ordered_json toJson() const;
    // The entries of a list value; an entry that is not a map fails.
    static QList<WidgetCustomization> listFromJson(const ordered_json* list);
};

struct DashboardConfig {
    QString seedLayoutId;
    QList<WidgetCustomization> customizations;
    static DashboardConfig fromJson(const ordered_json& j);
};

struct CatalogEntry {
    QString shapeId;
    std::optional<QString> moduleId;
    QString title;
    CatalogGroup group = CatalogGroup::general;
    QStringList matches;
    static CatalogEntry fromJson(const ordered_json& j);
};

class DashboardConfigException : public std::exception {
public:
    DashboardConfigException(QString message, std::optional<int> statusCode)
        : message(std::move(message)), statusCode(statusCode), _what(toString().toStdString())
    {}
    QString toString() const
    {
        return QStringLiteral("DashboardConfigException(") +
               (statusCode ? QString::number(*statusCode) : QStringLiteral("null")) + QStringLiteral("): ") + message;
    }
    const char* what() const noexcept override { return _what.c_str(); }
    QString message;
    std::optional<int> statusCode;

private:
    std::string _what;
};
