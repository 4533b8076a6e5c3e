#pragma once
// The two add dialogs: a subject named by the operator (a branch, site, farm or place), and a
// constituency picked from the catalogue (searched 300 ms after the last key, only the latest
// answer shown) or typed as a custom one. Each closes with the created subject's name.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "view_models/scope_context_view_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class OperatesAddDialogModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, category, setCategory, changed, _category)
    COMPUTED_PROPERTY(QString, noun, changed)
    READ_PROPERTY(QString, country, changed, _country)
    READ_PROPERTY(QVariantList, results, resultsChanged, _results)
    Q_PROPERTY(bool searching READ loading NOTIFY loadingChanged)
    // The latest search failed: the dialog says so with "Try again", never "No matches yet" (nor
    // an earlier search's matches).
    Q_PROPERTY(bool searchFailed READ searchFailed NOTIFY searchFailedChanged)
public:
    static constexpr int searchDelayMs = 300;
    static inline const QString searchFailedText = QStringLiteral("The search failed. Please try again.");
    explicit OperatesAddDialogModel(QObject* parent = nullptr);
    void setScopeForTesting(ScopeContextViewModel* scope) { _scope = scope; }

    // The catalogue search: a country clears the filters and searches at once; a state or level
    // (on Enter) searches at once; the name searches 300 ms after the last key.
    Q_INVOKABLE void setCountry(const QString& country);
    Q_INVOKABLE void submitState(const QString& text);
    Q_INVOKABLE void submitLevel(const QString& text);
    Q_INVOKABLE void setQuery(const QString& text);
    Q_INVOKABLE void search();
    Q_INVOKABLE void pick(const QString& canonicalId);
    Q_INVOKABLE void addCustom(const QString& name);
    Q_INVOKABLE void addNamed(const QString& name);
    bool searchFailed() const { return !errorMessage().isEmpty() || !refreshNotice().isEmpty(); }

signals:
    void changed();
    void resultsChanged();
    void searchFailedChanged();
    // The subject was added: the dialog closes, the page says so.
    void added(const QString& name);

private:
    void add(std::optional<QString> canonicalId, std::optional<QString> category, std::optional<QString> name,
             const char* logWhat);

    QPointer<ScopeContextViewModel> _scope;
    QString _category = QStringLiteral("ORGANIZATION");
    QString _country = QStringLiteral("IN");
    std::optional<QString> _state;
    std::optional<QString> _level;
    QString _query;
    QVariantList _results;
    std::optional<QStringList> _shownSearch;  // the search `_results` answer (none yet: none)
    QTimer _debounce;
};
