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

// The first item from `item` down (itself included) that `matches`, children first, then the
// content item; with `skipHidden` a hidden item and everything under it are passed over.
function first(item, matches, skipHidden) {
    if (!item || (skipHidden && item.visible === false))
        return null
    if (matches(item))
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = first(kids[i], matches, skipHidden)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? first(item.contentItem, matches, skipHidden) : null
}

// The first shown item whose text is `text`.
function findText(item, text) {
    return first(item, candidate => candidate.text === text, true)
}

// The first item named `objectName` that is not itself hidden, looked for in hidden subtrees too
// (a delegate shown later, a page behind another).
function findNamed(item, objectName) {
    return first(item, candidate => candidate.objectName === objectName && candidate.visible !== false, false)
}

// The first item named `objectName` among the shown ones.
function findShownNamed(item, objectName) {
    return first(item, candidate => candidate.objectName === objectName, true)
}

// The first item named `objectName`, shown or not.
function findAnyNamed(item, objectName) {
    return first(item, candidate => candidate.objectName === objectName, false)
}
