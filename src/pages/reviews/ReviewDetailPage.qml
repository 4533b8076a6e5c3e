import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reviews

// "/reviews/:provider/:reviewId": one review with its published reply, and the reply the
// assistant drafted, edited here and approved, drafted again or skipped.
PageScaffold {
    id: page
    objectName: "reviewDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property var review: detail.view
    title: detail.pageTitle
    showBack: detail.found

    ReviewDetailViewModel {
        id: detail
        onClosePage: {
            if (!AppScope.router)
                return
            if (AppScope.router.canPop)
                AppScope.router.pop()
            else
                AppScope.router.go("/reviews")
        }
    }
    Component.onCompleted: detail.start(inputs.provider || "", inputs.reviewId || "")

    SingleEntityScreenContext {
        moduleId: "reviews.detail"
        contextTitle: "This review"
        record: detail.snapshotRecord
    }

    Column {
        objectName: "reviewSkeleton"
        visible: detail.loading && !detail.found
        x: Math.max(24, (page.width - 800) / 2)
        y: 20
        width: page.width - 2 * x
        spacing: 12
        ShimmerLoader { width: parent.width; height: 120; borderRadius: 6 }
        ShimmerLoader { width: 140; height: 14; borderRadius: 4 }
        ShimmerLoader { width: parent.width; height: 96; borderRadius: 6 }
        ShimmerLoader { width: 160; height: 14; borderRadius: 4 }
        ShimmerLoader { width: parent.width; height: 140; borderRadius: 6 }
    }

    AppText {
        objectName: "unavailableText"
        visible: !detail.loading && !detail.found
        anchors.centerIn: parent
        text: detail.unavailableText || "Review not found."
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
    }

    Flickable {
        id: scroller
        visible: detail.found
        anchors.fill: parent
        contentHeight: column.height + 40
        clip: true
        Column {
            id: column
            x: Math.max(24, (scroller.width - 800) / 2)
            y: 20
            width: scroller.width - 2 * x
            spacing: 12

            ElegantCard {
                objectName: "headerCard"
                width: parent.width
                accentColor: AppTheme.toneColor(page.review.tone || "neutral")
                Row {
                    spacing: 12
                    Rectangle {
                        width: 36; height: 36; radius: 18
                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1)
                        SvgIcon {
                            objectName: "providerMark"
                            anchors.centerIn: parent
                            width: 18; height: 18
                            source: page.review.googleMark ? "assets/icons/google.svg" : "assets/icons/star.svg"
                            color: AppTheme.txtSecondary
                        }
                    }
                    Column {
                        spacing: 2
                        Row {
                            spacing: 8
                            Row {
                                objectName: "starRow"
                                AppText { objectName: "starsFilled"; text: page.review.starsFilled || ""; textFormat: Text.PlainText; color: AppTheme.txtPrimary }
                                AppText { objectName: "starsEmpty"; text: page.review.starsEmpty || ""; textFormat: Text.PlainText; color: AppTheme.txtTertiary }
                            }
                            AppText { objectName: "ratingText"; text: page.review.ratingText || ""; textFormat: Text.PlainText; weight: 600 }
                        }
                        AppText { objectName: "metaLine"; text: page.review.meta || ""; textFormat: Text.PlainText; size: 12; color: AppTheme.txtSecondary }
                    }
                }
                AppText {
                    objectName: "reviewTitle"
                    visible: text.length > 0
                    width: parent.width
                    text: page.review.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    size: 17
                    weight: 700
                }
                AppText {
                    objectName: "authorLine"
                    visible: text.length > 0
                    text: page.review.authorLine || ""
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "openVendor"
                    visible: (page.review.openLabel || "").length > 0
                    text: page.review.openLabel || ""
                    iconSource: "assets/icons/ui_external.svg"
                    textColor: AppTheme.toneColor(page.review.tone || "neutral")
                    onClicked: detail.openVendor()
                }
            }

            ElegantSectionLabel { text: "What I am seeing" }
            ElegantCard {
                objectName: "bodyCard"
                width: parent.width
                AppText {
                    objectName: "reviewBody"
                    width: parent.width
                    text: page.review.body || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.italic: page.review.bodyBlank === true
                    color: page.review.bodyBlank ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
                ElegantDivider { visible: page.review.replied === true; width: parent.width }
                Row {
                    visible: page.review.replied === true
                    spacing: 8
                    ElegantToneChip { label: "Replied"; tone: "success" }
                    AppText { text: page.review.repliedDate || ""; textFormat: Text.PlainText; size: 12; color: AppTheme.txtTertiary }
                }
                AppText {
                    objectName: "responseText"
                    visible: page.review.replied === true
                    width: parent.width
                    text: page.review.responseText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
            }

            ElegantSectionLabel { visible: (page.review.next || "").length > 0; text: "What I would do next" }
            ElegantCard {
                objectName: "hintCard"
                visible: page.review.next === "hint"
                width: parent.width
                AppText {
                    width: parent.width
                    text: "No reply drafted — the assistant skipped this one."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                }
            }
            ElegantCard {
                objectName: "draftCard"
                visible: page.review.next === "draft"
                width: parent.width
                // The reply apart from its buttons, with room for a button's focus ring between.
                spacing: 12
                AppTextArea {
                    id: draftField
                    objectName: "draftField"
                    width: parent.width
                    height: Math.max(implicitHeight, 4 * font.pixelSize * 1.5 + 16)
                    enabled: detail.mayEdit && !detail.busy
                    placeholderText: "Edit the draft reply…"
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    // A warm paper fill in both themes, so the text stays dark on it.
                    color: "#1F1B16"
                    placeholderTextColor: "#8A8378"
                    text: detail.draftText
                    maxLength: detail.replyLimit
                    onTextChanged: if (text !== detail.draftText) detail.draftText = text
                    background: Rectangle {
                        radius: 4
                        color: "#F3F0EA"
                        border.width: draftField.activeFocus ? 2 : 0
                        border.color: AppTheme.accent
                    }
                    Accessible.name: "Draft reply"
                }
                TextAreaCounter {
                    objectName: "draftCount"
                    visible: limited && detail.mayEdit
                    width: parent.width
                    area: draftField
                }
                Flow {
                    visible: detail.mayEdit
                    width: parent.width
                    spacing: 8
                    PrimaryButton {
                        objectName: "approveButton"
                        text: "Approve & post"
                        enabled: !detail.busy && detail.canPost
                        onClicked: detail.approve()
                    }
                    TextActionButton {
                        objectName: "regenerateButton"
                        text: "Regenerate"
                        iconSource: "assets/icons/ui_refresh.svg"
                        enabled: !detail.busy
                        textColor: detail.busy ? AppTheme.txtTertiary : AppTheme.accent
                        onClicked: detail.regenerate()
                    }
                    TextActionButton {
                        objectName: "skipButton"
                        text: "Skip"
                        enabled: !detail.busy
                        textColor: detail.busy ? AppTheme.txtTertiary : AppTheme.txtSecondary
                        onClicked: detail.skip()
                    }
                }
                AppText {
                    objectName: "viewOnlyLine"
                    visible: !detail.mayEdit
                    width: parent.width
                    text: "View only — ask the owner to approve or edit this draft."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
