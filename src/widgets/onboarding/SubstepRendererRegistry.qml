import QtQuick

// The one map from a substep's answer type to the card that answers it in place. A card takes
// `descriptor` ({moduleId, substepId, answerType, config}) and raises `commit(result)` once.
// "multiSelect" is always the capability picker card, whatever the module.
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
    width: parent ? parent.width : 480
    function cardFor(answerType) { return cards[answerType] || "" }
    onDescriptorChanged: {
        const card = cardFor(descriptor ? descriptor.answerType : "")
        if (card.length === 0) {
            console.error("No renderer registered for answerType=SubstepAnswerType." + (descriptor ? descriptor.answerType : "")
                          + " (substep=" + (descriptor ? descriptor.substepId : "") + ").")
            source = ""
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
