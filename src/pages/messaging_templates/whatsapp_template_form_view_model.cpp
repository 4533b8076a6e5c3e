/*
 * Keeps the state behind the template form and turns it into one create or update request. start()
 * fills the fields from the template handed over, or with defaults, and then stores a signature of
 * them; hasUnsavedChanges() compares the present signature with that one, so a new editable field
 * has to be added to _signature() as well. setBody() keeps the example values in step with the
 * blanks in the text. submitTask() runs the checks, builds the content from a copy of the draft
 * and hands the request to act(); success marks the form as submitted before the page closes.
 */
#include "pages/messaging_templates/whatsapp_template_form_view_model.h"

#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

#include "services/user_feedback.h"
#include "utils/keyed_table.h"
#include "utils/text_characters.h"

namespace {
struct Choice {
    const char* value;
    const char* label;
};
const Choice kLanguages[] = {{"en", "English"},  {"en_US", "English (US)"}, {"en_GB", "English (UK)"}, {"hi", "Hindi"},
                             {"bn", "Bengali"},  {"ta", "Tamil"},           {"te", "Telugu"},          {"mr", "Marathi"},
                             {"gu", "Gujarati"}, {"kn", "Kannada"},         {"ml", "Malayalam"},       {"pa", "Punjabi"},
                             {"es", "Spanish"},  {"ar", "Arabic"}};
struct ButtonKind {
    const char* type;
    const char* label;
    const char* icon;
    const char* labelHint;
};
// The order matters twice: kindOf() falls back to the first row, so the quick reply has to stay
// there, and buttonTypes() lists the kinds in this order.
const ButtonKind kButtonKinds[] = {{"QUICK_REPLY", "Quick reply", "assets/icons/ui_chat.svg", "e.g. Yes"},
                                   {"URL", "Link", "assets/icons/link.svg", "e.g. Track order"},
                                   {"PHONE_NUMBER", "Phone number", "assets/icons/contacts.svg", "e.g. Track order"}};
// A type outside the three is a quick reply.
const ButtonKind& kindOf(const QString& type)
{
    const auto* kind = entryKeyed(kButtonKinds, &ButtonKind::type, type);
    return kind ? *kind : kButtonKinds[0];
}
}  // namespace

WhatsAppTemplateFormViewModel::WhatsAppTemplateFormViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The guard gets submitTask() and not submit(), because the task carries a result: it yields
    // false when a check stops the submit, and the form is then still unsaved.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your template before leaving?"),
        [this] { return submitTask(); });
}

QString WhatsAppTemplateFormViewModel::_signature() const
{
    // A section that is switched off counts as empty text. Switching on a header without typing in
    // it is therefore no edit, and neither is text typed into a section that was off and is off
    // again.
    QStringList parts{_name, _language, _category, _body, _headerOn ? _header : QString(), _footerOn ? _footer : QString()};
    // The blank's number is part of the entry, so the same value under another blank counts as a
    // change. A blank without a value still adds "1=".
    for (auto it = _examples.cbegin(); it != _examples.cend(); ++it)
        parts << QString::number(it.key()) + QLatin1Char('=') + it.value();
    // Five entries for each button, even when its texts are empty, so adding, removing or
    // reordering buttons shows up too.
    for (const auto& b : _buttons)
        parts << b.type << b.label << b.url << b.phoneNumber << b.exampleUrl;
    // The separator is a control character that is not normally typed. Without it a name "ab"
    // followed by "c" would compare equal to "a" followed by "bc".
    return parts.join(QChar(0x1f));
}

// A template on its way to WhatsApp is no edit to lose: leaving meanwhile asks nothing (a Discard
// would not call it back), and its answer is told wherever the user has gone.
bool WhatsAppTemplateFormViewModel::hasUnsavedChanges() const { return !_submitted && !busy() && _signature() != _started; }

// Resets the whole form, so the same object can be started again. The order counts: the template
// first, since isEdit() and isApproved() read it, then the fields, then the body, and the
// signature last.
void WhatsAppTemplateFormViewModel::start(const QVariant& templateToEdit)
{
    _template.reset();
    // The type has to match exactly; nothing is converted. An invalid QVariant, or one holding
    // another type, gives the form for a new template.
    if (templateToEdit.metaType() == QMetaType::fromType<MessageTemplate>())
        _template = templateToEdit.value<MessageTemplate>();
    const auto& t = _template;
    // Set directly and not through typeName(), which leaves the name alone in an edit and filters
    // it otherwise. A stored name is thus kept letter for letter.
    _name = t ? t->templateName : QString();
    _language = t ? t->language : QStringLiteral("en");
    // A stored template without a category shows as UTILITY, and unless it is approved an update
    // then sends UTILITY.
    _category = t && t->category ? *t->category : QStringLiteral("UTILITY");
    const auto* body = t ? t->content.body() : nullptr;
    const auto* header = t ? t->content.header() : nullptr;
    const auto* footer = t ? t->content.footer() : nullptr;
    // The switch follows the text: a header component that has no text loads as switched off, and
    // the footer below works the same way.
    _header = header ? header->text.value_or(QString()) : QString();
    _headerOn = !_header.isEmpty();
    _footer = footer ? footer->text.value_or(QString()) : QString();
    _footerOn = !_footer.isEmpty();
    _buttons.clear();
    if (const auto* buttons = t ? t->content.buttonsComponent() : nullptr; buttons && buttons->buttons) {
        // A template WhatsApp holds may bring more than three: all are shown.
        for (const auto& b : *buttons->buttons) {
            TemplateDraft::Button entry;
            entry.type = TemplateDraft::buttonTypeFromWire(b.type);
            entry.label = b.text;
            entry.url = b.url.value_or(QString());
            entry.phoneNumber = b.phoneNumber.value_or(QString());
            // Just the first example address is loaded, as a button here has room for one.
            entry.exampleUrl = b.example && !b.example->isEmpty() ? b.example->first() : QString();
            _buttons << entry;
        }
    }
    // The loaded buttons get no error entries here, so this list can be shorter than _buttons
    // until _validate() has run.
    _buttonErrors.clear();
    _errors.clear();
    // Stored example values are not loaded: every example field starts empty.
    _examples.clear();
    _body.clear();
    emit startedChanged();
    emit nameChanged();
    emit choicesChanged();
    emit sectionsChanged();
    emit buttonsChanged();
    emit errorsChanged();
    // Has to come after the examples are cleared. If the old and the new template both had a blank
    // 1, the old value would otherwise stay in its field.
    setBody(body ? body->text.value_or(QString()) : QString());
    _submitted = false;
    // Taken after setBody(), which adds an empty example for each blank. Taken earlier, it would
    // lack the "1=" of a body with one blank, and the untouched form would count as edited.
    _started = _signature();
}

QString WhatsAppTemplateFormViewModel::title() const
{
    return isEdit() ? QStringLiteral("Edit template") : QStringLiteral("New template");
}

QString WhatsAppTemplateFormViewModel::submitLabel() const
{
    return isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Submit for review");
}

// The language is fixed in an edit, so the call is then ignored without a signal. An empty code
// means "en".
void WhatsAppTemplateFormViewModel::setLanguage(const QString& code)
{
    if (isEdit())
        return;
    const QString next = code.isEmpty() ? QStringLiteral("en") : code;
    if (next == _language)
        return;
    _language = next;
    emit choicesChanged();
}

// Unlike the language, the category stays open in an edit until the template is approved. Setting
// the value it already has emits nothing.
void WhatsAppTemplateFormViewModel::setCategory(const QString& category)
{
    if (isApproved())
        return;
    const QString next = category.isEmpty() ? QStringLiteral("UTILITY") : category;
    if (next == _category)
        return;
    _category = next;
    emit choicesChanged();
}

// A category other than these two, such as AUTHENTICATION, has no helper text and gives an empty
// string.
QString WhatsAppTemplateFormViewModel::categoryHelper() const
{
    if (_category == QLatin1String("MARKETING"))
        return QStringLiteral("Promotions, offers, and updates");
    if (_category == QLatin1String("UTILITY"))
        return QStringLiteral("Order confirmations, account alerts, and reminders");
    return {};
}

QVariantList WhatsAppTemplateFormViewModel::languages()
{
    QVariantList out;
    for (const auto& l : kLanguages)
        out << QVariantMap{{QStringLiteral("value"), QString::fromUtf8(l.value)},
                           {QStringLiteral("label"), QString::fromUtf8(l.label)}};
    return out;
}

// The property is announced by startedChanged, not by choicesChanged, so picking another category
// does not by itself make a bound list read its rows again.
QVariantList WhatsAppTemplateFormViewModel::categories() const
{
    QVariantList out{
        QVariantMap{{QStringLiteral("value"), QStringLiteral("MARKETING")},
                    {QStringLiteral("label"), QStringLiteral("Marketing")}},
        QVariantMap{{QStringLiteral("value"), QStringLiteral("UTILITY")}, {QStringLiteral("label"), QStringLiteral("Utility")}}};
    // A category outside the two (an authentication template) is shown as it is.
    if (_category != QLatin1String("MARKETING") && _category != QLatin1String("UTILITY"))
        out << QVariantMap{{QStringLiteral("value"), _category},
                           {QStringLiteral("label"), MessageTemplate{.category = _category}.categoryDisplayName()}};
    return out;
}

// Builds fresh maps on each read, so changing them does not reach _buttons; edits go through
// setButtonField(). "typeLabel" names the kind, while "label" is the text typed for the button.
QVariantList WhatsAppTemplateFormViewModel::buttons() const
{
    QVariantList out;
    for (const auto& b : _buttons)
        out << QVariantMap{{QStringLiteral("type"), b.type},
                           {QStringLiteral("typeLabel"), QString::fromUtf8(kindOf(b.type).label)},
                           {QStringLiteral("icon"), QString::fromUtf8(kindOf(b.type).icon)},
                           {QStringLiteral("labelHint"), QString::fromUtf8(kindOf(b.type).labelHint)},
                           {QStringLiteral("label"), b.label},
                           {QStringLiteral("url"), b.url},
                           {QStringLiteral("phone"), b.phoneNumber},
                           {QStringLiteral("exampleUrl"), b.exampleUrl}};
    return out;
}

// Each "value" is a type that addButton() takes. The icon is under "iconAsset" here but under
// "icon" in buttons().
QVariantList WhatsAppTemplateFormViewModel::buttonTypes()
{
    QVariantList out;
    for (const auto& k : kButtonKinds)
        out << QVariantMap{{QStringLiteral("value"), QString::fromUtf8(k.type)},
                           {QStringLiteral("label"), QString::fromUtf8(k.label)},
                           {QStringLiteral("iconAsset"), QString::fromUtf8(k.icon)}};
    return out;
}

// Returns the text the field has to show. When the filter turns what was typed back into the
// present name, nameChanged is not emitted, so the field must take the returned value to lose the
// refused characters.
QString WhatsAppTemplateFormViewModel::typeName(const QString& text)
{
    if (isEdit())
        return _name;
    const QString kept = TemplateDraft::filterName(text);
    if (kept != _name) {
        _name = kept;
        emit nameChanged();
    }
    return kept;
}

// Leaves _examples with exactly one entry for each blank in the text. The examples are updated
// before the signals go out, so a handler that calls exampleOf() finds the new set; _blanks itself
// is still the old list while bodyChanged is handled.
void WhatsAppTemplateFormViewModel::setBody(const QString& text)
{
    const bool changed = text != _body;
    _body = text;
    const auto blanks = TemplateDraft::extractPlaceholderIndices(text);
    // An example stays while its blank does; a blank typed anew starts empty.
    for (auto it = _examples.begin(); it != _examples.end();)
        it = blanks.contains(it.key()) ? std::next(it) : _examples.erase(it);
    for (const int n : blanks)
        if (!_examples.contains(n))
            _examples.insert(n, QString());
    if (changed)
        emit bodyChanged();
    // Typing ordinary words leaves the list of blanks equal, so the example fields are not
    // announced anew at each keystroke.
    if (blanks != _blanks) {
        _blanks = blanks;
        emit blanksChanged();
    }
}

int WhatsAppTemplateFormViewModel::insertBlank(int selectionStart, int selectionEnd)
{
    // The new text is worked out beside _body, so a refused blank leaves the body, the blanks and
    // the examples untouched. A text that lands exactly on the limit is accepted.
    const auto edit = TemplateDraft::insertBlank(_body, selectionStart, selectionEnd);
    // The field stops typing at the limit; a blank that would pass it is not put in, or the body
    // sent would differ from the one shown.
    if (textCharacters(edit.text) > TemplateDraft::maxBodyCharacters)
        return -1;
    setBody(edit.text);
    return edit.cursor;
}

// A number without a blank is ignored, which keeps the keys of _examples equal to the blanks in
// the body. No signal follows, since exampleOf() is a plain call and not a property.
void WhatsAppTemplateFormViewModel::setExample(int blank, const QString& text)
{
    if (_examples.contains(blank))
        _examples[blank] = text;
}

void WhatsAppTemplateFormViewModel::addButton(const QString& type)
{
    // Compared with >= because a loaded template may already hold more than three buttons.
    if (_buttons.size() >= maxButtons)
        return;
    TemplateDraft::Button b;
    b.type = TemplateDraft::buttonTypeFromWire(type);
    _buttons << b;
    // The new button starts without errors and is first checked at the next submit.
    _buttonErrors << QVariantMap{};
    emit buttonsChanged();
    emit errorsChanged();
}

void WhatsAppTemplateFormViewModel::removeButton(int index)
{
    if (index < 0 || index >= _buttons.size())
        return;
    _buttons.removeAt(index);
    // The error entry goes with its button so the later ones keep their place: after a failed
    // submit with an error on the third button, removing the first leaves that error at index 1,
    // where its button now is. The check covers a list that is still shorter than _buttons.
    if (index < _buttonErrors.size())
        _buttonErrors.removeAt(index);
    emit buttonsChanged();
    emit errorsChanged();
}

// Emits nothing: a view using buttons() as its model would otherwise be given a new list at each
// keystroke. An unknown field name changes nothing, and an error already shown stays until the
// next submit.
void WhatsAppTemplateFormViewModel::setButtonField(int index, const QString& field, const QString& text)
{
    if (index < 0 || index >= _buttons.size())
        return;
    auto& b = _buttons[index];
    if (field == QLatin1String("label"))
        b.label = text;
    else if (field == QLatin1String("url"))
        b.url = text;
    else if (field == QLatin1String("phone"))
        b.phoneNumber = text;
    else if (field == QLatin1String("exampleUrl"))
        b.exampleUrl = text;
}

// A copy of the inputs, so typing after a submit does not alter the request being built. The text
// of a switched-off section is included along with its switch.
TemplateDraft::Draft WhatsAppTemplateFormViewModel::draft() const
{
    TemplateDraft::Draft d;
    d.headerOn = _headerOn;
    d.header = _header;
    d.body = _body;
    d.examples = _examples;
    d.footerOn = _footerOn;
    d.footer = _footer;
    d.buttons = _buttons;
    return d;
}

// Gathers all errors in one pass instead of stopping at the first, and replaces both error lists
// before the single errorsChanged, so a view reads them as a pair.
bool WhatsAppTemplateFormViewModel::_validate()
{
    QVariantMap errors;
    // The name is locked in an edit, so an error on it could not be put right by the user.
    if (!isEdit())
        if (const QString e = TemplateDraft::nameError(_name); !e.isEmpty())
            errors.insert(QStringLiteral("name"), e);
    if (_body.trimmed().isEmpty())
        errors.insert(QStringLiteral("body"), QStringLiteral("Please add body text"));
    else if (textCharacters(_body.trimmed()) > TemplateDraft::maxBodyCharacters)
        errors.insert(QStringLiteral("body"), QStringLiteral("The body can be at most 1024 characters"));
    QVariantList buttonErrors;
    bool buttonsPass = true;
    // Each button gets a map, even an empty one, because errors are matched to buttons by index.
    // With two buttons and a fault in the second, the list is an empty map followed by a filled
    // one, and the result is false.
    for (const auto& b : _buttons) {
        QVariantMap own;
        const auto found = TemplateDraft::buttonErrors(b);
        for (auto it = found.begin(); it != found.end(); ++it)
            own.insert(it.key(), it.value());
        buttonsPass = buttonsPass && own.isEmpty();
        buttonErrors << own;
    }
    _errors = errors;
    _buttonErrors = buttonErrors;
    emit errorsChanged();
    return errors.isEmpty() && buttonsPass;
}

QString WhatsAppTemplateFormViewModel::failureText(const std::exception& error)
{
    return MessageTemplateService::failureMessage(error, fallbackFailure);
}

// The returned task can be dropped: a QCoro task starts at once and runs on without its handle.
void WhatsAppTemplateFormViewModel::submit() { submitTask(); }

QCoro::Task<bool> WhatsAppTemplateFormViewModel::submitTask()
{
    // Busy is tested first, so a second press neither sends the template twice nor changes the
    // errors shown.
    if (busy() || !_validate())
        co_return false;
    const auto d = draft();
    // A missing example is told by a toast and not through _errors, and one at a time: with blanks
    // 2 and 3 empty, the first one found is named.
    if (const auto missing = TemplateDraft::firstBlankWithoutExample(d)) {
        notifyUser(QStringLiteral("WhatsApp needs an example for each blank. Please fill in blank ") + QString::number(*missing) +
                       QLatin1Char('.'),
                   {}, ToastVariant::error);
        co_return false;
    }
    const ordered_json content = TemplateDraft::buildContent(d);
    const QStringList variables = TemplateDraft::variables(d.body);
    // The request works on copies of the service and the values and never touches the form, so it
    // does not depend on the form while it runs.
    MessageTemplateService service = _service;
    Call call;
    if (_template) {
        const QString id = _template->id;
        // An approved template keeps its category: the update names none.
        const std::optional<QString> category = isApproved() ? std::nullopt : std::optional<QString>(_category);
        // The captures live in the lambda object and not in the coroutine's frame, so the Call has
        // to stay alive until the request has finished.
        call = [service, id, category, content, variables]() mutable -> QCoro::Task<void> {
            auto task = service.updateTemplate(id, category, content, variables);
            co_await std::move(task);
        };
    } else {
        const QString category = _category, language = _language, name = _name.trimmed();
        call = [service, category, content, language, name, variables]() mutable -> QCoro::Task<void> {
            auto task = service.createTemplate(category, content, language, name, variables);
            co_await std::move(task);
        };
    }
    Outcome outcome;
    outcome.successTitle = isEdit() ? QStringLiteral("Template updated and sent back to WhatsApp for review.")
                                    : QStringLiteral("Template submitted to WhatsApp for review.");
    // The failure shows as a toast of the answer's own message; nothing stays under the form.
    outcome.failAsError = true;
    outcome.failTextOf = [](const std::exception& e) {
        notifyUser(failureText(e), {}, ToastVariant::error);
        return QString();
    };
    // Once the form has been left the kit tells a refusal under this title, the service's message
    // under it: alone the message would not say what it is about, and the user would take the
    // template for submitted.
    outcome.failTitle = QStringLiteral("Your template was not saved");
    outcome.failText = fallbackFailure;
    // _submitted is set before closePage is emitted. The fields still differ from the starting
    // signature, so in the other order a handler asking hasUnsavedChanges() could take the sent
    // template for an unsaved edit.
    auto task = act(std::move(call), std::move(outcome), [this] {
        _submitted = true;
        emit closePage();
    });
    co_return co_await std::move(task);
}
