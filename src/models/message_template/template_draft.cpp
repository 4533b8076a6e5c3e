/*
 * Holds the template form's rules without keeping any draft state: callers pass in the text or
 * draft and get a result back. One function finds the numbered blanks, and the next number, the
 * example check, the content document and the variables list all build on it, which keeps them in
 * agreement. The functions that report errors are separate from those that build JSON:
 * buildContent runs no checks, so a blank without an example is written as an empty text.
 */
#include "models/message_template/template_draft.h"

#include <QRegularExpression>
#include <algorithm>

namespace TemplateDraft {

namespace {
const QRegularExpression& blankPattern()
{
    // Compiled once and shared; group 1 holds the digits without the braces.
    static const QRegularExpression pattern(QStringLiteral("\\{\\{(\\d+)\\}\\}"));
    return pattern;
}
}  // namespace

QList<int> extractPlaceholderIndices(const QString& text)
{
    QList<int> out;
    auto it = blankPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        bool ok = false;
        const int n = match.capturedView(1).toInt(&ok);
        // toInt clears `ok` when the digits do not fit an int. Duplicates are compared as numbers,
        // so "{{3}} {{1}} {{03}}" gives 1, 3.
        if (ok && n > 0 && !out.contains(n))
            out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

int nextPlaceholderIndex(const QString& text)
{
    const auto blanks = extractPlaceholderIndices(text);
    // The list is sorted, so its last entry is the highest: "{{1}} {{4}}" gives 5.
    return blanks.isEmpty() ? 1 : blanks.last() + 1;
}

Edit insertBlank(const QString& text, int selectionStart, int selectionEnd)
{
    // The number comes from the whole text, before the selection is replaced, so a selected blank
    // still counts: replacing all of "{{1}}" gives "{{2}}".
    const QString token = QStringLiteral("{{") + QString::number(nextPlaceholderIndex(text)) + QStringLiteral("}}");
    const int size = int(text.size());
    if (selectionStart < 0 || selectionEnd < 0 || selectionStart > size || selectionEnd > size)
        return {text + token, int(text.size() + token.size())};
    // A selection may run backwards. In "Hello Bob" with start 9 and end 6, "Bob" is replaced,
    // giving "Hello {{1}}" with the cursor at 11.
    const int from = std::min(selectionStart, selectionEnd);
    const int to = std::max(selectionStart, selectionEnd);
    QString next = text;
    next.replace(from, to - from, token);
    return {next, int(from + token.size())};
}

QString filterName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Explicit ranges keep out accented and other non-ASCII letters. Capitals are dropped, not
    // lower-cased: "My_Name1" becomes "y_ame1".
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char('_'))
            out += c;
    return out;
}

QString nameError(const QString& name)
{
    // The verdict is on the trimmed name, so " promo " is valid. Trimming also removes a final
    // newline, which "$" would otherwise let through.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter a name");
    static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_]+$"));
    if (!allowed.match(trimmed).hasMatch())
        return QStringLiteral("Use only lowercase letters, numbers and underscores");
    return {};
}

ordered_json Button::toJson() const
{
    ordered_json j{{"type", Json::sstr(type)}, {"text", Json::sstr(label.trimmed())}};
    // Only the fields of the current type are written, so a url still held by a phone button is
    // not sent.
    if (type == QLatin1String("URL")) {
        j["url"] = Json::sstr(url.trimmed());
        // The single example is wrapped in a list, the shape TemplateButton::fromJson requires.
        if (!exampleUrl.trimmed().isEmpty())
            j["example"] = ordered_json::array({Json::sstr(exampleUrl.trimmed())});
    } else if (type == QLatin1String("PHONE_NUMBER")) {
        j["phone_number"] = Json::sstr(phoneNumber.trimmed());
    }
    return j;
}

QMap<QString, QString> buttonErrors(const Button& button)
{
    // Problems are collected by field, not cut off at the first, so a form can show them together.
    QMap<QString, QString> errors;
    if (button.label.trimmed().isEmpty())
        errors.insert(QStringLiteral("label"), QStringLiteral("Please add a label for this button"));
    if (button.type == QLatin1String("URL")) {
        if (button.url.trimmed().isEmpty())
            errors.insert(QStringLiteral("url"), QStringLiteral("Please add the link this button opens"));
        // Looks for "{{" alone, which is wider than the numbered blanks: "{{name}}" in a link also
        // asks for an example.
        if (button.url.contains(QLatin1String("{{")) && button.exampleUrl.trimmed().isEmpty())
            errors.insert(QStringLiteral("exampleUrl"),
                          QStringLiteral("WhatsApp needs an example link when the URL has a blank"));
    } else if (button.type == QLatin1String("PHONE_NUMBER")) {
        if (button.phoneNumber.trimmed().isEmpty())
            errors.insert(QStringLiteral("phone"), QStringLiteral("Please add the phone number this button calls"));
    }
    return errors;
}

QString buttonTypeFromWire(const QString& wire)
{
    const QString upper = wire.toUpper();
    if (upper == QLatin1String("URL") || upper == QLatin1String("PHONE_NUMBER"))
        return upper;
    return QStringLiteral("QUICK_REPLY");
}

std::optional<int> firstBlankWithoutExample(const Draft& draft)
{
    // value() gives an empty text for a number without an entry, so a missing example and a blank
    // one count alike. With "{{1}} {{2}}" and an example for 1 only, the result is 2.
    for (const int n : extractPlaceholderIndices(draft.body.trimmed()))
        if (draft.examples.value(n).trimmed().isEmpty())
            return n;
    return std::nullopt;
}

ordered_json buildContent(const Draft& draft)
{
    ordered_json components = ordered_json::array();
    // The switch and the text must both be there: a header switched on but left blank adds no
    // component.
    if (draft.headerOn && !draft.header.trimmed().isEmpty())
        components.push_back({{"type", "HEADER"}, {"format", "TEXT"}, {"text", Json::sstr(draft.header.trimmed())}});
    const QString body = draft.body.trimmed();
    ordered_json bodyComponent{{"type", "BODY"}, {"text", Json::sstr(body)}};
    const auto blanks = extractPlaceholderIndices(body);
    if (!blanks.isEmpty()) {
        ordered_json values = ordered_json::array();
        // Values follow the ascending blank numbers, not their order in the text: "{{3}} {{1}}"
        // lists the example of 1, then that of 3.
        for (const int n : blanks)
            values.push_back(Json::sstr(draft.examples.value(n).trimmed()));
        // "body_text" is a list of lists, so two examples give [["Ann", "5pm"]]. The explicit
        // array call builds the outer list.
        bodyComponent["example"] = {{"body_text", ordered_json::array({values})}};
    }
    components.push_back(bodyComponent);
    if (draft.footerOn && !draft.footer.trimmed().isEmpty())
        components.push_back({{"type", "FOOTER"}, {"text", Json::sstr(draft.footer.trimmed())}});
    if (!draft.buttons.isEmpty()) {
        // Two passes group the buttons while keeping the order inside each group: URL, reply A,
        // phone, reply B becomes A, B, URL, phone.
        ordered_json buttons = ordered_json::array();
        for (const auto& b : draft.buttons)
            if (b.type == QLatin1String("QUICK_REPLY"))
                buttons.push_back(b.toJson());
        for (const auto& b : draft.buttons)
            if (b.type != QLatin1String("QUICK_REPLY"))
                buttons.push_back(b.toJson());
        components.push_back({{"type", "BUTTONS"}, {"buttons", buttons}});
    }
    return {{"components", components}};
}

QStringList variables(const QString& body)
{
    QStringList out;
    // Same trimmed body and same reader as buildContent, so these entries match its example values
    // one for one.
    for (const int n : extractPlaceholderIndices(body.trimmed()))
        out << QString::number(n);
    return out;
}

}  // namespace TemplateDraft
