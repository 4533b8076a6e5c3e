import QtQml

// The one map from a route's page id to its QML page. A page registers by adding its line here;
// its root item declares `property var route` and reads `route.inputs` (path and query values and
// the extra, as the route table builds them). A page id without a line opens the placeholder page
// until that page exists.
QtObject {
    id: registry
    readonly property string base: "qrc:/App/Views/"
    readonly property var pages: ({
        "ShellRoute": "main/qml/ShellRoute.qml",
        "NotFoundPage": "Common/pages/common/NotFoundPage.qml",
        "PlaceholderPage": "Common/pages/common/PlaceholderPage.qml",
        "LoginScreen": "Auth/pages/auth/LoginScreen.qml",
        "ContactUsPage": "Contact/pages/contact/ContactUsPage.qml",
        "SettingsContactPage": "Contact/pages/contact/SettingsContactPage.qml",
        "AccountsConnectionsPage": "Settings/pages/settings/AccountsConnectionsPage.qml",
        "ConnectionSettingsPage": "Settings/pages/settings/ConnectionSettingsPage.qml",
        "CollectEmailPage": "Auth/pages/auth/CollectEmailPage.qml",
        "ResetPasswordScreen": "Auth/pages/auth/ResetPasswordScreen.qml",
        "AccountDeletionPage": "Auth/pages/account_deletion_page/AccountDeletionPage.qml",
        "TeamSwitchingPage": "Team/pages/team_switching_page/TeamSwitchingPage.qml",
        "TeamSelectorPage": "Team/pages/team/TeamSelectorPage.qml",
        "V2DashboardPage": "Dashboard/pages/dashboard/V2DashboardPage.qml",
        "DesktopHomePage": "Shell/pages/desktop/DesktopHomePage.qml",
        "ConversationDetailPage": "Chat/pages/conversation/ConversationDetailPage.qml",
        "ContentPage": "Chat/pages/content/ContentPage.qml",
        "PendingActionsListPage": "PendingActions/pages/pending_actions_list_page/PendingActionsListPage.qml",
        "ReviewsPage": "Reviews/pages/reviews/ReviewsPage.qml",
        "ReviewDetailPage": "Reviews/pages/reviews/ReviewDetailPage.qml",
        "SubjectsPage": "Watching/pages/subjects/SubjectsPage.qml",
        "InputStreamsPage": "Watching/pages/input_streams/InputStreamsPage.qml",
        "CompetitorsPage": "Watching/pages/competitors/CompetitorsPage.qml",
        "CompetitorDetailPage": "Watching/pages/competitors/CompetitorDetailPage.qml",
        "OperatesSubjectsPage": "Watching/pages/subjects/OperatesSubjectsPage.qml",
        "NotificationsPage": "Reviews/pages/notifications_page/NotificationsPage.qml",
        "PendingActionDetailPage": "PendingActions/pages/pending_action_detail_page/PendingActionDetailPage.qml",
        "SpeechPage": "Speech/pages/speech_page/SpeechPage.qml",
        "MessagingPage": "Messaging/pages/messaging/MessagingPage.qml",
        "ConversationMessagesPage": "Messaging/pages/messaging/ConversationMessagesPage.qml",
        "YourActivityPage": "Activity/pages/activity/YourActivityPage.qml",
        "AccountDetailPage": "Activity/pages/activity/AccountDetailPage.qml",
        "BroadcastActivityPage": "Broadcast/pages/broadcast/BroadcastActivityPage.qml",
        "BroadcastSagaDetailPage": "Broadcast/pages/broadcast/BroadcastSagaDetailPage.qml",
        "BroadcastNotificationsPage": "Broadcast/pages/broadcast/BroadcastNotificationsPage.qml",
        "AnalyticsPage": "Analytics/pages/analytics_page/AnalyticsPage.qml",
        "CampaignsAnalyticsPage": "Analytics/pages/analytics/CampaignsAnalyticsPage.qml",
        "WhatsAppTemplatesPage": "MessagingTemplates/pages/messaging_templates/WhatsAppTemplatesPage.qml",
        "WhatsAppTemplateFormPage": "MessagingTemplates/pages/messaging_templates/WhatsAppTemplateFormPage.qml",
        "UnifiedHomePage": "Home/pages/unified_home_page/UnifiedHomePage.qml",
        "CCCPage": "Home/pages/landing/leader/CCCPage.qml",
        "LeaderProfilePage": "Home/pages/landing/leader/LeaderProfilePage.qml",
        "GoalsPage": "Goals/pages/goals/GoalsPage.qml",
        "StrategiesPage": "Goals/pages/strategies/StrategiesPage.qml",
        "StrategyDetailPage": "Goals/pages/strategies/StrategyDetailPage.qml",
        "RoutinesPage": "Routines/pages/routines/RoutinesPage.qml",
        "FollowUpPlansPage": "Routines/pages/sequences/FollowUpPlansPage.qml",
        "FollowUpPlanDetailPage": "Routines/pages/sequences/FollowUpPlanDetailPage.qml",
        "TasksPage": "Tasks/pages/tasks/TasksPage.qml",
        "TaskDetailPageV2": "Tasks/pages/tasks/TaskDetailPage.qml",
        "CalendarPage": "Office/pages/office/calendar_page/CalendarPage.qml",
        "TeamPage": "Office/pages/office/team_page/TeamPage.qml",
        "TeamMemberDetailPage": "Office/pages/office/team_member_detail_page/TeamMemberDetailPage.qml",
        "TeamMemberEditPage": "Office/pages/office/team_member_edit_page/TeamMemberEditPage.qml",
        "ProjectsPage": "Office/pages/projects/projects_page/ProjectsPage.qml",
        "ProjectDetailPage": "Office/pages/projects/project_detail_page/ProjectDetailPage.qml",
        "PipelinePage": "Office/pages/office/pipeline_page/PipelinePage.qml",
        "MendaraCardPage": "Supporters/pages/supporter/MendaraCardPage.qml",
        "SupportUrlEntryPage": "Supporters/pages/supporter/SupportUrlEntryPage.qml",
        "SupportJoinPage": "Supporters/pages/supporter/SupportJoinPage.qml",
        "MySupportersPageV2": "Supporters/pages/supporter/MySupportersPageV2.qml",
        "MyLeadersPage": "Supporters/pages/supporter/MyLeadersPage.qml",
        "AssociatesPage": "Supporters/pages/associates/AssociatesPage.qml",
        "ContactsPage": "Contacts/pages/contacts/contacts_page/ContactsPage.qml",
        "ContactDetailPage": "Contacts/pages/contacts/contact_detail_page/ContactDetailPage.qml",
        "NewContactPage": "Contacts/pages/contacts/contact_form_page/NewContactPage.qml",
        "EditContactPage": "Contacts/pages/contacts/contact_form_page/EditContactPage.qml",
        "NewContactListPage": "Contacts/pages/contacts/new_contact_list_page/NewContactListPage.qml",
        "ContactListDetailPage": "Contacts/pages/contacts/contact_list_detail_page/ContactListDetailPage.qml",
        "DecisionsPage": "Decisions/pages/decisions/DecisionsPage.qml",
        "DecisionDetailPage": "Decisions/pages/decisions/DecisionDetailPage.qml",
        "DecisionEditPage": "Decisions/pages/decisions/DecisionEditPage.qml",
        "NotesPage": "Decisions/pages/notes/NotesPage.qml",
        "NoteDetailPage": "Decisions/pages/notes/NoteDetailPage.qml",
        "BrandKitPage": "Profile/pages/profile/BrandKitPage.qml",
        "PlaybooksSetupPage": "Profile/pages/profile/PlaybooksSetupPage.qml",
        "WhatIMakePage": "Profile/pages/profile/WhatIMakePage.qml",
        "HelpHubPage": "Profile/pages/profile/HelpHubPage.qml",
        "MemoryPage": "Memory/pages/memory/MemoryPage.qml",
        "DocumentsPage": "Memory/pages/documents/DocumentsPage.qml",
        "ReportsPage": "Reports/pages/reports/ReportsPage.qml",
        "ReportDetailPage": "Reports/pages/reports/ReportDetailPage.qml",
        "FarmShedDetailPage": "Floor/pages/farm/FarmShedDetailPage.qml",
        "RestaurantFloorDetailPage": "Floor/pages/restaurant/RestaurantFloorDetailPage.qml",
        "RetailFloorDetailPage": "Floor/pages/retail/RetailFloorDetailPage.qml",
    })

    // The page to build for a stack entry of the router: its URL and the properties it is given.
    function build(entry) {
        const known = pages[entry.pageId]
        if (entry.pageId === "ShellRoute")  // the shell's own navigator builds from this registry too
            return { url: base + known, properties: { route: entry, registry: registry } }
        if (known)
            return { url: base + known, properties: { route: entry } }
        // The router names each page (its own title, else its id in words).
        const inputs = { title: entry.title || "", icon: "section" }
        const placeholder = Object.assign({}, entry, { inputs: inputs })
        return { url: base + pages["PlaceholderPage"], properties: { route: placeholder } }
    }
}
