/*
 * Puts together the composer's wording from fixed English strings and the brand's app name. The
 * hint and the disclaimer both test the binding first and look at mode and pending draft only
 * after that, so an unbound composer reads the same in every mode. Nothing is stored between
 * calls.
 */
#include "widgets/composer/composer_texts.h"

#include "config/brand_config.h"

// ownerHint comes back unchanged without a binding, and also for a mode value that none of the
// cases handles.
QString ComposerTexts::hintFor(ComposerMode mode, bool hasBinding, bool paPending, const QString& ownerHint)
{
    if (!hasBinding)
        return ownerHint;
    const QString name = BrandConfig::appName();
    switch (mode) {
    case ComposerMode::you:
        return paPending ? QStringLiteral("Type your reply… (") + name + QStringLiteral("'s draft above will be set aside)")
                         : QStringLiteral("Type your reply…");
    case ComposerMode::youPlusAiRefine:
        return paPending ? QStringLiteral("Tell ") + name + QStringLiteral(" how to refine the draft above…")
                         : QStringLiteral("Tell ") + name + QStringLiteral(" how to reply…");
    // This mode has an empty hint even when ownerHint is set; its explanation comes from
    // disclaimerFor alone.
    case ComposerMode::aiRegen: return {};
    }
    return ownerHint;
}

// With recipient Ana and channel SMS, mode you gives "Sending directly to Ana on SMS."; once a
// draft is pending the channel drops out and the text says the draft will be set aside. The
// aiRegen texts name neither recipient nor channel.
QString ComposerTexts::disclaimerFor(ComposerMode mode, bool hasBinding, bool paPending, const QString& recipient,
                                     const QString& channel)
{
    const QString name = BrandConfig::appName();
    if (!hasBinding)
        return name + QStringLiteral(" AI may make mistakes. Please double-check its output.");
    switch (mode) {
    case ComposerMode::you:
        return paPending
                   ? QStringLiteral("Sending your text directly to ") + recipient + QStringLiteral(". ") + name +
                         QStringLiteral("'s draft will be set aside.")
                   : QStringLiteral("Sending directly to ") + recipient + QStringLiteral(" on ") + channel + QLatin1Char('.');
    case ComposerMode::youPlusAiRefine:
        return paPending ? name + QStringLiteral(" will rewrite the draft to ") + recipient +
                               QStringLiteral(" using your guidance. You'll see the new version above for approval.")
                         : name + QStringLiteral(" will draft a reply to ") + recipient + QStringLiteral(" on ") + channel +
                               QStringLiteral(" from this thread and your guidance, then bring it back for your approval.");
    case ComposerMode::aiRegen:
        return paPending ? name + QStringLiteral(" will draft a fresh reply, replacing the one above.")
                         : name + QStringLiteral(" will draft a reply from scratch and show it above for your approval.");
    }
    return {};
}

// False gives the review text, not an empty string, so whether a status line shows at all is up to
// the caller.
QString ComposerTexts::statusFor(bool drafting)
{
    const QString name = BrandConfig::appName();
    return drafting ? name + QStringLiteral(" is drafting…") : name + QStringLiteral("'s draft is shown above for your review.");
}

QString ComposerTexts::appName() { return BrandConfig::appName(); }
