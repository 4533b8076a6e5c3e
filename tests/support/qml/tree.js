// Finding what a case looks for in a window's item tree: by the text it shows or by its object
// name, through each item's children and then its content item (a control's or a popup's, which
// is not always among its children).
.pragma library

function among(kids, item) {
    for (let i = 0; i < kids.length; ++i)
        if (kids[i] === item)
            return true
    return false
}

// The first shown item whose text is `text`; a hidden item's subtree is passed over.
function findText(item, text) {
    if (!item || item.visible === false)
        return null
    if (item.text === text)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = findText(kids[i], text)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? findText(item.contentItem, text) : null
}

// The first item named `objectName` that is not itself hidden, looked for in hidden subtrees too
// (a delegate shown later, a page behind another).
function findNamed(item, objectName) {
    if (!item)
        return null
    if (item.objectName === objectName && item.visible !== false)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = findNamed(kids[i], objectName)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? findNamed(item.contentItem, objectName) : null
}

// The first item named `objectName` among the shown ones; a hidden item's subtree is passed over.
function findShownNamed(item, objectName) {
    if (!item || item.visible === false)
        return null
    if (item.objectName === objectName)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = findShownNamed(kids[i], objectName)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? findShownNamed(item.contentItem, objectName) : null
}
