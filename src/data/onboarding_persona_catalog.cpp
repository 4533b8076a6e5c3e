/*
 * Supplies the persona roles, the heading of a role's preview, the checks on a typed website and
 * the column count of a grid of roles. The roles are statics built on first use, and lookups give
 * pointers into them, so callers share them and never free them. One fallback role stands outside
 * the main list, and only findRoleById() searches both. A website takes two steps in order:
 * normalizeWebsite() adds the scheme that isAcceptedWebsite() demands, and the latter passes the
 * bare host to isHostName().
 */
#include "data/onboarding_persona_catalog.h"

namespace PersonaCatalog {

// The order carries through to rolesForType(). The first five roles are for "self", the other six
// for "business". The list must stay unchanged once built, as pointers to its elements are handed
// out.
const QList<PersonaRole>& personaRoles()
{
    // Values are positional. The id, the label and the upper-case value do not follow from one
    // another: "store" is labelled "Retail chain" and carries "MERCHANT", and "celebrity" carries
    // "INFLUENCER". None may be computed from another. Each role has four lines in its first text
    // list and six in its second.
    static const QList<PersonaRole> roles{
        PersonaRole{QStringLiteral("founder"),
                    QStringLiteral("Founder"),
                    QStringLiteral("FOUNDER"),
                    QStringLiteral("assets/icons/ui_rocket.svg"),
                    {QStringLiteral("Stay on top of what your competitors are shipping"),
                     QStringLiteral("Become the voice founders cite in your category"),
                     QStringLiteral("Let investors find you without chasing intros"),
                     QStringLiteral("Catch the story about your company before press calls")},
                    {QStringLiteral("Pulling your last six months of writing."),
                     QStringLiteral("Mapping how investors talk about your space."),
                     QStringLiteral("Reading what your competitors said this week."),
                     QStringLiteral("Stitching together your thought-leadership voice."),
                     QStringLiteral("Watching for moves in your market."), QStringLiteral("Quietly prepping your next post.")},
                    {QStringLiteral("self")}},
        PersonaRole{QStringLiteral("business-leader"),
                    QStringLiteral("Business leader"),
                    QStringLiteral("BUSINESS_LEADER"),
                    QStringLiteral("assets/icons/ui_briefcase.svg"),
                    {QStringLiteral("Handle every email and WhatsApp in your voice so nothing sits unread"),
                     QStringLiteral("Drafts wait for your tap before anything goes out"),
                     QStringLiteral("See exactly what needs your attention today, nothing else"),
                     QStringLiteral("Keep your key relationships warm without hours in your inbox")},
                    {QStringLiteral("Reading through your recent emails and messages."),
                     QStringLiteral("Mapping the conversations that need your attention."),
                     QStringLiteral("Stitching together how you like to communicate."),
                     QStringLiteral("Checking which relationships are waiting on you."),
                     QStringLiteral("Quietly preparing your communication brief."),
                     QStringLiteral("Learning your voice so drafts feel right.")},
                    {QStringLiteral("self")}},
        PersonaRole{QStringLiteral("politician"),
                    QStringLiteral("Political leader"),
                    QStringLiteral("POLITICIAN"),
                    QStringLiteral("assets/icons/political.svg"),
                    {QStringLiteral("Catch every attack from your opponents before it spreads"),
                     QStringLiteral("Reply to thousands of constituents without losing your voice"),
                     QStringLiteral("Own the narrative on the issues you have fought for"),
                     QStringLiteral("Never miss the moment that owns the news cycle")},
                    {QStringLiteral("Cross-referencing your speeches."), QStringLiteral("Reading the room in your constituency."),
                     QStringLiteral("Pulling who said what about you this week."),
                     QStringLiteral("Mapping your stances on the issues you care about."),
                     QStringLiteral("Stitching your past statements into a brief."),
                     QStringLiteral("Quietly catching what others missed.")},
                    {QStringLiteral("self")}},
        PersonaRole{QStringLiteral("celebrity"),
                    QStringLiteral("Celebrity"),
                    QStringLiteral("INFLUENCER"),
                    QStringLiteral("assets/icons/star.svg"),
                    {QStringLiteral("Catch every story being written about you, good or bad"),
                     QStringLiteral("Reply to your fans in your voice without burning hours"),
                     QStringLiteral("Spot brand partnerships before your agent forwards them"),
                     QStringLiteral("Stay culturally relevant between projects")},
                    {QStringLiteral("Reading what your audience is saying back."),
                     QStringLiteral("Mapping the takes that pulled your numbers."),
                     QStringLiteral("Watching how the press is covering you this week."),
                     QStringLiteral("Stitching the chatter into a weekly brief."),
                     QStringLiteral("Catching the brand interest around your handle."),
                     QStringLiteral("Quietly prepping your next sharable beat.")},
                    {QStringLiteral("self")}},
        PersonaRole{QStringLiteral("content-creator"),
                    QStringLiteral("Content creator"),
                    QStringLiteral("CONTENT_CREATOR"),
                    QStringLiteral("assets/icons/ui_edit.svg"),
                    {QStringLiteral("Catch every story and comment about you before it slips past"),
                     QStringLiteral("Reply to your fans in your voice so nothing sits unanswered"),
                     QStringLiteral("Spot brand-deal signals before your manager forwards them"),
                     QStringLiteral("Stay on top of what is working in your niche so you know where to double down")},
                    {QStringLiteral("Reading your recent posts and audience responses."),
                     QStringLiteral("Mapping what your fans are saying this week."),
                     QStringLiteral("Watching which content pulled the most engagement."),
                     QStringLiteral("Catching the brand interest around your handles."),
                     QStringLiteral("Stitching together your niche and voice profile."),
                     QStringLiteral("Quietly building a picture of what is working.")},
                    {QStringLiteral("self")}},
        PersonaRole{QStringLiteral("store"),
                    QStringLiteral("Retail chain"),
                    QStringLiteral("MERCHANT"),
                    QStringLiteral("assets/icons/office.svg"),
                    {QStringLiteral("See what your customers are saying across WhatsApp and email"),
                     QStringLiteral("Reply to buyers in your voice so nothing sits unanswered"),
                     QStringLiteral("Keep every supplier and customer conversation in one place"),
                     QStringLiteral("Hear which products buyers keep asking about, across every store")},
                    {QStringLiteral("Reading your customer conversation history."),
                     QStringLiteral("Mapping what needs a reply today."),
                     QStringLiteral("Checking what your buyers are asking about."),
                     QStringLiteral("Stitching together a picture of your store activity."),
                     QStringLiteral("Quietly preparing your first store brief."),
                     QStringLiteral("Looking at what your customers are saying.")},
                    {QStringLiteral("business")}},
        PersonaRole{QStringLiteral("restaurant-chain"),
                    QStringLiteral("Restaurant chain"),
                    QStringLiteral("RESTAURANT_OWNER"),
                    QStringLiteral("assets/icons/cup.svg"),
                    {QStringLiteral("Never miss a guest message or order question on WhatsApp"),
                     QStringLiteral("Catch reviews and complaints early before they spread"),
                     QStringLiteral("Know what locals are saying about each outlet in your chain"),
                     QStringLiteral("Replies drafted in your voice, waiting for your approval before anything goes out")},
                    {QStringLiteral("Reading what your guests are saying across your outlets."),
                     QStringLiteral("Mapping the reviews and feedback coming in this week."),
                     QStringLiteral("Looking at what your WhatsApp conversations need today."),
                     QStringLiteral("Checking the chatter around each of your locations."),
                     QStringLiteral("Stitching together your guest communications brief."),
                     QStringLiteral("Quietly building a picture of your chain activity.")},
                    {QStringLiteral("business")}},
        PersonaRole{QStringLiteral("brand"),
                    QStringLiteral("D2C brand"),
                    QStringLiteral("BRAND"),
                    QStringLiteral("assets/icons/ui_heart.svg"),
                    {QStringLiteral("Catch every mention and review the moment it appears"),
                     QStringLiteral("Know how your brand is talked about before it trends"),
                     QStringLiteral("See which content drives people to your page and do more of it"),
                     QStringLiteral("Respond to comments and reviews in your brand voice, nothing missed")},
                    {QStringLiteral("Scanning what people are saying about your brand."),
                     QStringLiteral("Mapping mentions across every channel we can reach."),
                     QStringLiteral("Reading the sentiment behind recent reviews."),
                     QStringLiteral("Stitching together your brand reputation brief."),
                     QStringLiteral("Watching how your audience is responding."),
                     QStringLiteral("Catching the conversations worth your time.")},
                    {QStringLiteral("business")}},
        PersonaRole{QStringLiteral("digital-brand"),
                    QStringLiteral("Digital brand"),
                    QStringLiteral("DIGITAL_BRAND"),
                    QStringLiteral("assets/icons/ui_globe.svg"),
                    {QStringLiteral("Know what your competitors are shipping before your customers do"),
                     QStringLiteral("Stay on top of developer sentiment and community conversations about your product"),
                     QStringLiteral("Catch market timing signals so you know when to move"),
                     QStringLiteral("Respond to product feedback in your brand voice, nothing missed")},
                    {QStringLiteral("Reading what developers are saying about your category."),
                     QStringLiteral("Mapping competitor activity and launch patterns."),
                     QStringLiteral("Scanning community channels for product mentions."),
                     QStringLiteral("Stitching together your competitive intelligence brief."),
                     QStringLiteral("Watching for growth signals in your market."),
                     QStringLiteral("Catching the conversations that are worth your time.")},
                    {QStringLiteral("business")}},
        PersonaRole{QStringLiteral("vc-fund"),
                    QStringLiteral("VC fund"),
                    QStringLiteral("VC_FUND"),
                    QStringLiteral("assets/icons/trending_up.svg"),
                    {QStringLiteral("See what each portfolio company is shipping, without chasing updates"),
                     QStringLiteral("Catch deal signals before they become common knowledge"),
                     QStringLiteral("Write to founders and LPs in a voice that sounds like you"),
                     QStringLiteral("Build LP-ready briefs without hours of spreadsheet work")},
                    {QStringLiteral("Reading what your portfolio companies shipped this week."),
                     QStringLiteral("Mapping deal signals in your investment space."),
                     QStringLiteral("Watching the founder conversations on X."),
                     QStringLiteral("Stitching together your portfolio brief."),
                     QStringLiteral("Catching the round nobody announced yet."),
                     QStringLiteral("Pulling the signals worth your time.")},
                    {QStringLiteral("business")}},
        PersonaRole{QStringLiteral("poultry-farm"),
                    QStringLiteral("Poultry farm"),
                    QStringLiteral("POULTRY_FARMER"),
                    QStringLiteral("assets/icons/sprout.svg"),
                    {QStringLiteral("Stay ahead of price news in your market so you know when to move"),
                     QStringLiteral("Catch disease alerts and flock health signals before they escalate"),
                     QStringLiteral("Keep every buyer and supplier conversation in one place"),
                     QStringLiteral("Replies to your contacts drafted in your voice, waiting for your tap")},
                    {QStringLiteral("Reading price reports and market news for your region."),
                     QStringLiteral("Mapping what your buyers and suppliers are saying."),
                     QStringLiteral("Checking for alerts and updates in your flock health news."),
                     QStringLiteral("Stitching together your poultry operation brief."),
                     QStringLiteral("Looking at what your contacts are moving on."),
                     QStringLiteral("Quietly building a picture of your farm activity.")},
                    {QStringLiteral("business")}},
    };
    return roles;
}

// Kept apart from personaRoles(), so a caller that lists roles has to add it. It names both
// account types, yet rolesForType() does not return it, since that goes through the main list
// only.
const PersonaRole& freestyleRole()
{
    // The fourth value is the single character U+2728, where the roles of the main list have an
    // asset path; code that loads it as a file must tell the two apart.
    static const PersonaRole role = PersonaRole{
        QStringLiteral("freestyle"),
        QStringLiteral("Something else"),
        QStringLiteral("OTHER"),
        QStringLiteral("\u2728"),
        {QStringLiteral("I research your world from what you tell me and what is public"),
         QStringLiteral("You confirm what I found and correct anything off"),
         QStringLiteral("I shape a workspace around exactly what you do"),
         QStringLiteral("Add or drop what I track any time, no rebuild")},
        {QStringLiteral("Reading what is public about your world."), QStringLiteral("Mapping how your kind of operation works."),
         QStringLiteral("Figuring out what is worth watching for you."),
         QStringLiteral("Stitching together a picture of what you do."), QStringLiteral("Sketching a workspace that fits you."),
         QStringLiteral("Quietly preparing your first brief.")},
        {QStringLiteral("self"), QStringLiteral("business")}};
    return role;
}

// Gives a pointer into the static roles, or null for an absent or unknown id, so callers must test
// the result. The comparison is exact: "founder" is found, "Founder" and "FOUNDER" are not.
const PersonaRole* findRoleById(const std::optional<QString>& id)
{
    if (!id)
        return nullptr;
    // The list searched below does not hold this role; without a test of its own, "freestyle"
    // would come back as null.
    if (*id == freestyleRole().id)
        return &freestyleRole();
    // The loop variable must stay a reference: the address returned has to be that of the list's
    // element, not of a copy that ends with the iteration. The same holds in rolesForType().
    for (const auto& role : personaRoles())
        if (role.id == *id)
            return &role;
    return nullptr;
}

// "self" gives five roles, from founder to content-creator, and "business" six, from store to
// poultry-farm. Any type that no role names gives an empty list, not an error. The list belongs to
// the caller; the roles its pointers lead to do not.
QList<const PersonaRole*> rolesForType(const QString& accountType)
{
    QList<const PersonaRole*> out;
    for (const auto& role : personaRoles())
        if (role.accountTypes.contains(accountType))
            out << &role;
    return out;
}

// Picks the article by the first letter, not by sound: "Founder" gives "What you'll get as a
// Founder", and a label such as "Artist" would take "an". No label of the main list starts with a
// vowel.
QString previewHeading(const QString& label)
{
    // Compared with the role's own label, so this case still holds if that label is reworded.
    // Without it the heading would read "What you'll get as a Something else".
    if (label == freestyleRole().label)
        return QStringLiteral("What you'll get");
    // front() must not be called on an empty string, so an empty label yields a null QChar, which
    // the next line counts as no vowel.
    const QChar first = label.isEmpty() ? QChar() : label.front().toLower();
    const bool vowel = QStringLiteral("aeiou").contains(first) && !first.isNull();
    return QStringLiteral("What you'll get as ") + (vowel ? QStringLiteral("an") : QStringLiteral("a")) + QLatin1Char(' ') +
           label;
}

std::optional<QString> normalizeWebsite(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A scheme is a scheme in any case ("HTTPS://" typed with caps lock on); it is kept as typed.
    if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

namespace {
bool isHostName(const QString& host)
{
    // 253 characters is the longest host name DNS allows in text form, and the 63 below is its
    // limit for one label.
    if (host.isEmpty() || host.size() > 253)
        return false;
    // The one name accepted without a dot, so it has to be tested before the dot rule.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (!host.contains(QLatin1Char('.')))
        return false;
    // split() keeps empty parts, so a leading, trailing or doubled dot shows up as an empty label:
    // "a.b." gives "a", "b" and an empty one, and is refused.
    for (const QString& label : host.split(QLatin1Char('.'))) {
        // isEmpty() has to come first, as front() and back() must not be called on an empty
        // string.
        if (label.isEmpty() || label.size() > 63 || label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-'))
            return false;
        // isLetterOrNumber() accepts letters of every script, hence the 0x7F bound; an
        // international name passes only in its ASCII "xn--" form.
        for (const QChar c : label)
            if (c.unicode() > 0x7F || (!c.isLetterOrNumber() && c != QLatin1Char('-')))
                return false;
    }
    return true;
}
}  // namespace

bool isAcceptedWebsite(const QString& address)
{
    // Covers the whole address, path and query included: up to 0x20 are the control characters and
    // the space, and 0x7F is DEL. Characters above that pass here, but isHostName() refuses them
    // in the host.
    for (const QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return false;
    qsizetype start = 0;
    if (address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        start = 8;
    else if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        start = 7;
    else
        return false;
    // The authority runs to the nearest of the three marks, or to the end if there is none. In
    // "a.b?x=/y" the '?' must win over the later '/', hence the minimum. The search begins at
    // `start` so that the scheme's own slashes are not found.
    qsizetype end = address.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype at = address.indexOf(stop, start); at >= 0)
            end = qMin(end, at);
    QString authority = address.mid(start, end - start);
    // In an authority, the text before '@' is user information, not the host. An '@' later in the
    // path is allowed, since only the authority is looked at.
    if (authority.contains(QLatin1Char('@')))
        return false;
    // Splits at the first colon, so a second one lands in the port text and fails the digit test.
    // An IPv6 literal such as [::1] is refused that way.
    if (const qsizetype colon = authority.indexOf(QLatin1Char(':')); colon >= 0) {
        const QString port = authority.mid(colon + 1);
        if (port.isEmpty() || port.size() > 5)
            return false;
        // Compared with '0' to '9' directly, as QChar::isDigit() would also take the digits of
        // other scripts.
        for (const QChar c : port)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        authority.truncate(colon);
    }
    // An address that is only a scheme arrives here with an empty host and gives false.
    return isHostName(authority);
}

// Tests the width bands from the widest down, so the order of the checks matters. The result lies
// between 1 and 5 and is never 0, whatever the arguments.
int gridColumns(int roleCount, double width)
{
    // Only in this band does the number of roles count: 3 roles give 3 columns, the six "business"
    // roles give 5 and so a second row, and 0 is raised to 1.
    if (width >= 900)
        return qBound(1, roleCount, 5);
    // From 620 to just under 900 the count is fixed, so two roles leave a column empty.
    if (width >= 620)
        return 3;
    return 2;
}

}  // namespace PersonaCatalog
