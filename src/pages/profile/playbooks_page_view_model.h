#pragma once
// "/profile/playbooks" ("What I know about you"): the rules the assistant learned (notes tagged
// "playbook:…"), read whole however many pages the service holds, grouped into eight fixed
// sections (newest first in each), only "Permanent rules" open until the user searches or picks a
// category. Search and category filter what is loaded, at every keystroke. A rule's text is
// edited in place (title, tags and privacy kept; another rule's edit, while this one holds unsaved
// text, asks first as leaving does) or the rule removed after a question. The list
// reloads, without the placeholders, whenever the goals counter moves.
// The page is one flat list of rows (section headers and rules) so that only what is on screen
// is built, whatever the number of rules.
#include "core/qml_properties.h"
#include "models/note.h"
#include "repositories/note_repository.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class EditorLeaveGuard;

class PlaybooksPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    READ_PROPERTY(QString, searchText, changed, _search)
    COMPUTED_PROPERTY(QString, categoryLabel, changed)
    COMPUTED_PROPERTY(QVariantList, categoryItems, changed)
    READ_PROPERTY(bool, showPlaceholders, changed, loading() && !_silentLoad)
    READ_PROPERTY(bool, showFilters, changed, !loading() && errorMessage().isEmpty() && !isEmpty())
    COMPUTED_PROPERTY(bool, isEmpty, changed)
    READ_PROPERTY(bool, noMatch, changed, !isEmpty() && _visibleSections == 0)
    READ_PROPERTY(QString, editingId, changed, _editingId)
    VALUE_PROPERTY(QString, editText, setEditText, changed, _editText)
    // A rule being edited whose text differs from the stored one, as the service keeps it
    // (trimmed); an emptied field saves nothing, so it loses nothing either.
    COMPUTED_PROPERTY(bool, hasUnsavedChanges, changed)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load. Pull to retry.");
    static inline const QString teachSeed = QStringLiteral("I have a rule: ");
    // Told when a reload no longer holds the rule being edited.
    static inline const QString editedRuleGoneTitle = QStringLiteral("This rule was removed elsewhere.");
    static inline const QString editedRuleGoneText = QStringLiteral("Your edit could not be saved.");

    explicit PlaybooksPageViewModel(QObject* parent = nullptr);

    bool isFiltering() const { return !_category.isEmpty() || !_search.trimmed().isEmpty(); }
    // The entries of each bucket as loaded (tests read them).
    const QHash<QString, QList<PlaybookNoteEntry>>& buckets() const { return _buckets; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearch(const QString& text);
    Q_INVOKABLE void setCategory(const QString& key);  // "" for every category
    Q_INVOKABLE void toggleSection(const QString& key);
    // Opens the rule's edit; with another rule's edit holding unsaved text, asks first.
    Q_INVOKABLE void startEditing(const QString& noteId);
    Q_INVOKABLE void cancelEditing();
    // Asked by the edit field as it appears: true for the edit just opened, and for a field
    // built in place of one that had the keys while they are nowhere else (`keysNowhere`). The
    // list builds its rows anew at every keystroke of the search, a category, a section opened
    // or a reload; a row built again must not take the keys from wherever the user is typing.
    Q_INVOKABLE bool takeEditFocus(bool keysNowhere);
    // Told by the edit field when its row went with the keys: the caret it had.
    Q_INVOKABLE void editFieldDroppedKeys(int caret);
    // Where the field taking the keys puts the caret: -1 after the text (an edit just opened).
    Q_INVOKABLE int editCaret() const { return _editCaret; }
    Q_INVOKABLE void saveEdit() { auto task = saveEditing(); }
    // The question's Save on leaving: waits for a save still on its way, else saves.
    QCoro::Task<bool> saveEditingOnLeaving();
    // The edit saved: true once it went through (or there was nothing to save).
    QCoro::Task<bool> saveEditing();
    Q_INVOKABLE void removeRule(const QString& noteId);
    Q_INVOKABLE void rowAction(const QString& noteId, const QString& action);
    // The composer takes the focus with "I have a rule: " as its draft.
    Q_INVOKABLE void teachRule();

signals:
    void changed();

private:
    QCoro::Task<bool> loadRules(bool silent);
    // The rule's edit open with its stored text, in place of any other.
    void beginEditing(const QString& noteId);
    // The rule being edited is no longer among those loaded: its edit closes with a word.
    void editedRuleGone();
    QCoro::Task<void> saveThenEdit(QString noteId);
    void rebuild();
    const PlaybookNoteEntry* find(const QString& noteId, QString* bucket = nullptr) const;

    std::shared_ptr<NoteRepository> _repo;
    RecordListModel* _rows;
    QHash<QString, QList<PlaybookNoteEntry>> _buckets;
    QSet<QString> _expanded;
    QString _search;
    QString _category;
    QString _editingId;
    QString _editText;
    // An edit just opened whose field has not taken the keys yet.
    bool _editFocusPending = false;
    // The edit's field went with the keys (its row built again) and the caret it had.
    bool _editKeysDropped = false;
    int _editCaret = -1;
    int _visibleSections = 0;
    int _seenGoals = 0;
    bool _silentLoad = false;
    // Leaving the page by the rail, a menu or a shortcut with a rule's edit open asks first.
    EditorLeaveGuard* _leaveGuard = nullptr;
};
