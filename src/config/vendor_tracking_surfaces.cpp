#include "config/vendor_tracking_surfaces.h"

namespace {
TrackingSurface s(const char* key, const char* label, const char* description, bool defaultOn)
{
    return {QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(description), defaultOn};
}

QList<QPair<QString, QList<TrackingSurface>>> buildCatalogue()
{
    const QList<TrackingSurface> calendar{s("new_invites", "New invites", "Meeting invitations sent to you.", true),
                                          s("conflicts", "Conflicts", "New events that overlap an existing one.", true),
                                          s("starting_soon", "Starting soon", "Events in the next 24 hours.", false)};
    const QList<TrackingSurface> contacts{s("new_contacts", "New contacts", "People added to your contacts.", true)};

    return {
        {QStringLiteral("zoho_books"),
         {s("invoices", "Invoices", "New invoices raised, payments collected, overdue alerts.", true),
          s("bills", "Bills", "Vendor bills received, payment due reminders.", true),
          s("expenses", "Expenses", "Expense entries logged in Books.", false),
          s("banking", "Banking", "Bank-feed transactions and reconciliation.", false)}},
        {QStringLiteral("zoho_crm"),
         {s("leads", "Leads", "New leads + status changes (Qualified, Lost, etc.).", true),
          s("deals", "Deals", "Stage changes, closed-won, closed-lost, deal-of-the-week.", true),
          s("contacts", "Contacts", "New contacts added, profile updates.", false)}},
        {QStringLiteral("zoho_desk"),
         {s("tickets", "Tickets", "New tickets, status changes, customer replies.", true),
          s("escalations", "Escalations", "Tickets crossing SLA, customer complaints.", true),
          s("contacts", "Contacts", "Customer profile changes.", false)}},
        {QStringLiteral("zoho_people"),
         {s("attendance", "Attendance", "Daily check-ins, anomalies, missed punches.", true),
          s("leave", "Leave", "New leave requests + approvals.", true),
          s("employees", "Employees", "Joiners, leavers, role changes.", false)}},
        {QStringLiteral("zoho_projects"),
         {s("tasks", "Tasks", "New tasks, status changes, deadline shifts.", true),
          s("milestones", "Milestones", "Milestone hits and misses.", true),
          s("projects", "Projects", "New projects, completions.", false)}},
        {QStringLiteral("zoho_inventory"),
         {s("salesorders", "Sales orders", "New orders + fulfillment progress.", true),
          s("purchaseorders", "Purchase orders", "New POs + receipt confirmations.", true),
          s("items", "Items", "Stock level changes, low-stock alerts.", false),
          s("contacts", "Contacts", "Customer + vendor profile changes.", false)}},
        {QStringLiteral("razorpay"),
         {s("payments", "Payments", "Successful payments collected.", true), s("refunds", "Refunds", "Refunds processed.", true),
          s("disputes", "Disputes", "Chargebacks and customer disputes.", true),
          s("settlements", "Settlements", "Daily payouts to your bank.", false)}},
        {QStringLiteral("microsoft_outlook"),
         {s("inbox", "Inbox", "New mail landing in your inbox.", true),
          s("important", "Important", "Mail flagged or marked important.", true),
          s("awaiting_reply", "Awaiting reply", "Mail you sent that has been read but not replied to.", false)}},
        {QStringLiteral("microsoft_calendar"), calendar},
        {QStringLiteral("microsoft_onedrive"),
         {s("shared_with_me", "Shared with me", "Files others shared into your OneDrive.", true),
          s("recent_changes", "Recent changes", "Edits to files you own or follow.", false)}},
        {QStringLiteral("microsoft_contacts"), contacts},
        {QStringLiteral("google_workspace_gmail"),
         {s("inbox", "Inbox", "New mail landing in your inbox.", true),
          s("important", "Important", "Mail starred or marked important.", true),
          s("awaiting_reply", "Awaiting reply", "Mail you sent that has been read but not replied to.", false)}},
        {QStringLiteral("google_workspace_calendar"), calendar},
        {QStringLiteral("google_workspace_drive"),
         {s("shared_with_me", "Shared with me", "Files others shared into your Drive.", true),
          s("recent_changes", "Recent changes", "Edits to files you own or follow.", false)}},
        {QStringLiteral("google_workspace_contacts"), contacts},
        {QStringLiteral("google_business_profile"),
         {s("reviews", "Reviews", "New customer reviews on your Google listing.", true),
          s("questions", "Questions", "Customer questions and answers.", true),
          s("photos", "Photos", "New customer photos posted to your listing.", false)}},
        {QStringLiteral("twitter"),
         {s("mentions", "Mentions", "Tweets that mention you (replies, quotes, @-mentions).", true),
          s("dms", "Direct messages", "New DMs.", true),
          s("new_followers", "New followers", "People who started following you.", false)}},
        {QStringLiteral("linkedin"),
         {s("mentions", "Mentions", "Posts and comments that tag you.", true), s("dms", "Direct messages", "New DMs.", true),
          s("connection_requests", "Connection requests", "New connection invitations.", false)}},
    };
}

const QList<TrackingSurface>* find(const QString& key)
{
    for (const auto& [product, surfaces] : trackingSurfaceCatalogue())
        if (product == key)
            return &surfaces;
    return nullptr;
}
}  // namespace

const QList<QPair<QString, QList<TrackingSurface>>>& trackingSurfaceCatalogue()
{
    static const auto catalogue = buildCatalogue();
    return catalogue;
}

QList<TrackingSurface> trackingSurfacesFor(const std::optional<QString>& productKey, const QString& providerKey)
{
    if (productKey && !productKey->isEmpty())
        if (const auto* surfaces = find(*productKey))
            return *surfaces;
    if (const auto* surfaces = find(providerKey))
        return *surfaces;
    return {};
}
