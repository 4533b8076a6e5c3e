import QtQuick

// The one map from a substep's answer type to the card that answers it in place. A card takes
// `descriptor` ({moduleId, substepId, answerType, config}) and raises `commit(result)` once.
// "multiSelect" is always the capability picker card, whatever the module. An answer type without
// a card gets the unknown-substep banner (and a log line), never a failed build.
Loader {
    id: registry
    property var descriptor: ({})
    signal commit(var result)
    readonly property var cards: ({
        "singleSelect": "substeps/SingleSelectCard.qml",
        "multiSelect": "substeps/ModulePickerCard.qml",
        "text": "substeps/TextEditCard.qml",
        "oauth": "substeps/OauthSubstepCard.qml",
        "fileUpload": "substeps/FileUploadCard.qml",
        "apiKeyPaste": "substeps/ApiKeyPasteCard.qml",
        "goalProposal": "substeps/GoalProposalCard.qml",
        "strategyProposal": "substeps/StrategyProposalSubstepCard.qml"
    })
    readonly property bool unimplemented: status === Loader.Ready && item && item.objectName === "unknownSubstepBanner"
    width: parent ? parent.width : 480
    function cardFor(answerType) { return cards[answerType] || "" }
    onDescriptorChanged: {
        const type = descriptor ? descriptor.answerType : ""
        const card = cardFor(type)
        if (card.length === 0) {
            console.warn("No renderer registered for answerType=SubstepAnswerType." + (type || "")
                         + " (substep=" + (descriptor ? descriptor.substepId : "") + ").")
            setSource(Qt.resolvedUrl("UnknownSubstepBanner.qml"), {})
            return
        }
        setSource(Qt.resolvedUrl(card), { descriptor: descriptor })
    }
    Connections {
        target: registry.item
        ignoreUnknownSignals: true
        function onCommit(result) { registry.commit(result) }
    }
}
